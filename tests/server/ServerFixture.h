// A server child process per test, on free ports with its own database, and
// helpers for the steps every scenario takes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "testkit/ScriptedClient.h"
#include "testkit/ServerProcess.h"

namespace zembla::test {

using testkit::Incoming;
using testkit::ScriptedClient;
using testkit::ServerProcess;
using testkit::TestConnection;

class ServerTest : public ::testing::Test {
  protected:
    void startServer(const std::vector<std::string>& extra = {}) {
        std::string error;
        ASSERT_TRUE(server_.start(ZEMBLA_SERVER_BINARY, extra, error)) << error;
    }
    // A server with a channel file written into the test's scratch folder first.
    void startWithChannels(const std::string& layout, std::vector<std::string> extra = {}) {
        const std::string folder = scratchFolder();
        ASSERT_FALSE(folder.empty());
        extra.push_back("--channels");
        extra.push_back(testkit::writeFile(folder, "channels.txt", layout));
        startServer(extra);
    }
    // A temporary folder of this test that outlives the server; removed when the test ends.
    const std::string& scratchFolder() {
        if (scratchFolder_.empty()) {
            char tmpl[] = "/tmp/zembla-server-test-XXXXXX";
            if (mkdtemp(tmpl)) scratchFolder_ = tmpl;
        }
        return scratchFolder_;
    }
    void TearDown() override {
        server_.stop();
        std::error_code ec;
        if (!scratchFolder_.empty()) std::filesystem::remove_all(scratchFolder_, ec);
    }
    // Waits until the operator's "status" shows (or, with present false, no
    // longer shows) text.
    bool statusUntil(const std::string& text, bool present = true) {
        for (int i = 0; i < 250; ++i) {
            if ((server_.command("status").find(text) != std::string::npos) == present) return true;
            usleep(20000);
        }
        return false;
    }

    // Asks for the user list and reads up to the answer. The server handles a
    // connection's messages in order, so by then it has handled everything
    // this connection sent before, and whatever it had sent to this
    // connection before has arrived. False when no answer came or a message
    // with the signal `unwanted` came first.
    static bool roundTrip(TestConnection& c, int unwanted = -1) {
        if (!c.send(MsgUserListRequest{})) return false;
        for (;;) {
            std::optional<Incoming> in = c.next();
            if (!in || in->signal() == unwanted) return false;
            if (in->signal() == MsgUserList::kSignal) return true;
        }
    }

    std::unique_ptr<ScriptedClient> loggedIn(const std::string& id, int32_t group = -1) {
        auto c = std::make_unique<ScriptedClient>();
        EXPECT_TRUE(c->login(server_.ports(), id, group))
            << id << ": " << c->failure() << " " << c->refusal();
        return c;
    }

    // The user ids of a fresh MSG_USER_LIST.
    static std::vector<std::string> userList(TestConnection& c) {
        std::vector<std::string> ids;
        EXPECT_TRUE(c.send(MsgUserListRequest{}));
        MsgUserList list;
        std::optional<Incoming> in = c.waitFor(list);
        EXPECT_TRUE(in.has_value()) << "no user list";
        if (!in) return ids;
        for (int32_t i = 0; i < list.users.size(); ++i) ids.emplace_back(list.users.at(i).userId.view());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    static MsgChannelEnterResult requestChannel(TestConnection& c, int32_t group, int32_t channel) {
        MsgChannelRequest req;
        req.group = group;
        req.channel = channel;
        EXPECT_TRUE(c.send(req));
        MsgChannelEnterResult result;
        result.result = -1000;
        EXPECT_TRUE(c.waitFor(result).has_value());
        return result;
    }

    ServerProcess server_;
    std::string scratchFolder_;
};

}  // namespace zembla::test
