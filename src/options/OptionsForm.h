// OptionsForm: what the options dialog edits and what its OK changes,
// without the window. The dialog starts from the main window's five options
// and, in a game room, from the whisper-mute flag of every other occupied
// seat; OK switches the sound, copies the mute flags back to the seats, sets
// the lobby's refusal boxes, tells the server of a changed whisper refusal
// (once, and only when it changed) and saves the options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/MessageSend.h"

namespace zembla {

class GameRoom;
class SessionState;

struct OptionValues {
    bool effectsOff = false;
    bool musicOff = false;
    bool fullScreen = false;  // takes effect at the next start
    bool refuseInvitations = false;
    bool refuseWhispers = false;
    bool operator==(const OptionValues&) const = default;
};

// One row of the mute list: a player of my room and whether I muted him.
struct MuteRow {
    std::string nickname;  // display form, UTF-8
    std::string id;        // stored form, CP949
    bool muted = false;
    bool operator==(const MuteRow&) const = default;
};

// What OK changes outside the dialog.
class OptionsHost {
  public:
    virtual bool effectsOn() const = 0;
    virtual void setEffectsOn(bool on) = 0;
    virtual bool musicOn() const = 0;
    // Off stops the music, on starts again the music of the current screen.
    virtual void setMusicOn(bool on) = 0;
    // The lobby's "초대거부" and "귓말거부" boxes, set without telling anyone.
    virtual bool lobbyRefusesWhispers() const = 0;
    virtual void setLobbyRefusals(bool invitations, bool whispers) = 0;
    // The main window keeps the options and writes them to the user's section.
    virtual OptionValues storedOptions() const = 0;
    virtual void storeOptions(const OptionValues& values) = 0;

  protected:
    ~OptionsHost() = default;
};

class OptionsForm {
  public:
    OptionsForm(OptionsHost& host, SessionState& session, MessageSink& sink, GameRoom* room)
        : host_(host), session_(session), sink_(sink), room_(room) {}

    // The values the dialog opens with; the mute rows only in a game room.
    OptionValues initialValues() const;
    std::vector<MuteRow> initialMuteRows() const;

    // OK with the dialog's values.
    void accept(const OptionValues& chosen, const std::vector<MuteRow>& rows);

  private:
    bool inRoom() const;

    OptionsHost& host_;
    SessionState& session_;
    MessageSink& sink_;
    GameRoom* room_;
};

}  // namespace zembla
