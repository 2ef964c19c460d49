// One end-to-end case: zembla-server on free loopback ports (logging what it
// receives), a program folder, a UI host without a window and the client
// built in this process against that server.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "e2e_login/InProcessClient.h"
#include "e2e_login/LoggedServer.h"
#include "e2e_login/ProgramFolder.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "protocol/LobbyMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/RoomMessages.h"
#include "testkit/ScriptedClient.h"

namespace zembla::e2e {

class E2eFixture : public ::testing::Test {
  protected:
    ProgramFolder folder;
    UiHost host;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    LoggedServer server;
    std::unique_ptr<InProcessClient> client;

    void SetUp() override {
        ASSERT_TRUE(folder.ok()) << folder.error();
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_TRUE(host.start({"e2e", 1, false})) << host.lastError();
        // The chat word filter module is found under the build folder.
        ::setenv("QVENV_CommonPath", ZEMBLA_BUILD_DIR, 1);
    }
    void TearDown() override { client.reset(); }

    void startServer(const std::vector<std::string>& extra = {}) {
        std::string error;
        ASSERT_TRUE(server.start(ZEMBLA_SERVER_BINARY, extra, error)) << error;
    }
    // A server with its channels from a channel file.
    void startServerWithChannels(const std::string& layout, std::vector<std::string> extra = {}) {
        extra.push_back("--channels");
        extra.push_back(testkit::writeFile(folder.path(), "channels.txt", layout));
        startServer(extra);
    }

    // The client started against the server's master with AuthCookie id=NAME.
    void startClient(const std::string& userId, int32_t group = -1) {
        InProcessClient::Launch launch;
        launch.masterPort = server.ports().master;
        launch.authCookie = "id=" + userId;
        launch.group = group;
        startClientWith(launch);
    }
    void startClientWith(const InProcessClient::Launch& launch) {
        client = std::make_unique<InProcessClient>(host, *font);
        ASSERT_TRUE(client->start(launch)) << "the client's start ended it";
    }

    // The client started and logged in: in the lobby (state 3).
    void logIn(const std::string& userId, int32_t group = -1) {
        ASSERT_NO_FATAL_FAILURE(startClient(userId, group));
        ASSERT_TRUE(client->pumpUntil([&] { return client->state() == ConnectionState::Lobby; }))
            << "state " << static_cast<int>(client->state()) << ", first message: "
            << (client->messageBoxes().empty() ? "none" : client->messageBoxes().front());
    }

    // The client ended by itself (its main window's loop would return).
    bool clientEnds() {
        return client->pumpUntil([&] { return client->ended(); });
    }

    // A user logged in with the scripted client, kept for the test.
    std::unique_ptr<testkit::ScriptedClient> scriptedUser(const std::string& id, int32_t group = -1) {
        auto c = std::make_unique<testkit::ScriptedClient>();
        EXPECT_TRUE(c->login(server.ports(), id, group)) << id << ": " << c->failure() << " " << c->refusal();
        return c;
    }

    // The server's online users and channel members ("status").
    std::string serverStatus() { return server.command("status"); }
    bool serverLogShows(const std::string& text, int times = 1) {
        return client->pumpUntil([&] { return server.linesWith(text) >= times; });
    }
};

}  // namespace zembla::e2e
