// Accounts, their records and their owned items in SQLite. The tables are
// created on first open; every statement binds its values. One store is used
// by one thread; the web pages open their own store on the same file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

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
    int streak = 0;  // consecutive wins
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

class AccountStore {
  public:
    AccountStore() = default;
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // The account of the identity, created with a zero record on first use.
    bool findOrCreate(const CookieIdentity& identity, Account& out);
    bool find(const std::string& userId, Account& out);
    bool findByNumber(int64_t number, Account& out);
    bool setPoints(const std::string& userId, int points);
    bool setCharacter(const std::string& userId, int character);
    // The record after a match: wins, losses, points and the winning streak.
    bool recordMatch(const std::string& userId, int wins, int losses, int points, int streak);

    std::vector<OwnedItem> items(int64_t account);
    // The new item's number, or 0 on failure.
    int64_t addItem(int64_t account, int32_t itemCode, int periodDays, int usesAllowed);
    // Counts one use of the account's item; false when there is no such item.
    bool useItem(int64_t account, int64_t itemNumber, int64_t now);

    // Keeps a report (table `reports`); false on failure.
    bool addReport(const UserReport& report);

  private:
    bool exec(const char* sql);
    bool readAccount(const char* sql, const std::string* text, int64_t number, Account& out);

    sqlite3* db_ = nullptr;
};

}  // namespace zembla
