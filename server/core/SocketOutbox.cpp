/*
 * Sends a built message down the connection of the user with the given serial, counting serials
 * the directory does not know. It returns false when no connection is found or the send fails.
 */
#include "core/SocketOutbox.h"

#include "core/Peer.h"
#include "core/ServerContext.h"

namespace zembla {

bool SocketOutbox::deliver(int16_t serial, const uint8_t* message, int length) {
    const OnlineUser* user = users_.bySerial(serial);
    if (!user) ++toUnknownUsers_;
    Peer* peer = user && user->peerId >= 0 ? peers_.findPeer(user->peerId) : nullptr;
    return peer && peer->sendBuilt(message, length);
}

}  // namespace zembla
