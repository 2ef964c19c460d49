/*
 * Reads the dialog's starting values from the host, the session and the room, and applies an
 * accepted set back to them. inRoom gates every use of the seats, so outside a game room there are
 * no mute rows and no seat changes.
 */
#include "options/OptionsForm.h"

#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "protocol/Cp949.h"
#include "protocol/LobbyMessages.h"

namespace zembla {

bool OptionsForm::inRoom() const {
    return room_ && session_.connectionState == ConnectionState::GameRoom;
}

OptionValues OptionsForm::initialValues() const {
    OptionValues v = host_.storedOptions();
    // The switches show what the sound manager does now, which the lobby's
    // sound buttons may have changed since the options were read.
    v.effectsOff = !host_.effectsOn();
    v.musicOff = !host_.musicOn();
    return v;
}

std::vector<MuteRow> OptionsForm::initialMuteRows() const {
    std::vector<MuteRow> rows;
    if (!inRoom()) return rows;
    const SeatTable& seats = room_->seats();
    // Seat 0 is skipped, and only occupied seats from 1 onward become rows.
    for (int i = 1; i < SeatTable::kSize; ++i) {
        const Player& p = seats[i];
        if (!p.occupied()) continue;
        rows.push_back({Cp949::toUtf8String(session_.displayName(p.user.nickname.view())),
                        std::string(p.user.userId.view()), p.whisperMuted != 0});
    }
    return rows;
}

void OptionsForm::accept(const OptionValues& chosen, const std::vector<MuteRow>& rows) {
    // effectsOff equal to effectsOn means the choice differs from the current state, so the setter
    // runs only on a real change; the same holds for music.
    if (chosen.effectsOff == host_.effectsOn()) host_.setEffectsOn(!chosen.effectsOff);
    if (chosen.musicOff == host_.musicOn()) host_.setMusicOn(!chosen.musicOff);
    if (inRoom()) {
        SeatTable& seats = room_->seats();
        for (const MuteRow& row : rows) {
            const int index = seats.findById(row.id);
            // Rows are matched by stored id, and an id with no seat above 0 is skipped.
            if (index > 0) seats[index].whisperMuted = row.muted ? 1 : 0;
        }
    }
    // The old refusal is read before setLobbyRefusals overwrites it, since comparing afterwards
    // would never find a change.
    const bool tellServer = chosen.refuseWhispers != host_.lobbyRefusesWhispers();
    host_.setLobbyRefusals(chosen.refuseInvitations, chosen.refuseWhispers);
    if (tellServer) {
        MsgWhisperRefusalMode m;
        m.value = chosen.refuseWhispers ? 1 : 0;
        sendMessage(sink_, session_.gameSlot, m);
    }
    host_.storeOptions(chosen);
}

}  // namespace zembla
