// Accounts, money and owned items in SQLite: created on first use, kept
// across opens, values that would break a hand-built statement stored as
// given, and purchases and uses each one transaction.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "core/CookieIdentity.h"
#include "core/SqliteAccountRepository.h"
#include "core/shop/ShopCatalogue.h"

namespace zembla {
namespace {

// The file name is built from the process id, and SetUp removes any leftover, so each test opens
// an empty database.
class SqliteAccountRepositoryTest : public ::testing::Test {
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
        // Besides the database itself this removes the -wal and -shm side files SQLite can leave,
        // so no state carries into the next test.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
    }
    std::filesystem::path path_;
    SqliteAccountRepository store_;
};

TEST_F(SqliteAccountRepositoryTest, CreatesOnFirstUseAndFindsAfterReopening) {
    // Quotes, a semicolon and SQL text in the id must be stored and read back exactly. The
    // accounts table must survive them too, as the later lookups show.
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
    // An unknown user id makes setPoints return false; it does not create an account.
    EXPECT_FALSE(store_.setPoints("nobody", 1));

    // Closing and reopening shows the points and the number mapping were written to the file.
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
    // Numbering continues from the stored rows after a reopen: the next new account gets 2.
    EXPECT_EQ(second.number, 2);
}

TEST_F(SqliteAccountRepositoryTest, ItemsBelongToTheirAccountAndGiveOnlyTheUsesTheyHave) {
    Account a, b;
    ASSERT_TRUE(store_.findOrCreate(CookieIdentity{"a", "a"}, a));
    ASSERT_TRUE(store_.findOrCreate(CookieIdentity{"b", "b"}, b));
    // Three items are used in the checks below: one that gives two uses, one with a period started
    // by its first use, and one that gives none.
    const int64_t counted = store_.addItem(a.number, 1369, 0, 2);
    const int64_t period = store_.addItem(a.number, 401, 30, 0);
    const int64_t broken = store_.addItem(a.number, 201, -1, 1);
    ASSERT_GT(counted, 0);
    EXPECT_TRUE(store_.items(b.number).empty());
    // Another account's item id answers NotOwned and leaves the owner's count untouched.
    EXPECT_EQ(store_.useItem(b.number, counted, 1000), ItemUseResult::NotOwned);
    EXPECT_EQ(store_.useItem(a.number, counted, 1000), ItemUseResult::Used);
    EXPECT_EQ(store_.useItem(a.number, counted, 2000), ItemUseResult::Used);
    EXPECT_EQ(store_.useItem(a.number, counted, 3000), ItemUseResult::NotUsable);  // used up
    EXPECT_EQ(store_.useItem(a.number, period, 1500), ItemUseResult::Used);        // starts its period
    EXPECT_EQ(store_.useItem(a.number, period, 2500), ItemUseResult::NotUsable);   // runs already
    EXPECT_EQ(store_.useItem(a.number, broken, 1000), ItemUseResult::NotUsable);
    std::vector<OwnedItem> items = store_.items(a.number);
    // The checks below assume items come back in the order they were added.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].usesMade, 2);
    EXPECT_EQ(items[0].firstUse, 1000);  // the first use stays
    EXPECT_EQ(items[1].usesMade, 1);
    EXPECT_EQ(items[1].firstUse, 1500);
    EXPECT_EQ(items[2].usesMade, 0);
}

// After a failed open the store answers lookups with false and an empty item list.
TEST(SqliteAccountRepositoryOpen, UnusablePathIsAnError) {
    SqliteAccountRepository s;
    std::string error;
    EXPECT_FALSE(s.open("/nonexistent-folder/x/y.db", error));
    EXPECT_FALSE(error.empty());
    Account a;
    EXPECT_FALSE(s.find("x", a));
    EXPECT_TRUE(s.items(1).empty());
}

TEST_F(SqliteAccountRepositoryTest, AMatchRecordIsStoredAlsoInADatabaseMadeBeforeTheStreakColumn) {
    store_.close();
    std::filesystem::remove(path_);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.string().c_str(), &db), SQLITE_OK);
    // The hand-built table has no streak or money columns. Opening it must add them while keeping
    // the row 'old' with wins 3 and points 77.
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
    // Account 'old' was created before the money column existed. It has no money of its own, yet
    // find reports the welcome amount, so open must supply it.
    EXPECT_EQ(a.money, kWelcomeMoney);  // the money column comes with the welcome money
    // Wins, losses, points and streak are stored as given (3 wins become 4, 77 points become 90),
    // while the last value, 30, is added to the money.
    ASSERT_TRUE(store_.recordMatch("old", {4, 1, 90, 1, 30}));
    store_.close();
    ASSERT_TRUE(store_.open(path_.string(), error)) << error;  // the column is added once
    ASSERT_TRUE(store_.find("old", a));
    EXPECT_EQ(a.wins, 4);
    EXPECT_EQ(a.losses, 1);
    EXPECT_EQ(a.points, 90);
    EXPECT_EQ(a.streak, 1);
    EXPECT_EQ(a.money, kWelcomeMoney + 30);
}

// A purchase takes the price and adds the item in one transaction: a replayed
// token buys nothing more, a token of another account and too little money
// change nothing, and money never goes below zero.
TEST_F(SqliteAccountRepositoryTest, APurchaseIsPaidOnceAndNeverOnCredit) {
    Account a, b;
    ASSERT_TRUE(store_.findOrCreate(CookieIdentity{"a", "a"}, a));
    ASSERT_TRUE(store_.findOrCreate(CookieIdentity{"b", "b"}, b));
    EXPECT_EQ(a.money, kWelcomeMoney);
    const Purchase pass{a.number, 201, 0, 1, 300, "t1"};
    PurchaseOutcome first = store_.buyItem(pass);
    ASSERT_EQ(first.result, PurchaseResult::Bought);
    EXPECT_EQ(first.money, kWelcomeMoney - 300);
    PurchaseOutcome again = store_.buyItem(pass);  // the double click
    EXPECT_EQ(again.result, PurchaseResult::AlreadyBought);
    EXPECT_EQ(again.itemNumber, first.itemNumber);
    // The token already belongs to account a, so b's purchase is refused with its own result.
    EXPECT_EQ(store_.buyItem({b.number, 201, 0, 1, 300, "t1"}).result, PurchaseResult::TokenOfAnotherAccount);
    // Money is now kWelcomeMoney - 300, so a price equal to kWelcomeMoney cannot be paid.
    EXPECT_EQ(store_.buyItem({a.number, 401, 30, 0, kWelcomeMoney, "t2"}).result,
              PurchaseResult::NotEnoughMoney);
    EXPECT_EQ(store_.buyItem({a.number, 401, 30, 0, -5, "t3"}).result, PurchaseResult::Failed);
    EXPECT_EQ(store_.buyItem({999, 401, 30, 0, 1, "t4"}).result, PurchaseResult::Failed);  // nobody
    EXPECT_FALSE(store_.setMoney("a", -1));
    ASSERT_TRUE(store_.find("a", a));
    EXPECT_EQ(a.money, kWelcomeMoney - 300);
    // After all the refusals only the first purchase's item exists.
    EXPECT_EQ(store_.items(a.number).size(), 1u);
    EXPECT_TRUE(store_.items(b.number).empty());
    ASSERT_TRUE(store_.setMoney("a", 700));
    // Token "t2" was refused earlier for lack of money. It still buys now, so a refused purchase
    // does not use up its token, and a price equal to the balance leaves exactly 0.
    EXPECT_EQ(store_.buyItem({a.number, 401, 30, 0, 700, "t2"}).money, 0);  // the last coin may go
}

// A write that fails inside the purchase (the item's row refused by the
// database) rolls the money back with it; once the fault is gone the same
// form buys.
TEST_F(SqliteAccountRepositoryTest, AFailedWriteChangesNothing) {
    Account a;
    ASSERT_TRUE(store_.findOrCreate(CookieIdentity{"a", "a"}, a));
    // A second connection to the same file installs a trigger that aborts every insert into items,
    // making the item write fail after the price is taken.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse_items BEFORE INSERT ON items"
                           " BEGIN SELECT RAISE(ABORT, 'injected'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const Purchase p{a.number, 501, 7, 0, 500, "form-1"};
    EXPECT_EQ(store_.buyItem(p).result, PurchaseResult::Failed);
    ASSERT_TRUE(store_.find("a", a));
    // The unchanged money shows that the price deduction rolled back together with the refused
    // item row.
    EXPECT_EQ(a.money, kWelcomeMoney);
    EXPECT_TRUE(store_.items(a.number).empty());

    // With the trigger dropped, the next purchase reaches the items table normally.
    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER refuse_items;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(store_.buyItem(p).result, PurchaseResult::Bought);  // the token was not spent
    ASSERT_TRUE(store_.find("a", a));
    EXPECT_EQ(a.money, kWelcomeMoney - 500);
}

}  // namespace
}  // namespace zembla
