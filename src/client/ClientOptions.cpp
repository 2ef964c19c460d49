/*
 * Moves the options dialog's five flags between the main window's settings block and OptionValues;
 * a stored flag is on only when it equals 1.
 */
#include "client/ClientOptions.h"

namespace zembla {

OptionValues ClientOptions::storedOptions() const {
    const SettingsBlock& b = main_.settings().block();
    OptionValues v;
    v.effectsOff = b.offSoundFx == 1;
    v.musicOff = b.offMusic == 1;
    v.fullScreen = b.screenMode == 1;
    v.refuseInvitations = b.noInvitation == 1;
    v.refuseWhispers = b.noWhisper == 1;
    return v;
}

void ClientOptions::storeOptions(const OptionValues& v) {
    SettingsBlock& b = main_.settings().block();
    b.offSoundFx = v.effectsOff;
    b.offMusic = v.musicOff;
    b.screenMode = v.fullScreen;
    b.noInvitation = v.refuseInvitations;
    b.noWhisper = v.refuseWhispers;
    // Saved after the block has changed, under the local user's id.
    main_.settings().saveSettings(std::string(session_.localUser.userId.view()));
}

}  // namespace zembla
