#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend/BackendResult.h"

// The SQLite file that plays the server of the local backend (LocalGameBackend.h): its statements, its
// schema, the server's ids and the answers every request shares. Values reach SQLite only as bound
// parameters.
namespace Platform::LocalBackendStore {

// One prepared statement with bound parameters; finalized when it goes away.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt_ != nullptr; }
    Statement& Bind(int index, const std::string& text) {
        if (stmt_ != nullptr) {
            sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement& BindInt(int index, long long value) {
        if (stmt_ != nullptr) {
            sqlite3_bind_int64(stmt_, index, value);
        }
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return stmt_ != nullptr ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::string Text(int column) const {
        const unsigned char* p = sqlite3_column_text(stmt_, column);
        return p != nullptr ? std::string(reinterpret_cast<const char*>(p),
                                          static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                            : std::string();
    }
    long long Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    int Changes() const { return sqlite3_changes(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Opens (creating its folder and the file when missing) the database with the server's tables; nullptr,
// with an error line naming the file, when it cannot.
sqlite3* Open(const std::filesystem::path& file);

// A new id of an account or a message: the local time and 12 random hex digits.
std::string NewInDate();

// The answers of a request that fails: the database failed ("500", logged), a parameter is not usable
// ("400"), nothing has the id or name ("404"), another has it ("409").
BackendResult Internal(sqlite3* db);
BackendResult BadParameter(const std::string& what);
BackendResult NotFound(const std::string& what);
BackendResult Duplicated(const std::string& what);

// The failure of a step that looks one row up: none when it came (rc is SQLITE_ROW), NotFound(what)
// when there was none, Internal when the database failed.
std::optional<BackendResult> LookupFailure(int rc, sqlite3* db, const std::string& what);

// Valid UTF-8 without control characters, at most maxChars characters; with noOuterSpace also no
// white space at either end (a line break is allowed only without it).
bool IsCleanText(const std::string& text, std::size_t maxChars, bool noOuterSpace);

}  // namespace Platform::LocalBackendStore
