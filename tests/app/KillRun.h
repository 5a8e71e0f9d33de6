#pragma once

// Starts the program on auto play again and again on one data folder and kills it with SIGKILL at a
// random moment. While it runs, the save is watched from a connection of the test's own, so that every
// record the program saved is seen. After every kill the save must hold a whole record: the last one seen
// saved or one saved after it, never a torn one, never an older one, never one moved or kept aside. Runs
// played to their end now and then (one game) check through the program's last line that the next start
// reads the save whole: its money-before is the saved money, its money-after the money saved at the end.

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/save/FastJson.h"
#include "playerdata/UserData.h"
#include "support/TempFolder.h"

namespace AppKill {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The user's record as far as a game changes it.
struct Record {
    int wins = 0;
    int losses = 0;
    std::string money;

    int Games() const { return wins + losses; }
    bool operator==(const Record&) const = default;
    std::string Text() const {
        return "wins " + std::to_string(wins) + " losses " + std::to_string(losses) + " money " + money;
    }
};

inline void PrintTo(const Record& r, std::ostream* os) {
    *os << r.Text();
}

// The record of a saved UserData text; `problem` says why there is none.
inline std::optional<Record> Parse(const std::string& text, std::string& problem) {
    try {
        const auto u = DEZoveDaz::Data::FastJson::Deserialize<Data::UserData>(text);
        if (u.gameMoney && u.winLose)
            return Record{u.winLose->winCount, u.winLose->loseCount, u.gameMoney->ToDecimalString()};
        problem = "UserData lacks its money or its record: " + text;
    } catch (const DEZoveDaz::Data::FastJsonError& e) {
        problem = std::string("a torn UserData: ") + e.what();
    }
    return std::nullopt;
}

// A connection of the test's own to a store file. It never writes, and closing it leaves the log as it is.
class Connection {
public:
    explicit Connection(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
            return;
        }
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db_, 2000);
        Query("PRAGMA query_only = ON", [](sqlite3_stmt*) {});
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& Error() const { return error_; }

    // Runs the statement, handing every row to onRow; false with Error() when it fails.
    template <class OnRow>
    bool Query(const char* sql, OnRow onRow) {
        if (!error_.empty())
            return false;
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                onRow(stmt);
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            error_ = std::string(sql) + ": " + sqlite3_errmsg(db_);
            return false;
        }
        return true;
    }

    // The saved UserData; none while there is none (a store not made yet, no such key).
    std::optional<Record> UserData(std::string& problem) {
        std::optional<std::string> text;
        bool text_kind = false;
        if (!Query("SELECT kind, value FROM preferences WHERE key = 'UserData'", [&](sqlite3_stmt* row) {
                text_kind = sqlite3_column_int(row, 0) == 3 && sqlite3_column_type(row, 1) == SQLITE_TEXT;
                const auto* bytes = sqlite3_column_text(row, 1);
                text = std::string(bytes ? reinterpret_cast<const char*>(bytes) : "");
            })) {
            if (error_.find("no such table") == std::string::npos)
                problem = error_;
            error_.clear();
            return std::nullopt;
        }
        if (!text)
            return std::nullopt;
        if (!text_kind) {
            problem = "UserData is not stored as a text";
            return std::nullopt;
        }
        return Parse(*text, problem);
    }

    // A game was left at the table: the saved GameData holds its simulated result, which the hub's next
    // start settles.
    bool GameLeftAtTheTable() {
        bool left = false;
        Query("SELECT value FROM preferences WHERE key = 'GameData'", [&](sqlite3_stmt* row) {
            const auto* bytes = sqlite3_column_text(row, 0);
            const std::string text = bytes ? reinterpret_cast<const char*>(bytes) : "";
            left = text.find("\"simulatedResultData\":{") != std::string::npos;
        });
        error_.clear();
        return left;
    }

private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

// What the next start finds, read from a copy of the store's files (the database and its log, not the
// log's index, which a start rebuilds), so that the check changes nothing the next start sees. None when
// no record was saved yet; `problem` says what is wrong otherwise.
inline std::optional<Record> StoredRecord(const fs::path& dataHome, std::string& problem) {
    const fs::path folder = dataHome / "zanpo";
    const fs::path file = folder / "preferences.sqlite3";
    if (!fs::exists(file))
        return std::nullopt;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".unreadable.") != std::string::npos)
            problem = "the store was moved aside: " + entry.path().filename().string();
    }
    ZanpoTest::TempFolder copy;
    fs::copy_file(file, copy / file.filename());
    if (fs::exists(file.string() + "-wal"))
        fs::copy_file(file.string() + "-wal", copy / (file.filename().string() + "-wal"));
    Connection db(copy / file.filename());
    std::string check;
    db.Query("PRAGMA quick_check",
             [&](sqlite3_stmt* row) { check += reinterpret_cast<const char*>(sqlite3_column_text(row, 0)); });
    if (!db.Error().empty() || check != "ok") {
        problem = "the store is damaged: " + db.Error() + check;
        return std::nullopt;
    }
    db.Query("SELECT key FROM preferences WHERE key LIKE '%.unreadable.%'", [&](sqlite3_stmt* row) {
        problem = std::string("a record was kept aside: ") +
                  reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    });
    return db.UserData(problem);
}

// Starts the program on auto play of `games` games, its save in dataHome, its standard output into `out`.
inline pid_t Start(const fs::path& dataHome, const fs::path& out, const char* games) {
    const pid_t child = fork();
    if (child == 0) {
        const int stdoutFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(stdoutFile, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        unsetenv("DISPLAY");
        execl(ZANPO_APP, ZANPO_APP, "--headless", "--autoplay", "--games", games,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// The program's last line: "games N wins W losses L draws D money-before B money-after A".
struct Summary {
    int games = -1, wins = -1, losses = -1, draws = -1;
    std::string before, after;
};

inline std::optional<Summary> ReadSummary(const fs::path& out) {
    std::ifstream in(out);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty())
            last = line;
    }
    std::istringstream words(last);
    Summary s;
    std::string g, w, l, d, b, a;
    if (words >> g >> s.games >> w >> s.wins >> l >> s.losses >> d >> s.draws >> b >> s.before >> a >>
            s.after &&
        g == "games" && w == "wins" && l == "losses" && d == "draws" && b == "money-before" &&
        a == "money-after")
        return s;
    return std::nullopt;
}

// The file's size and change time, to see the program's first write of a run.
inline std::pair<off_t, std::int64_t> Stamp(const fs::path& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0)
        return {-1, 0};
    return {st.st_size, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Plays one game to its end on the save; checks its last line against the save before and after. The
// time it took. `broke` is set when the money opened no stake grade any more (exit status 3, no game).
inline double PlayOneGame(const fs::path& dataHome, std::optional<Record>& stored, bool* broke = nullptr) {
    const fs::path out = dataHome / "out.txt";
    bool left = false;
    if (fs::exists(dataHome / "zanpo" / "preferences.sqlite3")) {
        ZanpoTest::TempFolder copy;
        const fs::path file = dataHome / "zanpo" / "preferences.sqlite3";
        fs::copy_file(file, copy / file.filename());
        if (fs::exists(file.string() + "-wal"))
            fs::copy_file(file.string() + "-wal", copy / (file.filename().string() + "-wal"));
        left = Connection(copy / file.filename()).GameLeftAtTheTable();
    }
    const auto started = Clock::now();
    const pid_t child = Start(dataHome, out, "1");
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const std::optional<Summary> s = ReadSummary(out);
    if (broke != nullptr && WIFEXITED(status) && WEXITSTATUS(status) == 3 && s && s->games == 0 &&
        s->after == "0") {
        *broke = true;
        return seconds;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    if (!s) {
        ADD_FAILURE() << "no last line";
        return seconds;
    }
    EXPECT_EQ(s->games, 1);
    // The start read the save whole: a new player starts with the first bankroll.
    EXPECT_EQ(s->before, stored ? stored->money : std::string("300000"));
    std::string problem;
    const std::optional<Record> after = StoredRecord(dataHome, problem);
    EXPECT_EQ(problem, "");
    if (!after) {
        ADD_FAILURE() << "no record saved after a whole game";
        return seconds;
    }
    EXPECT_EQ(after->money, s->after);
    const Record before = stored.value_or(Record{0, 0, "300000"});
    // A game left at the table by a kill is settled at the hub's start, before the counted game.
    const int settled = after->Games() - before.Games() - s->wins - s->losses;
    EXPECT_TRUE(settled == 0 || (left && settled == 1))
        << before.Text() << " then " << s->wins << " wins " << s->losses << " losses gave " << after->Text();
    EXPECT_GE(after->wins, before.wins + s->wins);
    EXPECT_GE(after->losses, before.losses + s->losses);
    stored = after;
    return seconds;
}

inline void RunKills(int kills, unsigned seed) {
    ZanpoTest::TempFolder data;
    const fs::path file = data / "zanpo" / "preferences.sqlite3";
    const fs::path log = file.string() + "-wal";
    std::mt19937 random(seed);
    std::optional<Record> stored;  // what the save holds now
    // A whole game first: the new player's save, and the time of a run of one game.
    const double oneGame = PlayOneGame(data.Path(), stored);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_TRUE(stored.has_value());
    // Kills fall from the start to the second game's end.
    std::uniform_real_distribution<double> moment(0.0, 2.5 * oneGame);
    int afterASettledGame = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const auto stampBefore = Stamp(log);
        const double seconds = moment(random);
        const auto killAt = Clock::now() + std::chrono::duration<double>(seconds);
        const pid_t child = Start(data.Path(), data / "out.txt", "50");
        ASSERT_GT(child, 0);
        // Every record the run saved, in order, from the one it started on. The test's connection opens
        // only after the program's first write, so that the program's start finds the store as a killed
        // run left it.
        std::vector<Record> seen{*stored};
        std::unique_ptr<Connection> watch;
        while (Clock::now() < killAt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!watch && Stamp(log) != stampBefore && Stamp(log).first > 0)
                watch = std::make_unique<Connection>(file);
            if (!watch)
                continue;
            std::string problem;
            const std::optional<Record> now = watch->UserData(problem);
            ASSERT_EQ(problem, "");
            if (!now || *now == seen.back())
                continue;
            // A game settled, or a first-turn bonus was paid; the save never goes back.
            const int more = now->Games() - seen.back().Games();
            EXPECT_TRUE(more == 0 || more == 1)
                << "the save went from " << seen.back().Text() << " to " << now->Text();
            seen.push_back(*now);
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        watch.reset();
        if (seen.back().Games() > seen.front().Games())
            ++afterASettledGame;

        std::string problem;
        const std::optional<Record> after = StoredRecord(data.Path(), problem);
        ASSERT_EQ(problem, "") << "killed after " << seconds << " s";
        // The last record seen saved, or one saved after it; never one saved before it.
        ASSERT_TRUE(after.has_value()) << "the save is gone";
        const Record& last = seen.back();
        const bool older = *after != last && std::find(seen.begin(), seen.end(), *after) != seen.end();
        const int more = after->Games() - last.Games();
        EXPECT_TRUE(!older && (more == 0 || more == 1))
            << "killed after " << seconds << " s: the save holds " << after->Text()
            << ", the last record seen saved was " << last.Text();
        stored = after;
        if (::testing::Test::HasFailure())
            return;
        if (k % 5 == 4) {
            bool broke = false;
            PlayOneGame(data.Path(), stored, &broke);
            if (broke) {
                // The games lost the money and the day's refills: no further game can be played on
                // this save, so the kills end here.
                std::printf("the money ran out after %d kills\n", k + 1);
                EXPECT_GT(afterASettledGame, 0);
                return;
            }
        }
    }
    // Kills fell after settled games too, not only into the start.
    EXPECT_GT(afterASettledGame, kills / 10);
}

}  // namespace AppKill
