/*
 * Decides a channel request against the user's level. When exactly one grade stands between them,
 * it spends a jump pass use through spendOneUse and records the channel's group on the user, so
 * that entryLevel admits him at the channel's lowest level from then on. Without a pass it notes
 * the wanted channel and asks the client for the item.
 */
#include "core/shop/JumpPass.h"

#include "core/AccountRepository.h"
#include "core/ServerLog.h"
#include "core/shop/ItemRequired.h"
#include "core/shop/OwnedItems.h"
#include "model/results/LevelRule.h"

namespace zembla {

bool JumpPass::oneGradeHigher(const LiveChannel& channel, int level) {
    return level < channel.minLevel && LevelRule::gradeOf(channel.minLevel) == LevelRule::gradeOf(level) + 1;
}

int JumpPass::entryLevel(const OnlineUser& user, const LiveChannel& channel) {
    const int level = LevelRule::levelOf(user.info.points);
    // A user whose pass was spent on this channel's group enters at its lowest level while his own
    // level is below it.
    return user.jumpGroup == channel.config.group && level < channel.minLevel ? channel.minLevel : level;
}

int32_t JumpPass::admit(GameWorld& world, OnlineUser& user, const LiveChannel* channel) {
    // Clearing the wanted group first means a new request, or a null one, drops any channel still
    // waiting for a pass.
    user.wantedJumpGroup = 0;
    if (!channel) return ChannelRoster::admission(channel, 0, user.serial);
    int32_t result = ChannelRoster::admission(channel, entryLevel(user, *channel), user.serial);
    if (result != kEntryGrade || !oneGradeHigher(*channel, LevelRule::levelOf(user.info.points)))
        return result;
    // Would the pass let him in? Only then is one spent.
    result = ChannelRoster::admission(channel, channel->minLevel, user.serial);
    // Any other refusal ends here before a pass is spent, so a use is never lost on an entry that
    // fails anyway.
    if (result != kEntryOk) return result;
    if (world.store && user.account != 0 &&
        spendOneUse(*world.store, user.account, kJumpPassItem, world.clock.wallMs() / 1000)) {
        user.jumpGroup = channel->config.group;
        serverLog("game %d: %s spent a jump pass on %s", user.server + 1, user.userId.c_str(),
                  channel->name.c_str());
        return kEntryOk;
    }
    user.wantedJumpGroup = channel->config.group;
    user.wantedJumpChannel = channel->config.number;
    sendItemRequired(world.outbox, user.serial, kItemRequiredAtChannelEntry, kJumpPassItem);
    return kEntryGrade;
}

}  // namespace zembla
