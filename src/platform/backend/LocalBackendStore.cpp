/*
 * Opens the SQLite database of accounts, game logs and messages, and supplies what its users
 * share: new ids, ready-made failure answers and a text check. Open yields a connection with the
 * tables in place, or null after logging why. LookupFailure maps the code of a query step to one
 * of those answers.
 */
#include "platform/backend/LocalBackendStore.h"

#include <cstdint>
#include <system_error>

#include "base/DateTime.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "base/WallClock.h"
#include "platform/backend/PasswordHash.h"

namespace Platform::LocalBackendStore {

using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;

namespace {

// Runs at every Open; IF NOT EXISTS leaves existing tables as they are, so a column added here
// does not reach an older database. SQLite allows many NULLs in a UNIQUE column, so accounts
// without a nickname or customId do not clash.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  inDate TEXT PRIMARY KEY,
  customId TEXT UNIQUE,
  passwordRecord TEXT,
  guestKeyHash TEXT UNIQUE,
  nickname TEXT UNIQUE,
  createdAt TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS gameLogs(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  accountInDate TEXT NOT NULL,
  logType TEXT NOT NULL,
  params TEXT NOT NULL,
  createdAt TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS messages(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  inDate TEXT NOT NULL UNIQUE,
  senderInDate TEXT NOT NULL,
  senderNickname TEXT NOT NULL,
  receiverInDate TEXT NOT NULL,
  content TEXT NOT NULL,
  isRead INTEGER NOT NULL DEFAULT 0,
  isReceiverDelete INTEGER NOT NULL DEFAULT 0,
  isSenderDelete INTEGER NOT NULL DEFAULT 0,
  sentAt TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS messagesByReceiver ON messages(receiverInDate, isReceiverDelete);
)sql";

}  // namespace

// The caller owns the returned connection and has to close it.
sqlite3* Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (!file.parent_path().empty()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    sqlite3* db = nullptr;
    bool ok = false;
    if (!ec && sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                   SQLITE_OK) {
        // Waits up to 2 seconds for another connection's lock; set first so that it covers the
        // statements below.
        sqlite3_busy_timeout(db, 2000);
        ok = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                          nullptr) == SQLITE_OK &&
             sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (ok) {
        return db;
    }
    // The message belongs to the connection, so it is read before the close. A failed open can
    // still leave a handle to close, and closing null does nothing.
    Log::Error("Local backend: cannot open the database " + file.string() + ": " +
               (db != nullptr ? sqlite3_errmsg(db) : "no folder"));
    sqlite3_close(db);
    return nullptr;
}

std::string NewInDate() {
    std::string t = WallClock::LocalNow().ToString();
    if (t.size() > 10) {
        // Index 10 is the space between date and time: "2024-01-01 12:00:00" becomes
        // "2024-01-01T12:00:00". The random part keeps ids made in the same second apart.
        t[10] = 'T';
    }
    return t + "-" + PasswordHash::ToHex(PasswordHash::RandomBytes(6));
}

BackendResult Internal(sqlite3* db) {
    // sqlite3_errmsg tells of the latest call on db, so call this before using the connection
    // again.
    Log::Error(std::string("Local backend: database error: ") + sqlite3_errmsg(db));
    return BackendResult::Failure("500", "InternalServerError", "the server failed");
}

BackendResult BadParameter(const std::string& what) {
    return BackendResult::Failure("400", "BadParameterException", "bad " + what);
}

BackendResult NotFound(const std::string& what) {
    return BackendResult::Failure("404", "NotFoundException", "no such " + what);
}

BackendResult Duplicated(const std::string& what) {
    return BackendResult::Failure("409", "DuplicatedParameterException", "duplicated " + what);
}

std::optional<BackendResult> LookupFailure(int rc, sqlite3* db, const std::string& what) {
    if (rc == SQLITE_DONE) {
        return NotFound(what);
    }
    if (rc != SQLITE_ROW) {
        return Internal(db);
    }
    // A row was found; the caller goes on to read it.
    return std::nullopt;
}

bool IsCleanText(const std::string& text, std::size_t maxChars, bool noOuterSpace) {
    if (text.empty()) {
        return false;
    }
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = DEZoveDaz::Util::Utf8::SequenceLength(text, i);
        if (len == 0) {
            // Malformed UTF-8 is refused, and a length of 0 would also never move the loop on.
            return false;
        }
        const char32_t cp = DEZoveDaz::Util::Utf8::Decode(text, i);
        // Refuses control characters and the Unicode line and paragraph separators. A newline
        // passes only when noOuterSpace is false, so that flag also demands a single line.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) {
            if (!(cp == '\n' && !noOuterSpace)) {
                return false;
            }
        }
        i += len;
        ++chars;
    }
    if (noOuterSpace) {
        auto isSpace = [](char ch) { return ch == ' ' || ch == '\t'; };
        // These three bytes are the ideographic space U+3000, which a test of one char cannot
        // match. The size check keeps size() - 3 from wrapping below zero.
        if (isSpace(text.front()) || isSpace(text.back()) || text.rfind("\xE3\x80\x80", 0) == 0 ||
            (text.size() >= 3 && text.compare(text.size() - 3, 3, "\xE3\x80\x80") == 0)) {
            return false;
        }
    }
    // Counts code points, not bytes: a three-byte character uses up one of maxChars.
    return chars <= maxChars;
}

}  // namespace Platform::LocalBackendStore
