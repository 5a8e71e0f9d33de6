#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/WallClock.h"

namespace Runtime {
namespace {

using DEZoveDaz::Util::Log;

// The value column has no declared type, so SQLite applies no conversion and keeps the type that
// was bound: the string "12" stays text and does not become a number. The kind column records
// which setter wrote it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// How long a write waits for a store another connection holds locked.
constexpr int kWriteBusyMs = 2000;

// Each slot indexes both kSql and the store's statements_ array, which has 7 entries, as many as
// kSlotCount. A new statement needs a slot, its text at the same position and a larger array.
enum Slot { kSelect, kUpsert, kExists, kDelete, kDeleteAll, kKeys, kCopy, kSlotCount };

// The order must follow Slot. In the copy statement the WHERE clause also settles the grammar:
// without one, SQLite's parser would take ON after a SELECT for a join condition and not for the
// upsert.
constexpr const char* kSql[kSlotCount] = {
    "SELECT kind, value FROM preferences WHERE key = ?1",
    "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
    "SELECT 1 FROM preferences WHERE key = ?1",
    "DELETE FROM preferences WHERE key = ?1",
    "DELETE FROM preferences",
    "SELECT key FROM preferences ORDER BY key",
    "INSERT INTO preferences (key, kind, value) SELECT ?2, kind, value FROM preferences WHERE key = ?1"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
};

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the key's bytes must stay alive
// until the binding is cleared. The callers see to that with a ResetOnExit in the same scope. The
// length is passed along because a string_view need not end in a zero byte.
void BindKey(sqlite3_stmt* stmt, std::string_view key, int index = 1) {
    sqlite3_bind_text(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// The text is fetched before the byte count, since fetching may convert the value and change its
// length. Building the string from the count keeps zero bytes inside it, and a NULL column gives
// an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                : std::string();
}

// Resets the statement and clears its bindings when the scope ends.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    // The reset ends a SELECT that was left standing on its row, as the getters leave it, and with
    // it the read lock it holds. Clearing the bindings drops the pointers into the caller's
    // memory.
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Makes the local time usable as part of a file name without spaces or colons: a time of 07:08:09
// ends up as 07.08.09, joined to the day by a dash.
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

// The classes of SQLite's answers that decide what happens to a file.
bool IsBusy(int rc) {
    // Extended codes carry the basic code in their low byte, so the mask catches the whole family:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, which is SQLITE_BUSY. The two tests below
    // work the same way.
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}
bool IsDamaged(int rc) {
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}
bool IsNotWritable(int rc) {
    return (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM;
}

// Runs one statement to its end, handing every row to onRow; SQLite's answer (extended codes).
template <class OnRow>
int Query(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            onRow(stmt);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    // Runs on the error paths too; after a failed prepare the statement is null and finalizing it
    // does nothing.
    sqlite3_finalize(stmt);
    return rc;
}

// The numbers are those of PreferenceStore::Kind, which is private and cannot be named from here.
// Read calls this for values that are not plain text, so kind 3 arrives only when the stored type
// disagrees: a blob, SQLite type 4, gives "a string kind holding SQLite type 4".
std::string KindName(int kind, int valueType) {
    switch (kind) {
        case 1:
            return "an int";
        case 2:
            return "a float";
        case 3:
            return "a string kind holding SQLite type " + std::to_string(valueType);
        default:
            return "an unknown kind " + std::to_string(kind);
    }
}

}  // namespace

// One attempt at opening a file: the connection when it opened, else what stood in the way.
struct PreferenceStore::Opened {
    // Starts as Failed, so an attempt counts as opened only where the code says so. The struct has
    // no destructor that closes db: the connection must either go on to a PreferenceStore or be
    // closed through Fail.
    Verdict verdict = Verdict::Failed;
    sqlite3* db = nullptr;
    std::filesystem::path path;
    bool readOnly = false;
    std::filesystem::path scratch;
    std::string error;

    // Closes the connection and clears the pointer, so a failed attempt can be dropped or assigned
    // over without leaking. It returns a reference to this same object, from which the caller's
    // return value is then moved.
    Opened&& Fail(Verdict v, std::string why) && {
        sqlite3_close(db);
        db = nullptr;
        verdict = v;
        error = std::move(why);
        return std::move(*this);
    }
    // The verdict of an error answer while looking at or setting up an existing file.
    Opened&& FailWith(int rc, bool existed) && {
        // Damaged and NotWritable are given only for a file that was there before the attempt,
        // because they lead to moving it aside or copying it. The same answer for a file just
        // created is a plain failure.
        Verdict v = Verdict::Failed;
        if (IsBusy(rc)) {
            v = Verdict::Busy;
        } else if (existed && IsDamaged(rc)) {
            v = Verdict::Damaged;
        } else if (existed && IsNotWritable(rc)) {
            v = Verdict::NotWritable;
        }
        // The message belongs to the connection and has to be copied before Fail closes it. A null
        // db means SQLite could not even allocate the connection.
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        return std::move(*this).Fail(v, std::move(why));
    }
};

PreferenceStore::PreferenceStore(Opened opened)
    : db_(opened.db),
      path_(std::move(opened.path)),
      readOnly_(opened.readOnly),
      scratch_(std::move(opened.scratch)) {}

// The statements go first, because sqlite3_close refuses to close a connection that still has
// unfinalized ones. The scratch folder is removed only after the connection to the copy inside it
// is closed.
PreferenceStore::~PreferenceStore() {
    for (auto* stmt : statements_)
        sqlite3_finalize(stmt);
    sqlite3_close(db_);
    if (!scratch_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }
}

// What the file holds, looked at before anything is written: nothing yet, a store of ours (its table,
// statements that compile against it, and a clean integrity check) or something else. SQLite's answer.
int PreferenceStore::Inspect(sqlite3* db, Content& content, std::string& why) {
    bool ourTable = false;
    std::string others;
    // This is the first real read of the file: SQLite opens lazily, so a file that is no database,
    // or a locked one, shows up here and not at sqlite3_open_v2. Rows are sorted by tbl_name, so
    // an index on preferences is not taken for a foreign object.
    int rc = Query(db, "SELECT type, name, tbl_name FROM sqlite_master", [&](sqlite3_stmt* row) {
        if (ColumnText(row, 2) == "preferences") {
            ourTable = ourTable || ColumnText(row, 0) == "table";
        } else {
            others += (others.empty() ? "" : ", ") + ColumnText(row, 1);
        }
    });
    if (rc != SQLITE_OK)
        return rc;
    // One object outside our table is enough to make the file foreign, even when a table named
    // preferences is there as well.
    if (!others.empty()) {
        content = Content::Foreign;
        why = "it holds another program's tables (" + others + ")";
        return SQLITE_OK;
    }
    // An empty database file lands here too and is then set up as a new store.
    if (!ourTable) {
        content = Content::Fresh;
        return SQLITE_OK;
    }
    std::string error;
    if (!Prepare(db, error)) {
        content = Content::Foreign;
        why = "its table preferences is not ours (" + error + ")";
        return SQLITE_OK;
    }
    std::vector<std::string> problems;
    rc = Query(db, "PRAGMA integrity_check",
               [&](sqlite3_stmt* row) { problems.push_back(ColumnText(row, 0)); });
    if (rc != SQLITE_OK)
        return rc;
    // A sound database answers with exactly one row, "ok"; otherwise the rows describe problems,
    // and the first of them goes into the reason.
    if (problems.size() != 1 || problems[0] != "ok") {
        content = Content::Damaged;
        why = "it fails its integrity check (" + (problems.empty() ? std::string() : problems[0]) + ")";
        return SQLITE_OK;
    }
    content = Content::Ours;
    return SQLITE_OK;
}

PreferenceStore::Opened PreferenceStore::OpenDatabase(const std::filesystem::path& file, int waitMs) {
    Opened o;
    o.path = file;
    std::error_code ec;
    // Asked before SQLite opens the path, since SQLITE_OPEN_CREATE may make the file and the
    // answer would then be yes for a new one too.
    const bool existed = std::filesystem::exists(file, ec);
    if (!existed && file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec)
            return std::move(o).Fail(Verdict::Failed, "cannot create its folder: " + ec.message());
    }
    // NOMUTEX drops SQLite's own lock around the connection, which holds only as long as no two
    // threads use it at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.string().c_str(), &o.db, flags, nullptr);
    if (rc != SQLITE_OK)
        return std::move(o).FailWith(rc, existed);
    sqlite3_extended_result_codes(o.db, 1);
    sqlite3_busy_timeout(o.db, waitMs);
    // Until the file shows itself a store of ours, closing it leaves a log that was there as it was (no
    // checkpoint); a log that only this look made is removed again on closing.
    const bool logWasThere = std::filesystem::exists(file.string() + "-wal", ec);
    sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, logWasThere ? 1 : 0, nullptr);
    Content content = Content::Fresh;
    std::string why;
    rc = Inspect(o.db, content, why);
    if (rc != SQLITE_OK)
        return std::move(o).FailWith(rc, existed);
    if (content == Content::Foreign)
        return std::move(o).Fail(Verdict::Foreign, why);
    if (content == Content::Damaged)
        return std::move(o).Fail(Verdict::Damaged, why);
    // Opening for reading and writing falls back to reading alone when the file is
    // write-protected, so success so far does not prove that writes work. Such a store returns
    // here, before the setup statements that would need to write.
    if (sqlite3_db_readonly(o.db, "main") == 1) {
        if (content != Content::Ours)
            return std::move(o).Fail(Verdict::Failed, "the file is read-only and holds no store");
        o.verdict = Verdict::Opened;
        o.readOnly = true;
        o.error = "the file is read-only";
        return o;
    }
    // WAL: a write appends to the log and a reader never sees a half-written page. FULL: the log is
    // synced at every commit, so a finished Set survives a power cut too (see docs/save.md).
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", kSchema}) {
        rc = sqlite3_exec(o.db, sql, nullptr, nullptr, nullptr);
        // An error while setting up a fresh file is always Failed or Busy: there are no stored
        // values in it to rescue by a copy or a move.
        if (rc != SQLITE_OK)
            return std::move(o).FailWith(rc, existed && content == Content::Ours);
    }
    std::string error;
    if (!Prepare(o.db, error))
        return std::move(o).Fail(Verdict::Failed, error);
    // The file is now known to be ours, so closing may fold the log into it again. The waiting
    // time also changes here, from what was left for opening to the shorter one for single writes.
    sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(o.db, kWriteBusyMs);
    o.verdict = Verdict::Opened;
    return o;
}

// A store in a folder that cannot be written to is read from a private copy of the file and its log
// (SQLite cannot read a logged store where it may not make the log's index); the copy refuses writes.
PreferenceStore::Opened PreferenceStore::OpenCopy(const std::filesystem::path& file) {
    Opened o;
    o.path = file;
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "zanpo-store-XXXXXX").string();
    if (ec || mkdtemp(folder.data()) == nullptr)
        return std::move(o).Fail(Verdict::Failed, "no private copy can be made for reading");
    o.scratch = folder;
    const std::filesystem::path copy = o.scratch / file.filename();
    std::filesystem::copy_file(file, copy, ec);
    // SQLite finds a log by the database's name with "-wal" added, so the copied log must be named
    // after the copy. Without it, writes that were committed but not yet folded into the main file
    // would be missing from what is read.
    const std::filesystem::path log = file.string() + "-wal";
    if (!ec && std::filesystem::exists(log))
        std::filesystem::copy_file(log, copy.string() + "-wal", ec);
    // Every failure after the folder was made goes through here, so that no scratch folder stays
    // behind. The reason is taken as a string of its own, because remove_all reuses ec and Fail
    // closes the connection that SQLite's messages belong to.
    auto fail = [&](std::string why) {
        std::filesystem::remove_all(o.scratch, ec);
        o.scratch.clear();
        return std::move(o).Fail(Verdict::Failed, std::move(why));
    };
    if (ec)
        return fail("it cannot be read: " + ec.message());
    int rc =
        sqlite3_open_v2(copy.string().c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Content content = Content::Fresh;
    std::string why;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(o.db, 1);
        rc = Inspect(o.db, content, why);
    }
    if (rc != SQLITE_OK)
        return fail(o.db ? sqlite3_errmsg(o.db) : "out of memory");
    if (content != Content::Ours)
        return fail(content == Content::Fresh ? "it holds no store" : why);
    // The copy itself may well be writable, and a write to it would vanish with the scratch
    // folder. With query_only on, SQLite refuses it and the setter reports the failure.
    if (sqlite3_exec(o.db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(o.db));
    o.verdict = Verdict::Opened;
    o.readOnly = true;
    o.error = "its folder is read-only";
    return o;
}

// Checks that every statement of the store compiles against the file's table (a foreign SQLite file
// with a table of that name but other columns fails here).
bool PreferenceStore::Prepare(sqlite3* db, std::string& error) {
    // Compiling resolves table and column names without running anything, so this changes no data.
    // The statements are dropped again; Cached prepares the ones that are kept.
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

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::filesystem::path& file,
                                                           const PreferenceOpenOptions& options) {
    using Clock = std::chrono::steady_clock;
    // The deadline covers all passes together, so a retry gets only the time that is left: with
    // 10000 ms allowed and 9990 ms used, the next attempt waits at most about 10 ms for each lock.
    const auto deadline = Clock::now() + options.busyWait;
    bool movedAside = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // At least 1 ms is passed, because a busy timeout of zero or less switches SQLite's
        // waiting off.
        Opened o = OpenDatabase(file, static_cast<int>(std::max<std::int64_t>(left.count(), 1)));
        if (o.verdict == Verdict::NotWritable) {
            const std::string first = o.error;
            // The failed first attempt has already closed its connection, so overwriting it loses
            // nothing. If the copy fails too, its verdict is Failed and both reasons go into the
            // exception.
            o = OpenCopy(file);
            if (o.verdict != Verdict::Opened)
                o.error = first + "; " + o.error;
        }
        switch (o.verdict) {
            case Verdict::Opened:
                if (o.readOnly) {
                    Log::Error("Preference store " + file.string() + " can be read but not written (" +
                               o.error + "): the game runs on what it holds, and every save fails");
                }
                // Plain new is used because the constructor is private and std::make_unique could
                // not reach it. The connection now belongs to the store.
                return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(o)));
            case Verdict::Busy:
                if (Clock::now() >= deadline) {
                    throw PreferenceError("the preference store " + file.string() +
                                          " stays locked by another program (" + o.error +
                                          "); it is left as it is");
                }
                // SQLite can answer busy at once without using its timeout, and this pause keeps
                // the loop from spinning in that case. The break leaves only the switch, so the
                // loop tries again.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                break;
            case Verdict::Damaged:
            case Verdict::Foreign:
                // One file is moved aside per call at most. If the new file in its place is
                // rejected as well, opening gives up and does not go on moving files.
                if (movedAside)
                    throw PreferenceError("cannot start a new preference store at " + file.string() + ": " +
                                          o.error);
                MoveAside(file, o.error);
                movedAside = true;
                break;
            case Verdict::NotWritable:
            case Verdict::Failed:
                throw PreferenceError("cannot open the preference store " + file.string() + " (" + o.error +
                                      "); it is left as it is");
        }
    }
}

// Keeps a file that is no store of ours aside untouched, with its log files, under one suffix.
void PreferenceStore::MoveAside(const std::filesystem::path& file, const std::string& why) {
    std::error_code ec;
    const std::string suffix = ".unreadable." + StampForFileName();
    const std::filesystem::path aside = file.string() + suffix;
    // The main file goes first: if that rename fails, the exception leaves before its log files
    // are touched and the set stays together.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        throw PreferenceError("cannot open " + file.string() + " (" + why +
                              ") nor move it aside: " + ec.message());
    }
    // The log files have to leave the old name too, or SQLite would find them beside the new
    // database that is about to be created there.
    for (const char* extra : {"-wal", "-shm"}) {
        const std::filesystem::path side = file.string() + extra;
        std::error_code ignored;
        if (std::filesystem::exists(side, ignored))
            std::filesystem::rename(side, side.string() + suffix, ignored);
    }
    Log::Error("Preference store " + file.string() + " could not be read as a store of ours (" + why +
               "); it is kept untouched as " + aside.string() + " and a new store is started");
}

// No path is set, so Path() is empty, and the log settings are left out because there is no file
// to protect.
PreferenceStore::Opened PreferenceStore::OpenInMemoryDatabase() {
    Opened o;
    int rc = sqlite3_open_v2(":memory:", &o.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(o.db, kSchema, nullptr, nullptr, nullptr);
    std::string error;
    if (rc != SQLITE_OK || !Prepare(o.db, error))
        throw PreferenceError("cannot open an in-memory preference store: " +
                              std::string(o.db ? sqlite3_errmsg(o.db) : "out of memory"));
    o.verdict = Verdict::Opened;
    return o;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(OpenInMemoryDatabase()));
}

// The reason must not be empty, since Kept takes an empty notKept_ as the sign of an ordinary
// store.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenStandIn(std::string reason) {
    auto store = OpenInMemory();
    store->notKept_ = std::move(reason);
    return store;
}

std::filesystem::path PreferenceStore::DefaultPath() {
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is passed over as if it were unset, as the XDG base directory rules
    // ask, and HOME is tried next.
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

// Prepares a statement on its first use and keeps it for the life of the store. After a failure
// the slot is null again, so the next call tries anew; callers must check for null.
sqlite3_stmt* PreferenceStore::Cached(int slot, const char* sql) {
    if (!statements_[slot]) {
        if (sqlite3_prepare_v2(db_, sql, -1, &statements_[slot], nullptr) != SQLITE_OK) {
            Log::Error(std::string("Preference store: cannot prepare a statement: ") + sqlite3_errmsg(db_));
            statements_[slot] = nullptr;
        }
    }
    return statements_[slot];
}

// Steps to the end, since a write outside a transaction commits as its statement finishes: only
// SQLITE_DONE means the change was made. The key serves the log line alone.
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

// The kind decides how value is read, so the pointer must lead to an int, a float or a
// std::string_view to match. A float widens to double without loss, and GetFloat narrows it back
// to the same number.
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
    return Run(stmt, "write", key) && Kept(key);
}

bool PreferenceStore::Kept(std::string_view key) {
    if (notKept_.empty())
        return true;
    Log::Error("Preference store: key \"" + std::string(key) +
               "\" is held for this run only, nothing is kept (" + notKept_ + ")");
    return false;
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

// The kind must match exactly and nothing is converted: a 7 written by SetFloat has kind 2, so
// GetInt gives defaultValue. A missing key and a failed step end the same way; Read tells them
// apart.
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
    // The string is built before reset runs its destructor, which matters because SQLite's text
    // pointer is valid only until the statement is reset.
    return ColumnText(stmt, 1);
}

StoredValue PreferenceStore::Read(std::string_view key) {
    StoredValue out;
    sqlite3_stmt* stmt = Cached(kSelect, kSql[kSelect]);
    if (!stmt) {
        out.state = StoredValue::State::ReadFailed;
        out.detail = sqlite3_errmsg(db_);
        return out;
    }
    ResetOnExit reset{stmt};
    BindKey(stmt, key);
    const int rc = sqlite3_step(stmt);
    // Finishing without a row means there is no such key, and a new StoredValue already says
    // Missing.
    if (rc == SQLITE_DONE)
        return out;
    if (rc != SQLITE_ROW) {
        out.state = StoredValue::State::ReadFailed;
        out.detail = sqlite3_errmsg(db_);
        return out;
    }
    const int kind = sqlite3_column_int(stmt, 0);
    const int type = sqlite3_column_type(stmt, 1);
    // Both the recorded kind and the type SQLite stored must say text; a row where they disagree
    // is reported as OtherKind with both described.
    if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT) {
        out.state = StoredValue::State::Text;
        out.text = ColumnText(stmt, 1);
    } else {
        out.state = StoredValue::State::OtherKind;
        out.detail = KindName(kind, type);
    }
    return out;
}

bool PreferenceStore::CopyValue(std::string_view from, std::string_view to) {
    sqlite3_stmt* stmt = Cached(kCopy, kSql[kCopy]);
    if (!stmt)
        return false;
    ResetOnExit reset{stmt};
    BindKey(stmt, from, 1);
    BindKey(stmt, to, 2);
    if (!Run(stmt, "copy", from))
        return false;
    // A missing source is no error to SQLite: the SELECT finds no row, the statement finishes
    // normally and nothing is written. Only the change count shows it, and it must be read before
    // another write on this connection replaces it.
    if (sqlite3_changes(db_) == 0) {
        Log::Error("Preference store: copy of key \"" + std::string(from) + "\" failed: no such key");
        return false;
    }
    return Kept(to);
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
    // Deleting a key that is not there also finishes normally, so it counts as success.
    return Run(stmt, "delete", key) && Kept(key);
}

bool PreferenceStore::DeleteAll() {
    sqlite3_stmt* stmt = Cached(kDeleteAll, kSql[kDeleteAll]);
    if (!stmt)
        return false;
    ResetOnExit reset{stmt};
    // The star only fills the key's place in the log lines; it is not a pattern.
    return Run(stmt, "delete", "*") && Kept("*");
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

// Not owned; null means that the default store serves.
PreferenceStore* g_installed = nullptr;

PreferenceStore& DefaultStore() {
    static std::unique_ptr<PreferenceStore> store = [] {
        try {
            return PreferenceStore::OpenFile(PreferenceStore::DefaultPath());
        } catch (const PreferenceError& e) {
            Log::Error(std::string("Preferences are kept in memory only, nothing will be saved: ") +
                       e.what());
            return PreferenceStore::OpenStandIn(e.what());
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

// The former store is remembered before the new one replaces it, so scopes can be nested, provided
// they end in reverse order. A remembered null brings the default store back.
ScopedPreferenceStore::ScopedPreferenceStore(PreferenceStore& store) : previous_(g_installed) {
    Preferences::Install(&store);
}

ScopedPreferenceStore::~ScopedPreferenceStore() {
    Preferences::Install(previous_);
}

}  // namespace Runtime
