#pragma once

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

// The program's key-value preferences: typed values (int, float, string) by key, kept in one SQLite
// file. Every write is its own transaction and is on disk before the call returns (write-ahead log,
// synchronous FULL), so a crash or a kill at any moment leaves each key with its old or its new value.
// Keys and values go to SQLite only as bound parameters. Main thread only.
class PreferenceStore {
public:
    // Opens the file, creating it and its folder when missing. A file that is not a store (damaged,
    // or something else at that path) is moved aside to "<name>.unreadable.<time>" with an error log
    // line, and a new store is created in its place. Throws PreferenceError when no store can be made.
    static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& file);
    // A store that lives only in memory (tests, or a fallback when no file can be written).
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    // $XDG_DATA_HOME/zanpo/preferences.sqlite3, or ~/.local/share/zanpo/preferences.sqlite3.
    static std::filesystem::path DefaultPath();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The stored value, or defaultValue when the key is missing or holds another kind of value.
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Replaces the key's value (whatever its kind). False, with an error log line naming the key, when
    // the write failed (disk full, file removed): the stored value is then the old one.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every key, in byte order.
    std::vector<std::string> Keys();

    const std::filesystem::path& Path() const { return path_; }  // empty for an in-memory store

private:
    enum class Kind { Int = 1, Float = 2, String = 3 };
    class Statement;

    PreferenceStore(sqlite3* db, std::filesystem::path path);
    static sqlite3* OpenDatabase(const std::filesystem::path& file, bool inMemory, std::string& error);
    static bool Prepare(sqlite3* db, std::string& error);

    sqlite3_stmt* Cached(int slot, const char* sql);
    bool Write(std::string_view key, Kind kind, const void* value);
    bool Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key);

    sqlite3* db_;
    std::filesystem::path path_;
    sqlite3_stmt* statements_[6] = {};
};

// The store behind the engine's preferences. Until one is installed, the first use opens the file at
// PreferenceStore::DefaultPath(); when that fails the error is logged and an in-memory store serves
// (the game runs, nothing is kept). Main thread only.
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
