#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "base/Log.h"
#include "base/WallClock.h"

namespace Runtime {
namespace {

using DEZoveDaz::Util::Log;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

enum Slot { kSelect, kUpsert, kExists, kDelete, kDeleteAll, kKeys, kSlotCount };

constexpr const char* kSql[kSlotCount] = {
    "SELECT kind, value FROM preferences WHERE key = ?1",
    "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
    "SELECT 1 FROM preferences WHERE key = ?1",
    "DELETE FROM preferences WHERE key = ?1",
    "DELETE FROM preferences",
    "SELECT key FROM preferences ORDER BY key",
};

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                : std::string();
}

// Resets the statement and clears its bindings when the scope ends.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

std::string StampForFileName() {
    const auto now = DEZoveDaz::Util::WallClock::LocalNow();
    std::string s = now.ToString();  // yyyy-MM-dd HH:mm:ss
    for (char& c : s) {
        if (c == ' ')
            c = '-';
        if (c == ':')
            c = '.';
    }
    return s;
}

}  // namespace

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

PreferenceStore::~PreferenceStore() {
    for (auto* stmt : statements_)
        sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

sqlite3* PreferenceStore::OpenDatabase(const std::filesystem::path& file, bool inMemory, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const std::string name = inMemory ? std::string(":memory:") : file.string();
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // Look before writing anything: a file that is no store of ours must stay exactly as it was.
    sqlite3_stmt* probe = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name = 'preferences'", -1,
                                &probe, nullptr);
    const bool probed = rc == SQLITE_OK && sqlite3_step(probe) == SQLITE_ROW;
    const bool hasTable = probed && sqlite3_column_int(probe, 0) > 0;
    sqlite3_finalize(probe);
    if (!probed || (hasTable && !Prepare(db, error))) {
        if (!probed)
            error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    // WAL: a write appends to the log and a reader never sees a half-written page. FULL: the log is
    // synced at every commit, so a finished Set survives a power cut too (see docs/save.md).
    const char* setup[] = {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", kSchema};
    for (const char* sql : setup) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            error = message ? message : sqlite3_errmsg(db);
            sqlite3_free(message);
            sqlite3_close(db);
            return nullptr;
        }
    }
    if (!Prepare(db, error)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Checks that every statement of the store compiles against the file's table (a foreign SQLite file
// with a table of that name but other columns fails here).
bool PreferenceStore::Prepare(sqlite3* db, std::string& error) {
    for (const char* sql : kSql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
        sqlite3_finalize(stmt);
    }
    return true;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        throw PreferenceError("cannot create the folder of " + file.string() + ": " + ec.message());

    std::string error;
    if (sqlite3* db = OpenDatabase(file, false, error)) {
        return std::unique_ptr<PreferenceStore>(new PreferenceStore(db, file));
    }
    // The file is there but is no store of ours: keep it aside untouched and start a new one.
    if (std::filesystem::exists(file, ec)) {
        const std::string suffix = ".unreadable." + StampForFileName();
        const std::filesystem::path aside = file.string() + suffix;
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            throw PreferenceError("cannot open " + file.string() + " (" + error +
                                  ") nor move it aside: " + ec.message());
        }
        for (const char* extra : {"-wal", "-shm"}) {
            const std::filesystem::path side = file.string() + extra;
            std::error_code ignored;
            if (std::filesystem::exists(side, ignored))
                std::filesystem::rename(side, side.string() + suffix, ignored);
        }
        Log::Error("Preference store " + file.string() + " could not be read (" + error + "); kept as " +
                   aside.string() + " and started anew");
        std::string retryError;
        if (sqlite3* db = OpenDatabase(file, false, retryError)) {
            return std::unique_ptr<PreferenceStore>(new PreferenceStore(db, file));
        }
        error = retryError;
    }
    throw PreferenceError("cannot open the preference store " + file.string() + ": " + error);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    std::string error;
    sqlite3* db = OpenDatabase({}, true, error);
    if (!db)
        throw PreferenceError("cannot open an in-memory preference store: " + error);
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(db, {}));
}

std::filesystem::path PreferenceStore::DefaultPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        throw PreferenceError("neither XDG_DATA_HOME nor HOME is set: no place for the preference store");
    }
    return base / "zanpo" / "preferences.sqlite3";
}

sqlite3_stmt* PreferenceStore::Cached(int slot, const char* sql) {
    if (!statements_[slot]) {
        if (sqlite3_prepare_v2(db_, sql, -1, &statements_[slot], nullptr) != SQLITE_OK) {
            Log::Error(std::string("Preference store: cannot prepare a statement: ") + sqlite3_errmsg(db_));
            statements_[slot] = nullptr;
        }
    }
    return statements_[slot];
}

bool PreferenceStore::Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc == SQLITE_DONE)
        return true;
    Log::Error("Preference store: " + std::string(what) + " of key \"" + std::string(key) +
               "\" failed: " + sqlite3_errmsg(db_));
    return false;
}

bool PreferenceStore::Write(std::string_view key, Kind kind, const void* value) {
    sqlite3_stmt* stmt = Cached(kUpsert, kSql[kUpsert]);
    if (!stmt)
        return false;
    ResetOnExit reset{stmt};
    BindKey(stmt, key);
    sqlite3_bind_int(stmt, 2, static_cast<int>(kind));
    switch (kind) {
        case Kind::Int:
            sqlite3_bind_int64(stmt, 3, *static_cast<const int*>(value));
            break;
        case Kind::Float:
            sqlite3_bind_double(stmt, 3, *static_cast<const float*>(value));
            break;
        case Kind::String: {
            const auto* text = static_cast<const std::string_view*>(value);
            sqlite3_bind_text64(stmt, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
    }
    return Run(stmt, "write", key);
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    return Write(key, Kind::Int, &value);
}
bool PreferenceStore::SetFloat(std::string_view key, float value) {
    return Write(key, Kind::Float, &value);
}
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, Kind::String, &value);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    sqlite3_stmt* stmt = Cached(kSelect, kSql[kSelect]);
    if (!stmt)
        return defaultValue;
    ResetOnExit reset{stmt};
    BindKey(stmt, key);
    if (sqlite3_step(stmt) != SQLITE_ROW || sqlite3_column_int(stmt, 0) != static_cast<int>(Kind::Int)) {
        return defaultValue;
    }
    return static_cast<int>(sqlite3_column_int64(stmt, 1));
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    sqlite3_stmt* stmt = Cached(kSelect, kSql[kSelect]);
    if (!stmt)
        return defaultValue;
    ResetOnExit reset{stmt};
    BindKey(stmt, key);
    if (sqlite3_step(stmt) != SQLITE_ROW || sqlite3_column_int(stmt, 0) != static_cast<int>(Kind::Float)) {
        return defaultValue;
    }
    return static_cast<float>(sqlite3_column_double(stmt, 1));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    sqlite3_stmt* stmt = Cached(kSelect, kSql[kSelect]);
    if (!stmt)
        return std::string(defaultValue);
    ResetOnExit reset{stmt};
    BindKey(stmt, key);
    if (sqlite3_step(stmt) != SQLITE_ROW || sqlite3_column_int(stmt, 0) != static_cast<int>(Kind::String)) {
        return std::string(defaultValue);
    }
    return ColumnText(stmt, 1);
}

bool PreferenceStore::HasKey(std::string_view key) {
    sqlite3_stmt* stmt = Cached(kExists, kSql[kExists]);
    if (!stmt)
        return false;
    ResetOnExit reset{stmt};
    BindKey(stmt, key);
    return sqlite3_step(stmt) == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* stmt = Cached(kDelete, kSql[kDelete]);
    if (!stmt)
        return false;
    ResetOnExit reset{stmt};
    BindKey(stmt, key);
    return Run(stmt, "delete", key);
}

bool PreferenceStore::DeleteAll() {
    sqlite3_stmt* stmt = Cached(kDeleteAll, kSql[kDeleteAll]);
    if (!stmt)
        return false;
    ResetOnExit reset{stmt};
    return Run(stmt, "delete", "*");
}

std::vector<std::string> PreferenceStore::Keys() {
    std::vector<std::string> keys;
    sqlite3_stmt* stmt = Cached(kKeys, kSql[kKeys]);
    if (!stmt)
        return keys;
    ResetOnExit reset{stmt};
    while (sqlite3_step(stmt) == SQLITE_ROW)
        keys.push_back(ColumnText(stmt, 0));
    return keys;
}

namespace {

PreferenceStore* g_installed = nullptr;

PreferenceStore& DefaultStore() {
    static std::unique_ptr<PreferenceStore> store = [] {
        try {
            return PreferenceStore::OpenFile(PreferenceStore::DefaultPath());
        } catch (const PreferenceError& e) {
            Log::Error(std::string("Preferences are kept in memory only, nothing will be saved: ") +
                       e.what());
            return PreferenceStore::OpenInMemory();
        }
    }();
    return *store;
}

}  // namespace

PreferenceStore& Preferences::Store() {
    return g_installed ? *g_installed : DefaultStore();
}

void Preferences::Install(PreferenceStore* store) {
    g_installed = store;
}

ScopedPreferenceStore::ScopedPreferenceStore(PreferenceStore& store) : previous_(g_installed) {
    Preferences::Install(&store);
}

ScopedPreferenceStore::~ScopedPreferenceStore() {
    Preferences::Install(previous_);
}

}  // namespace Runtime
