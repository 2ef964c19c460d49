// The message catalogue: every message type, building and reading them with
// MessageWriter / MessageReader, and a table of every signal with its name, its
// direction and functions that read a body without knowing its type (for the
// wire decoder and the fuzzer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/MessageReader.h"
#include "net/MessageWriter.h"
#include "protocol/GameMessages.h"
#include "protocol/JsonPrinter.h"
#include "protocol/LobbyMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/MessageDef.h"
#include "protocol/RoomMessages.h"
#include "protocol/WireReader.h"
#include "protocol/WireWriter.h"

namespace zembla {

template <class... Ms>
struct MessageList {};

using AllMessages = MessageList<
    // master server
    MsgMasterHello, MsgMasterLogin, MsgMasterRefuse, MsgMasterAssign,
    // connection and log-in
    MsgHello, MsgRedirect, MsgLogin, MsgSiteConfig, MsgLoginOk, MsgLoginRefused, MsgLogout, MsgForceQuit,
    MsgKeepalive,
    // channels and user search
    MsgChannelMove, MsgChannelEnter, MsgChannelRequest, MsgChannelEnterResult, MsgFindUser, MsgFindUserResult,
    MsgChannelListRequest, MsgChannelList,
    // announcements and events
    MsgNotice, MsgWhatsNew, MsgEvent, MsgEventReset, MsgEventPoints, MsgEventPointGained, MsgEventState,
    // lobby
    MsgUserListRequest, MsgRoomListRequest, MsgProfile, MsgMyRecord, MsgUserList, MsgUserEnter, MsgUserLeave,
    MsgUserUpdate, MsgCharacterChanged, MsgProfileRequest, MsgChat, MsgWhisper, MsgWhisperRefusalMode,
    MsgBanishVoteAnswer, MsgBadUserReport,
    // rooms
    MsgRoomList, MsgRoomAdd, MsgRoomRemove, MsgRoomUpdate, MsgRoomInfoRequest, MsgRoomMembers, MsgRoomCreate,
    MsgRoomCreateFailed, MsgRoomCreated, MsgRoomJoin, MsgRoomJoined, MsgRoomJoinFailed, MsgPlayerEnter,
    MsgRoomLeave, MsgPlayerLeave, MsgRoomMaster, MsgRoomClosed, MsgKicked, MsgForceBanish,
    // invitations and banish votes
    MsgInviteWindow, MsgInvite, MsgInviteRefused, MsgBanishVote,
    // owned items
    MsgShopNotify, MsgItemList, MsgItemRequired,
    // game room
    MsgGameLeaveReserve, MsgRoomChat, MsgRoomOptionsRequest, MsgRoomOptions, MsgGameStartRequest,
    MsgGameStart, MsgPlayerReady, MsgMagicEyeRequest, MsgMagicEye, MsgTeam, MsgFound, MsgMiss, MsgMissAck,
    MsgFlyItem, MsgItemUse, MsgEffectEnd, MsgItemBlocked, MsgItemReflected, MsgItemAppear, MsgPlayerFinished,
    MsgGameEnd, MsgPictureCatalogue, MsgGameResult, MsgGameEvent, MsgDownloadProgress>;

// Appends the body of m to a sink (append(bytes, n) → pointer or null).
template <class M, class Sink>
bool writeBody(const M& m, Sink& sink) {
    WireWriter<Sink> w(sink);
    const_cast<M&>(m).fields(w);  // the writer only reads the fields
    return w.ok();
}

// Takes the body of m from a source (take(n), remaining()). False: the body
// does not hold the fields; m is then partly filled and must be dropped.
// Bytes after the last field are left untaken.
template <class M, class Source>
bool readBody(Source& source, M& m) {
    WireReader<Source> r(source);
    m.fields(r);
    return r.ok();
}

// A whole plain message: header and body.
template <class M>
bool buildMessage(const M& m, MessageWriter& writer) {
    return writer.start(M::kSignal) && writeBody(m, writer);
}

// From an attached message; false when it has another signal or does not hold the fields.
template <class M>
bool readMessage(MessageReader& reader, M& m) {
    return reader.signal() == M::kSignal && readBody(reader, m);
}

// A growing body buffer: the sink used where a body is built outside a
// MessageWriter (the rebuild of the decoder and the fuzzer).
class BodyBuffer {
  public:
    uint8_t* append(const void* bytes, int n);
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    void clear() { bytes_.clear(); }

  private:
    std::vector<uint8_t> bytes_;
};

struct MessageInfo {
    int16_t signal;
    const char* name;
    Direction direction;
    // Reads the body and prints its fields as one JSON object. Returns the
    // number of bytes after the last field, or -1 when the body does not hold
    // the fields (nothing is printed then).
    int (*fieldsToJson)(const uint8_t* body, int length, std::string& out);
    // Reads the body and builds it again; false when it cannot be read.
    bool (*rebuild)(const uint8_t* body, int length, BodyBuffer& out);
};

// Every message, in the order of AllMessages.
std::span<const MessageInfo> messageCatalogue();
// The entry for a signal, or null.
const MessageInfo* findMessage(int16_t signal);

// One JSON object for a received message: signal, name, direction and fields,
// or the reason it is dropped ("unknown signal", "body does not fit"); bytes
// after the last field are counted as "trailing".
void describeMessage(int16_t signal, const uint8_t* body, int length, std::string& out);

}  // namespace zembla
