/*
 * Keeps accounts, owned items, purchase tokens and reports in one SQLite file. open() creates the
 * tables and adds two later columns. Reads and single updates run through a Statement that
 * finalizes itself. Purchases and item uses run inside a Transaction that takes the write lock at
 * once and rolls back unless committed. The public calls give false, 0, an empty list or a default
 * outcome when no database is open.
 */
#include "core/SqliteAccountRepository.h"

#include <sqlite3.h>

#include "core/CookieIdentity.h"
#include "core/ServerLog.h"
#include "core/shop/ShopCatalogue.h"

namespace zembla {

namespace {

// A prepared statement that finalizes itself.
class Statement {
  public:
    // When preparing fails, stmt_ stays null: bind() then does nothing and step() returns
    // SQLITE_ERROR, so callers only need to check step().
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    // Finalizing a null statement is a harmless no-op in SQLite, so a failed prepare needs no
    // special case.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& bind(int i, const std::string& s) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be destroyed before
        // step().
        if (stmt_) sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, int64_t v) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    // integer() and text() are valid only after step() returned SQLITE_ROW.
    int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    // Uses the byte count rather than a terminator, so embedded zero bytes survive. A NULL column
    // gives an empty string.
    std::string text(int col) const {
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt_, col))
                 : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE (the write lock is taken at once, so two writers never
// both read the old money); rolled back unless committed.
class Transaction {
  public:
    // When BEGIN fails, began_ stays false: began() reports it, and nothing is rolled back later.
    explicit Transaction(sqlite3* db) : db_(db) {
        began_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Any path that returns before commit() leaves began_ true, so every write made in between is
    // undone here.
    ~Transaction() {
        if (began_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool began() const { return began_; }
    // A failed COMMIT leaves began_ true, so the destructor still rolls back.
    bool commit() {
        if (!began_ || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        began_ = false;
        return true;
    }

  private:
    sqlite3* db_;
    bool began_ = false;
};

// IF NOT EXISTS lets this run on every start against an existing file. The streak and money
// columns are not listed here; they come from the ALTER statements that open() runs afterwards.
// purchases.token is the primary key, so each token can be stored only once.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts ("
    " number INTEGER PRIMARY KEY AUTOINCREMENT,"
    " user_id TEXT NOT NULL UNIQUE,"
    " nickname TEXT NOT NULL,"
    " sex INTEGER NOT NULL DEFAULT 1,"
    " character INTEGER NOT NULL DEFAULT 0,"
    " wins INTEGER NOT NULL DEFAULT 0,"
    " losses INTEGER NOT NULL DEFAULT 0,"
    " points INTEGER NOT NULL DEFAULT 0,"
    " counter4 INTEGER NOT NULL DEFAULT 0,"
    " created INTEGER NOT NULL DEFAULT (strftime('%s','now')));"
    "CREATE TABLE IF NOT EXISTS items ("
    " number INTEGER PRIMARY KEY AUTOINCREMENT,"
    " account INTEGER NOT NULL REFERENCES accounts(number),"
    " item_code INTEGER NOT NULL,"
    " giver_id TEXT NOT NULL DEFAULT '',"
    " period_days INTEGER NOT NULL DEFAULT 0,"
    " uses_allowed INTEGER NOT NULL DEFAULT 0,"
    " uses_made INTEGER NOT NULL DEFAULT 0,"
    " first_use INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS items_account ON items(account);"
    "CREATE TABLE IF NOT EXISTS purchases ("
    " token TEXT PRIMARY KEY,"
    " account INTEGER NOT NULL REFERENCES accounts(number),"
    " item INTEGER NOT NULL REFERENCES items(number));"
    "CREATE TABLE IF NOT EXISTS reports ("
    " number INTEGER PRIMARY KEY AUTOINCREMENT,"
    " reporter_id TEXT NOT NULL,"
    " reported_id TEXT NOT NULL,"
    " reported_nickname TEXT NOT NULL,"
    " reason TEXT NOT NULL,"
    " room INTEGER NOT NULL,"
    " players TEXT NOT NULL,"
    " chat TEXT NOT NULL,"
    " notify INTEGER NOT NULL,"
    " created INTEGER NOT NULL);";

// The column order fixes the indexes 0 to 10 that readAccount reads. The caller's WHERE clause is
// appended after the trailing space.
constexpr const char* kAccountColumns =
    "SELECT number, user_id, nickname, sex, character, wins, losses, points, counter4, streak, money FROM "
    "accounts ";

// Added after the first release: a database made before it gets the column
// (the statement fails harmlessly when the column is there).
constexpr const char* kAddStreak = "ALTER TABLE accounts ADD COLUMN streak INTEGER NOT NULL DEFAULT 0;";
// Game money came with the shop: every account, old or new, starts with the
// welcome money.
const std::string kAddMoney =
    "ALTER TABLE accounts ADD COLUMN money INTEGER NOT NULL DEFAULT " + std::to_string(kWelcomeMoney) + ";";

}  // namespace

SqliteAccountRepository::~SqliteAccountRepository() {
    close();
}

// Closes any earlier handle first, so open() may be called again. FULLMUTEX serializes use of the
// one connection across threads.
bool SqliteAccountRepository::open(const std::string& path, std::string& error) {
    close();
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails; it is closed here. A null handle
        // is reported as out of memory.
        error = "cannot open the database " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy. The WAL
    // switch's result is ignored, and the file then keeps its current journal mode.
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL;");
    if (!exec(kSchema)) {
        error = std::string("cannot create the tables: ") + sqlite3_errmsg(db_);
        close();
        return false;
    }
    // The results are ignored: the ALTER fails when the column already exists and adds it
    // otherwise.
    exec(kAddStreak);
    exec(kAddMoney.c_str());
    return true;
}

// Captures the path by value. Each call of the returned function opens its own new connection; a
// failure is logged and gives null.
std::function<std::unique_ptr<AccountRepository>()> SqliteAccountRepository::opener(std::string path) {
    return [path = std::move(path)]() -> std::unique_ptr<AccountRepository> {
        auto repo = std::make_unique<SqliteAccountRepository>();
        std::string error;
        if (!repo->open(path, error)) {
            serverLog("%s", error.c_str());
            return nullptr;
        }
        return repo;
    };
}

void SqliteAccountRepository::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// sqlite3_exec runs every statement of a semicolon-separated script. The result is false if the
// database is closed or any statement fails.
bool SqliteAccountRepository::exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// `where` must use ?1. A non-null `text` binds it as text, otherwise `number` is bound. Only the
// first row is read, and `out` is untouched when there is none.
bool SqliteAccountRepository::readAccount(const char* where, const std::string* text, int64_t number,
                                          Account& out) {
    if (!db_) return false;
    Statement s(db_, (std::string(kAccountColumns) + where).c_str());
    if (text)
        s.bind(1, *text);
    else
        s.bind(1, number);
    if (s.step() != SQLITE_ROW) return false;
    out.number = s.integer(0);
    out.userId = s.text(1);
    out.nickname = s.text(2);
    out.sex = static_cast<int>(s.integer(3));
    out.character = static_cast<int>(s.integer(4));
    out.wins = static_cast<int>(s.integer(5));
    out.losses = static_cast<int>(s.integer(6));
    out.points = static_cast<int>(s.integer(7));
    out.counter4 = static_cast<int>(s.integer(8));
    out.streak = static_cast<int>(s.integer(9));
    out.money = s.integer(10);
    return true;
}

bool SqliteAccountRepository::find(const std::string& userId, Account& out) {
    return readAccount("WHERE user_id = ?1", &userId, 0, out);
}

bool SqliteAccountRepository::findByNumber(int64_t number, Account& out) {
    return readAccount("WHERE number = ?1", nullptr, number, out);
}

// A new row gets the column defaults: sex 1, zero counts and the welcome money. It is then read
// back to learn its number. A failed insert, such as a duplicate user_id, gives false without a
// second look-up.
bool SqliteAccountRepository::findOrCreate(const CookieIdentity& identity, Account& out) {
    if (find(identity.userId, out)) return true;
    if (!db_) return false;
    Statement s(db_, "INSERT INTO accounts (user_id, nickname) VALUES (?1, ?2)");
    s.bind(1, identity.userId).bind(2, identity.nickname);
    if (s.step() != SQLITE_DONE) return false;
    return find(identity.userId, out);
}

// wins, losses, points and streak are replaced by the record's totals, while money is added as a
// change. For example moneyEarned 50 on money 1000 leaves 1050.
bool SqliteAccountRepository::recordMatch(const std::string& userId, const MatchRecord& r) {
    if (!db_) return false;
    Statement s(db_,
                "UPDATE accounts SET wins = ?1, losses = ?2, points = ?3, streak = ?4, money = money + ?5"
                " WHERE user_id = ?6");
    s.bind(1, static_cast<int64_t>(r.wins))
        .bind(2, static_cast<int64_t>(r.losses))
        .bind(3, static_cast<int64_t>(r.points))
        .bind(4, static_cast<int64_t>(r.streak))
        .bind(5, r.moneyEarned)
        .bind(6, userId);
    return s.step() == SQLITE_DONE;
}

// `sql` must bind the value as ?1 and the user id as ?2. The result is true only when exactly one
// row changed, so an unknown user id gives false.
bool SqliteAccountRepository::updateOne(const char* sql, int64_t value, const std::string& userId) {
    if (!db_) return false;
    Statement s(db_, sql);
    s.bind(1, value).bind(2, userId);
    return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool SqliteAccountRepository::setPoints(const std::string& userId, int points) {
    return updateOne("UPDATE accounts SET points = ?1 WHERE user_id = ?2", points, userId);
}

bool SqliteAccountRepository::setCharacter(const std::string& userId, int character) {
    return updateOne("UPDATE accounts SET character = ?1 WHERE user_id = ?2", character, userId);
}

// A negative amount is refused before the database is touched.
bool SqliteAccountRepository::setMoney(const std::string& userId, int64_t money) {
    return money >= 0 && updateOne("UPDATE accounts SET money = ?1 WHERE user_id = ?2", money, userId);
}

// Rows come back in the order of their number, which is the order they were added.
std::vector<OwnedItem> SqliteAccountRepository::items(int64_t account) {
    std::vector<OwnedItem> list;
    if (!db_) return list;
    Statement s(db_,
                "SELECT number, item_code, giver_id, period_days, uses_allowed, uses_made, first_use "
                "FROM items WHERE account = ?1 ORDER BY number");
    s.bind(1, account);
    while (s.step() == SQLITE_ROW) {
        OwnedItem item;
        item.number = s.integer(0);
        item.itemCode = static_cast<int32_t>(s.integer(1));
        item.giverId = s.text(2);
        item.periodDays = static_cast<int>(s.integer(3));
        item.usesAllowed = static_cast<int>(s.integer(4));
        item.usesMade = static_cast<int>(s.integer(5));
        item.firstUse = s.integer(6);
        list.push_back(std::move(item));
    }
    return list;
}

// Gives the new item's number, or 0 on failure. AUTOINCREMENT row ids start at 1, so 0 never names
// a real item.
int64_t SqliteAccountRepository::addItem(int64_t account, int32_t itemCode, int periodDays, int usesAllowed) {
    return db_ ? insertItem(account, itemCode, periodDays, usesAllowed) : 0;
}

int64_t SqliteAccountRepository::insertItem(int64_t account, int32_t itemCode, int periodDays,
                                            int usesAllowed) {
    Statement s(db_,
                "INSERT INTO items (account, item_code, period_days, uses_allowed) VALUES (?1, ?2, ?3, ?4)");
    s.bind(1, account).bind(2, static_cast<int64_t>(itemCode)).bind(3, static_cast<int64_t>(periodDays));
    s.bind(4, static_cast<int64_t>(usesAllowed));
    // last_insert_rowid belongs to this connection, so it is the row this step just inserted.
    return s.step() == SQLITE_DONE ? sqlite3_last_insert_rowid(db_) : 0;
}

// A negative price or an empty token is refused before any lock is taken. Only a Bought outcome is
// committed; every other outcome ends in the rollback. A failed commit turns Bought into the
// default outcome.
PurchaseOutcome SqliteAccountRepository::buyItem(const Purchase& purchase) {
    if (!db_ || purchase.price < 0 || purchase.token.empty()) return {};
    Transaction t(db_);
    if (!t.began()) return {};
    PurchaseOutcome out = buyInTransaction(purchase);
    if (out.result == PurchaseResult::Bought && !t.commit()) return {};
    return out;
}

// The token first (a replay answers what the first purchase bought), then
// the money (taken only while it covers the price), then the item and the
// token's row. Any failed step leaves the transaction to roll back.
PurchaseOutcome SqliteAccountRepository::buyInTransaction(const Purchase& p) {
    PurchaseOutcome out;
    // The balance is read first, so every later answer, replays included, carries the account's
    // current money.
    Statement money(db_, "SELECT money FROM accounts WHERE number = ?1");
    money.bind(1, p.account);
    if (money.step() != SQLITE_ROW) return out;
    out.money = money.integer(0);
    Statement seen(db_, "SELECT account, item FROM purchases WHERE token = ?1");
    seen.bind(1, p.token);
    // A known token changes nothing. From the same account the answer is AlreadyBought with the
    // first purchase's item number; from another account it is TokenOfAnotherAccount with item 0.
    if (int rc = seen.step(); rc == SQLITE_ROW) {
        out.result = seen.integer(0) == p.account ? PurchaseResult::AlreadyBought
                                                  : PurchaseResult::TokenOfAnotherAccount;
        out.itemNumber = out.result == PurchaseResult::AlreadyBought ? seen.integer(1) : 0;
        return out;
    } else if (rc != SQLITE_DONE) {
        return out;
    }
    // For example, money 500 and price 800 gives NotEnoughMoney, with 500 reported and nothing
    // written.
    if (out.money < p.price) {
        out.result = PurchaseResult::NotEnoughMoney;
        return out;
    }
    // This step fails, and the result stays unset, if the update changes no row.
    if (!updateMoneyBy(-p.price, p.account)) return out;
    out.itemNumber = insertItem(p.account, p.itemCode, p.periodDays, p.usesAllowed);
    if (out.itemNumber == 0) return out;
    Statement token(db_, "INSERT INTO purchases (token, account, item) VALUES (?1, ?2, ?3)");
    token.bind(1, p.token).bind(2, p.account).bind(3, out.itemNumber);
    if (token.step() != SQLITE_DONE) return out;
    // The new balance is computed here rather than read again. For example, 1000 minus a price of
    // 300 reports 700.
    out.money -= p.price;
    out.result = PurchaseResult::Bought;
    return out;
}

// The WHERE clause refuses a change that would make the money negative. For example, money 100
// with delta -150 changes no row and gives false.
bool SqliteAccountRepository::updateMoneyBy(int64_t delta, int64_t account) {
    Statement s(db_, "UPDATE accounts SET money = money + ?1 WHERE number = ?2 AND money + ?1 >= 0");
    s.bind(1, delta).bind(2, account);
    return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

// Only a Used outcome is committed. NotOwned and NotUsable have written nothing, and their
// transaction is rolled back.
ItemUseResult SqliteAccountRepository::useItem(int64_t account, int64_t itemNumber, int64_t now) {
    if (!db_) return ItemUseResult::Failed;
    Transaction t(db_);
    if (!t.began()) return ItemUseResult::Failed;
    ItemUseResult r = useInTransaction(account, itemNumber, now);
    if (r == ItemUseResult::Used && !t.commit()) return ItemUseResult::Failed;
    return r;
}

// A period item is used once, which starts its period; a counted item while
// it has a use left. Unusable records (a negative period or count) never.
ItemUseResult SqliteAccountRepository::useInTransaction(int64_t account, int64_t itemNumber, int64_t now) {
    // Ownership is checked on its own so that a foreign or missing item answers NotOwned instead
    // of NotUsable.
    Statement owned(db_, "SELECT 1 FROM items WHERE number = ?1 AND account = ?2");
    owned.bind(1, itemNumber).bind(2, account);
    if (int rc = owned.step(); rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? ItemUseResult::NotOwned : ItemUseResult::Failed;
    // first_use records `now` only on the first use. A 7-day item is usable while uses_made is 0,
    // and only once. A counted item with uses_allowed 3 is usable at uses_made 0, 1 and 2. Period
    // 0 with count 0 is never usable.
    Statement s(
        db_,
        "UPDATE items SET uses_made = uses_made + 1,"
        " first_use = CASE WHEN first_use = 0 THEN ?1 ELSE first_use END"
        " WHERE number = ?2 AND account = ?3 AND period_days >= 0 AND uses_allowed >= 0"
        " AND ((period_days > 0 AND uses_made = 0) OR (period_days = 0 AND uses_made < uses_allowed))");
    s.bind(1, now).bind(2, itemNumber).bind(3, account);
    if (s.step() != SQLITE_DONE) return ItemUseResult::Failed;
    // No row changed means the item is owned but its uses are spent or its record is unusable.
    return sqlite3_changes(db_) == 1 ? ItemUseResult::Used : ItemUseResult::NotUsable;
}

bool SqliteAccountRepository::addReport(const UserReport& r) {
    if (!db_) return false;
    Statement s(
        db_,
        "INSERT INTO reports (reporter_id, reported_id, reported_nickname, reason, room, players, chat,"
        " notify, created) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    s.bind(1, r.reporterId).bind(2, r.reportedId).bind(3, r.reportedNickname).bind(4, r.reason);
    s.bind(5, static_cast<int64_t>(r.room)).bind(6, r.players).bind(7, r.chat);
    // notify is stored as 0 or 1, and the time is stored exactly as the caller gave it.
    s.bind(8, static_cast<int64_t>(r.notify ? 1 : 0)).bind(9, r.time);
    return s.step() == SQLITE_DONE;
}

}  // namespace zembla
