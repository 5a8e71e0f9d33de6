#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Runtime {

// Opening or creating a store failed.
class PreferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PreferenceOpenOptions {
    // How long opening waits for a store that another connection holds locked before it gives up.
    std::chrono::milliseconds busyWait{10000};
};

// What a key holds, read whatever its kind.
struct StoredValue {
    enum class State {
        Missing,     // no such key
        Text,        // a string: `text`
        OtherKind,   // an int, a float or a value of no kind we write: `detail` names it
        ReadFailed,  // the store could not be read: `detail` is SQLite's message
    };
    State state = State::Missing;
    std::string text;
    std::string detail;
};

// The program's key-value preferences: typed values (int, float, string) by key, kept in one SQLite
// file. Every write is its own transaction and is on disk before the call returns (write-ahead log,
// synchronous FULL), so a crash or a kill at any moment leaves each key with its old or its new value.
// Keys and values go to SQLite only as bound parameters. Main thread only.
class PreferenceStore {
public:
    // Opens the file, creating it and its folder when missing.
    // - A store that another connection holds locked is waited for (options.busyWait), then given up
    //   with PreferenceError: the file is left as it is.
    // - A store that can be read but not written (a read-only file or folder) opens read-only: reads
    //   serve what it holds and every write fails with an error line. In a read-only folder the store
    //   is read from a private copy, so that its log is read too.
    // - Only a file that SQLite reports as no database or as corrupt (its integrity check), or a
    //   database of another program (tables that are not ours), is moved aside untouched to
    //   "<name>.unreadable.<time>" with an error line, and a new store is created in its place.
    // Throws PreferenceError when no store can be opened; the file is then left as it is.
    static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& file,
                                                     const PreferenceOpenOptions& options = {});
    // A store that lives only in memory (tests).
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    // An in-memory store standing in for a file that could not be opened: it holds what is written for
    // the run, and every write also answers false with an error line naming `reason`, since nothing of
    // it is kept.
    static std::unique_ptr<PreferenceStore> OpenStandIn(std::string reason);
    // $XDG_DATA_HOME/zanpo/preferences.sqlite3, or ~/.local/share/zanpo/preferences.sqlite3.
    static std::filesystem::path DefaultPath();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The stored value, or defaultValue when the key is missing or holds another kind of value.
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // The key's value whatever its kind, telling a missing key, a string, another kind and a failed
    // read apart.
    StoredValue Read(std::string_view key);

    // Replaces the key's value (whatever its kind). False, with an error log line naming the key, when
    // the write failed (disk full, file removed, a read-only store) or was not kept (a stand-in): the
    // stored value is then the old one.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    // Copies the value of `from` to `to` exactly as it is stored (its kind and its bytes), replacing what
    // `to` held. False, with an error line, when `from` is missing or the copy failed.
    bool CopyValue(std::string_view from, std::string_view to);

    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every key, in byte order.
    std::vector<std::string> Keys();

    const std::filesystem::path& Path() const { return path_; }  // empty for an in-memory store
    // True for a store opened read-only: every write fails.
    bool IsReadOnly() const { return readOnly_; }

private:
    enum class Kind { Int = 1, Float = 2, String = 3 };
    enum class Content { Fresh, Ours, Foreign, Damaged };
    // What one attempt at opening a file came to.
    enum class Verdict {
        Opened,
        Busy,         // another connection holds the store locked
        Damaged,      // SQLite says no database, or corrupt
        Foreign,      // a database that is not a store of ours
        NotWritable,  // the file exists but cannot be opened for writing where it lies
        Failed,       // anything else; the file is left as it is
    };
    struct Opened;

    explicit PreferenceStore(Opened opened);
    static Opened OpenDatabase(const std::filesystem::path& file, int waitMs);
    static Opened OpenCopy(const std::filesystem::path& file);
    static Opened OpenInMemoryDatabase();
    static int Inspect(sqlite3* db, Content& content, std::string& why);
    static void MoveAside(const std::filesystem::path& file, const std::string& why);
    static bool Prepare(sqlite3* db, std::string& error);

    sqlite3_stmt* Cached(int slot, const char* sql);
    bool Write(std::string_view key, Kind kind, const void* value);
    bool Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
    bool Kept(std::string_view key);

    sqlite3* db_;
    std::filesystem::path path_;
    bool readOnly_ = false;
    std::string notKept_;            // a stand-in's reason; writes are then reported as failed
    std::filesystem::path scratch_;  // the private copy's folder of a store read in a read-only folder
    sqlite3_stmt* statements_[7] = {};
};

// The store behind the engine's preferences. Until one is installed, the first use opens the file at
// PreferenceStore::DefaultPath(); when that fails the error is logged and an in-memory stand-in serves
// (the game runs, the file is left as it is, nothing is kept and every write says so). Main thread only.
class Preferences {
public:
    static PreferenceStore& Store();
    // Puts a store in place of the current one; nullptr goes back to the default file. The caller keeps
    // ownership and keeps the store alive while it is installed.
    static void Install(PreferenceStore* store);
};

// Installs a store for the lifetime of the object (tests).
class ScopedPreferenceStore {
public:
    explicit ScopedPreferenceStore(PreferenceStore& store);
    ~ScopedPreferenceStore();
    ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
    ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

private:
    PreferenceStore* previous_;
};

}  // namespace Runtime
