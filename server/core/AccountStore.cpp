/*
 * Keeps accounts, their owned items and bad-user reports in one SQLite database. open must succeed
 * before anything else: it opens the file, creates any missing tables and adds the streak column.
 * Each later method builds one Statement, binds its values to the numbered parameters, steps it
 * and copies the result columns into the shared structs. Every method gives false, 0 or an empty
 * list while no database is open, and close may be called any number of times.
 */
#include "core/AccountStore.h"

#include <sqlite3.h>

#include "core/CookieIdentity.h"

namespace zembla {

namespace {

// A prepared statement that finalizes itself.
class Statement {
  public:
    // When preparing fails, stmt_ stays null, so bind does nothing and step returns SQLITE_ERROR;
    // callers need only check step.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& bind(int i, const std::string& s) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be bound. The
        // explicit length keeps embedded NUL bytes.
        if (stmt_) sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, int64_t v) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    // Only meaningful after step returned SQLITE_ROW; col counts from 0 in the SELECT's column
    // order.
    int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string text(int col) const {
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        // A NULL column gives an empty string. The byte count is read after the text, so the
        // length matches the bytes returned.
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt_, col))
                 : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// IF NOT EXISTS lets every open run this on an existing file without touching its data. The streak
// column is deliberately absent here; kAddStreak supplies it.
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

// The column order fixes the indexes readAccount reads (streak is index 9). The trailing space
// lets a WHERE clause be appended directly.
constexpr const char* kAccountColumns =
    "SELECT number, user_id, nickname, sex, character, wins, losses, points, counter4, streak FROM accounts ";

// Added after the first release: a database made before it gets the column
// (the statement fails harmlessly when the column is there).
constexpr const char* kAddStreak = "ALTER TABLE accounts ADD COLUMN streak INTEGER NOT NULL DEFAULT 0;";

}  // namespace

AccountStore::~AccountStore() {
    close();
}

bool AccountStore::open(const std::string& path, std::string& error) {
    // Reopening first releases any earlier handle, so it is not leaked.
    close();
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, which is why its message is
        // read here and the handle is then closed.
        error = "cannot open the database " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
        return false;
    }
    // A locked database is retried for up to 2000 ms before a statement fails with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
    // The result is ignored: if WAL mode cannot be set, the database keeps working in its current
    // journal mode.
    exec("PRAGMA journal_mode=WAL;");
    if (!exec(kSchema)) {
        error = std::string("cannot create the tables: ") + sqlite3_errmsg(db_);
        close();
        return false;
    }
    // The result is ignored, because the statement fails whenever the column already exists. Reads
    // need this column, since kAccountColumns selects streak.
    exec(kAddStreak);
    return true;
}

void AccountStore::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool AccountStore::exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// where must use ?1. When text is given, ?1 is bound to that string, otherwise to number. Only the
// first row is read; user_id is UNIQUE and number is the key, so at most one row matches.
bool AccountStore::readAccount(const char* where, const std::string* text, int64_t number, Account& out) {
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
    return true;
}

bool AccountStore::find(const std::string& userId, Account& out) {
    return readAccount("WHERE user_id = ?1", &userId, 0, out);
}

bool AccountStore::findByNumber(int64_t number, Account& out) {
    return readAccount("WHERE number = ?1", nullptr, number, out);
}

bool AccountStore::findOrCreate(const CookieIdentity& identity, Account& out) {
    // Reads first, so an existing account is returned unchanged.
    if (find(identity.userId, out)) return true;
    if (!db_) return false;
    // Only the id and nickname are given; every other column takes its schema default (sex 1, zero
    // record, created = now).
    Statement s(db_, "INSERT INTO accounts (user_id, nickname) VALUES (?1, ?2)");
    s.bind(1, identity.userId).bind(2, identity.nickname);
    // If another connection inserted the same user_id first, the UNIQUE constraint makes this
    // fail, and false is returned.
    if (s.step() != SQLITE_DONE) return false;
    // Reads the account back so out receives the number SQLite assigned.
    return find(identity.userId, out);
}

bool AccountStore::recordMatch(const std::string& userId, int wins, int losses, int points, int streak) {
    if (!db_) return false;
    // Overwrites the four values with the caller's totals rather than adding to them.
    Statement s(db_,
                "UPDATE accounts SET wins = ?1, losses = ?2, points = ?3, streak = ?4 WHERE user_id = ?5");
    s.bind(1, static_cast<int64_t>(wins))
        .bind(2, static_cast<int64_t>(losses))
        .bind(3, static_cast<int64_t>(points))
        .bind(4, static_cast<int64_t>(streak))
        .bind(5, userId);
    return s.step() == SQLITE_DONE;
}

bool AccountStore::setPoints(const std::string& userId, int points) {
    if (!db_) return false;
    Statement s(db_, "UPDATE accounts SET points = ?1 WHERE user_id = ?2");
    s.bind(1, static_cast<int64_t>(points)).bind(2, userId);
    // The change count makes an unknown user_id return false rather than succeed with nothing
    // changed.
    return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool AccountStore::setCharacter(const std::string& userId, int character) {
    if (!db_) return false;
    Statement s(db_, "UPDATE accounts SET character = ?1 WHERE user_id = ?2");
    s.bind(1, static_cast<int64_t>(character)).bind(2, userId);
    return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

std::vector<OwnedItem> AccountStore::items(int64_t account) {
    std::vector<OwnedItem> list;
    if (!db_) return list;
    Statement s(db_,
                "SELECT number, item_code, giver_id, period_days, uses_allowed, uses_made, first_use "
                "FROM items WHERE account = ?1 ORDER BY number");
    s.bind(1, account);
    // The loop stops on SQLITE_DONE or on an error, so a failing read returns the rows gathered so
    // far.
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

int64_t AccountStore::addItem(int64_t account, int32_t itemCode, int periodDays, int usesAllowed) {
    if (!db_) return 0;
    Statement s(db_,
                "INSERT INTO items (account, item_code, period_days, uses_allowed) VALUES (?1, ?2, ?3, ?4)");
    s.bind(1, account).bind(2, static_cast<int64_t>(itemCode)).bind(3, static_cast<int64_t>(periodDays));
    s.bind(4, static_cast<int64_t>(usesAllowed));
    // AUTOINCREMENT numbers start at 1, so 0 cannot be a real item and safely means failure.
    return s.step() == SQLITE_DONE ? sqlite3_last_insert_rowid(db_) : 0;
}

bool AccountStore::useItem(int64_t account, int64_t itemNumber, int64_t now) {
    if (!db_) return false;
    Statement s(db_,
                "UPDATE items SET uses_made = uses_made + 1,"
                " first_use = CASE WHEN first_use = 0 THEN ?1 ELSE first_use END"
                " WHERE number = ?2 AND account = ?3");
    s.bind(1, now).bind(2, itemNumber).bind(3, account);
    return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool AccountStore::addReport(const UserReport& r) {
    if (!db_) return false;
    Statement s(
        db_,
        "INSERT INTO reports (reporter_id, reported_id, reported_nickname, reason, room, players, chat,"
        " notify, created) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    s.bind(1, r.reporterId).bind(2, r.reportedId).bind(3, r.reportedNickname).bind(4, r.reason);
    s.bind(5, static_cast<int64_t>(r.room)).bind(6, r.players).bind(7, r.chat);
    // notify is stored as 1 or 0, and the caller's time goes into created instead of the current
    // time.
    s.bind(8, static_cast<int64_t>(r.notify ? 1 : 0)).bind(9, r.time);
    return s.step() == SQLITE_DONE;
}

}  // namespace zembla
