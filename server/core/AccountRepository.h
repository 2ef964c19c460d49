// Where accounts live: their records, winning streaks, game money and owned
// items. Callers hold this interface; SQLite is the default backend
// (SqliteAccountRepository) and another database is a new class beside it.
// Every change is one transaction: it happens whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zembla {

struct CookieIdentity;

struct Account {
    int64_t number = 0;  // the portal's user number (user_cn)
    std::string userId;
    std::string nickname;  // UTF-8
    int sex = 1;
    int character = 0;
    int wins = 0;
    int losses = 0;
    int points = 0;
    int counter4 = 0;
    int streak = 0;     // consecutive wins
    int64_t money = 0;  // game money, earned by playing, spent in the shop
};

struct OwnedItem {
    int64_t number = 0;  // the item number the shop reports
    int32_t itemCode = 0;
    std::string giverId;
    int periodDays = 0;
    int usesAllowed = 0;
    int usesMade = 0;
    int64_t firstUse = 0;  // seconds since 1970, 0 = not used yet
};

// The record a match leaves, and the game money it earned.
struct MatchRecord {
    int wins = 0;
    int losses = 0;
    int points = 0;
    int streak = 0;
    int64_t moneyEarned = 0;
};

// One purchase: the buyer, the item's terms, its price and the token of the
// form it came from (a second purchase with the same token buys nothing).
struct Purchase {
    int64_t account = 0;
    int32_t itemCode = 0;
    int periodDays = 0;
    int usesAllowed = 0;
    int64_t price = 0;
    std::string token;
};

enum class PurchaseResult { Bought, AlreadyBought, NotEnoughMoney, TokenOfAnotherAccount, Failed };

struct PurchaseOutcome {
    PurchaseResult result = PurchaseResult::Failed;
    int64_t itemNumber = 0;  // the new item (or the one the token bought before)
    int64_t money = 0;       // the buyer's money after it
};

enum class ItemUseResult { Used, NotOwned, NotUsable, Failed };

// A bad-user report as it is kept: texts in UTF-8, the time in seconds since 1970.
struct UserReport {
    std::string reporterId;
    std::string reportedId;
    std::string reportedNickname;
    std::string reason;
    int32_t room = 0;  // 0 from the lobby
    std::string players;
    std::string chat;
    bool notify = false;
    int64_t time = 0;
};

class AccountRepository {
  public:
    virtual ~AccountRepository() = default;

    // The account of the identity, created with a zero record on first use.
    virtual bool findOrCreate(const CookieIdentity& identity, Account& out) = 0;
    virtual bool find(const std::string& userId, Account& out) = 0;
    virtual bool findByNumber(int64_t number, Account& out) = 0;
    virtual bool setPoints(const std::string& userId, int points) = 0;
    virtual bool setCharacter(const std::string& userId, int character) = 0;
    virtual bool setMoney(const std::string& userId, int64_t money) = 0;
    // The record after a match, and the money it earned added.
    virtual bool recordMatch(const std::string& userId, const MatchRecord& record) = 0;

    virtual std::vector<OwnedItem> items(int64_t account) = 0;
    // An item given without payment; the new item's number, or 0 on failure.
    virtual int64_t addItem(int64_t account, int32_t itemCode, int periodDays, int usesAllowed) = 0;
    // Takes the price and adds the item, or changes nothing.
    virtual PurchaseOutcome buyItem(const Purchase& purchase) = 0;
    // Counts one use of the account's item when it has one to give: a period
    // item not started yet starts at `now`; a counted item has a use left.
    virtual ItemUseResult useItem(int64_t account, int64_t itemNumber, int64_t now) = 0;

    // Keeps a report; false on failure.
    virtual bool addReport(const UserReport& report) = 0;
};

}  // namespace zembla
