// Accounts, their records, money and owned items in SQLite, the default
// account repository. The tables are created on first open; every statement
// binds its values, and each change runs in one transaction. One repository
// is used by one thread; the web pages open their own on the same file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AccountRepository.h"

struct sqlite3;

namespace zembla {

class SqliteAccountRepository : public AccountRepository {
  public:
    SqliteAccountRepository() = default;
    ~SqliteAccountRepository() override;
    SqliteAccountRepository(const SqliteAccountRepository&) = delete;
    SqliteAccountRepository& operator=(const SqliteAccountRepository&) = delete;

    bool open(const std::string& path, std::string& error);
    // Opens a repository of its own on the file at each call (null when it
    // cannot), for a thread that needs its own connection.
    static std::function<std::unique_ptr<AccountRepository>()> opener(std::string path);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    bool findOrCreate(const CookieIdentity& identity, Account& out) override;
    bool find(const std::string& userId, Account& out) override;
    bool findByNumber(int64_t number, Account& out) override;
    bool setPoints(const std::string& userId, int points) override;
    bool setCharacter(const std::string& userId, int character) override;
    bool setMoney(const std::string& userId, int64_t money) override;
    bool recordMatch(const std::string& userId, const MatchRecord& record) override;

    std::vector<OwnedItem> items(int64_t account) override;
    int64_t addItem(int64_t account, int32_t itemCode, int periodDays, int usesAllowed) override;
    PurchaseOutcome buyItem(const Purchase& purchase) override;
    ItemUseResult useItem(int64_t account, int64_t itemNumber, int64_t now) override;
    bool addReport(const UserReport& report) override;  // table `reports`

  private:
    bool exec(const char* sql);
    bool readAccount(const char* sql, const std::string* text, int64_t number, Account& out);
    bool updateOne(const char* sql, int64_t value, const std::string& userId);
    int64_t insertItem(int64_t account, int32_t itemCode, int periodDays, int usesAllowed);
    bool updateMoneyBy(int64_t delta, int64_t account);
    PurchaseOutcome buyInTransaction(const Purchase& purchase);
    ItemUseResult useInTransaction(int64_t account, int64_t itemNumber, int64_t now);

    sqlite3* db_ = nullptr;
};

}  // namespace zembla
