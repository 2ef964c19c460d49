// Accounts and owned items in SQLite: created on first use, kept across
// opens, and values that would break a hand-built statement stored as given.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "core/AccountStore.h"
#include "core/CookieIdentity.h"

namespace zembla {
namespace {

// The same temporary-file setup as the repository test. Each SetUp removes the file first, so
// tests never see each other's rows.
class AccountStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ =
            std::filesystem::temp_directory_path() / ("zembla-store-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(path_);
        std::string error;
        ASSERT_TRUE(store_.open(path_.string(), error)) << error;
    }
    void TearDown() override {
        store_.close();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
    }
    std::filesystem::path path_;
    AccountStore store_;
};

TEST_F(AccountStoreTest, CreatesOnFirstUseAndFindsAfterReopening) {
    // The id must be stored and read back unchanged despite its quotes and embedded SQL text.
    CookieIdentity id{"o'brien\"; DROP TABLE accounts;--", "닉네임"};
    Account a;
    ASSERT_TRUE(store_.findOrCreate(id, a));
    EXPECT_EQ(a.number, 1);
    EXPECT_EQ(a.userId, id.userId);
    EXPECT_EQ(a.nickname, "닉네임");
    EXPECT_EQ(a.points, 0);
    Account again;
    ASSERT_TRUE(store_.findOrCreate(id, again));
    EXPECT_EQ(again.number, 1);
    ASSERT_TRUE(store_.setPoints(id.userId, 4321));
    // An unknown user id makes setPoints return false instead of creating an account.
    EXPECT_FALSE(store_.setPoints("nobody", 1));

    // Reopening checks that points and numbers persist, and that numbering then continues at 2.
    store_.close();
    std::string error;
    ASSERT_TRUE(store_.open(path_.string(), error)) << error;
    Account reread;
    ASSERT_TRUE(store_.find(id.userId, reread));
    EXPECT_EQ(reread.points, 4321);
    ASSERT_TRUE(store_.findByNumber(1, reread));
    EXPECT_EQ(reread.userId, id.userId);
    Account second;
    ASSERT_TRUE(store_.findOrCreate(CookieIdentity{"second", "second"}, second));
    EXPECT_EQ(second.number, 2);
}

TEST_F(AccountStoreTest, ItemsBelongToTheirAccountAndCountUses) {
    Account a, b;
    ASSERT_TRUE(store_.findOrCreate(CookieIdentity{"a", "a"}, a));
    ASSERT_TRUE(store_.findOrCreate(CookieIdentity{"b", "b"}, b));
    // Here useItem returns only true or false, and this item allows at least two uses.
    int64_t item = store_.addItem(a.number, 201, 0, 1);
    ASSERT_GT(item, 0);
    EXPECT_TRUE(store_.items(b.number).empty());
    EXPECT_FALSE(store_.useItem(b.number, item, 1000));  // not his
    ASSERT_TRUE(store_.useItem(a.number, item, 1000));
    ASSERT_TRUE(store_.useItem(a.number, item, 2000));
    std::vector<OwnedItem> items = store_.items(a.number);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].itemCode, 201);
    EXPECT_EQ(items[0].usesMade, 2);
    EXPECT_EQ(items[0].firstUse, 1000);  // the first use stays
}

TEST(AccountStoreOpen, UnusablePathIsAnError) {
    AccountStore s;
    std::string error;
    // A path inside a missing folder fails to open with a message. Afterwards lookups return false
    // and the item list is empty.
    EXPECT_FALSE(s.open("/nonexistent-folder/x/y.db", error));
    EXPECT_FALSE(error.empty());
    Account a;
    EXPECT_FALSE(s.find("x", a));
    EXPECT_TRUE(s.items(1).empty());
}

TEST_F(AccountStoreTest, AMatchRecordIsStoredAlsoInADatabaseMadeBeforeTheStreakColumn) {
    store_.close();
    std::filesystem::remove(path_);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.string().c_str(), &db), SQLITE_OK);
    // The hand-built table lacks the streak column, which open must add without losing the row.
    const char* oldSchema =
        "CREATE TABLE accounts (number INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL UNIQUE,"
        " nickname TEXT NOT NULL, sex INTEGER NOT NULL DEFAULT 1, character INTEGER NOT NULL DEFAULT 0,"
        " wins INTEGER NOT NULL DEFAULT 0, losses INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL "
        "DEFAULT 0,"
        " counter4 INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL DEFAULT 0);"
        "INSERT INTO accounts (user_id, nickname, wins, points) VALUES ('old', 'old', 3, 77);";
    ASSERT_EQ(sqlite3_exec(db, oldSchema, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    std::string error;
    ASSERT_TRUE(store_.open(path_.string(), error)) << error;
    Account a;
    ASSERT_TRUE(store_.find("old", a));
    EXPECT_EQ(a.points, 77);
    EXPECT_EQ(a.streak, 0);
    // The four values are stored as the new wins, losses, points and streak, replacing 3 wins and
    // 77 points.
    ASSERT_TRUE(store_.recordMatch("old", 4, 1, 90, 1));
    store_.close();
    ASSERT_TRUE(store_.open(path_.string(), error)) << error;  // the column is added once
    ASSERT_TRUE(store_.find("old", a));
    EXPECT_EQ(a.wins, 4);
    EXPECT_EQ(a.losses, 1);
    EXPECT_EQ(a.points, 90);
    EXPECT_EQ(a.streak, 1);
}

}  // namespace
}  // namespace zembla
