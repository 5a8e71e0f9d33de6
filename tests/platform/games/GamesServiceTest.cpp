// The games service's stand-ins: the local one signs the desktop's user in with an id kept in a file,
// the fake answers as scripted. Sign-in answers through the status event a few frames later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "platform/games/FakeGamesService.h"
#include "platform/games/LocalGamesService.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Platform;

// The status events of a service while it is alive.
struct Statuses {
    // One line for each event, such as "SignedIn" or "Canceled (reason)", with "none" when the
    // event carries no status.
    std::vector<std::string> lines;
    IGamesService* watched = nullptr;
    int handler = 0;
    // Keeps the service and the handler's id for the destructor. There is room for one pair only,
    // so watch one service with each object.
    void Watch(IGamesService& games) {
        watched = &games;
        handler = games.AuthStatusChanged().Add(
            [this](std::optional<AuthStatus> s, std::optional<std::string> error) {
                lines.push_back(std::string(s ? AuthStatusName(*s) : "none") +
                                (error ? " (" + *error + ")" : ""));
            });
    }
    // The handler holds this object's address, so it must be removed before the object goes. The
    // service therefore has to outlive it, as it does in SignIn, where this object is a local.
    ~Statuses() {
        if (watched != nullptr) {
            watched->AuthStatusChanged().Remove(handler);
        }
    }
};

struct LocalGamesTest : ::testing::Test {
    Runtime::Harness h;
    ZanpoTest::TempFolder folder;
    ZanpoTest::LogCapture log;
    // Built from the folder, so it has to be declared after it. Nothing creates the file until a
    // sign-in or a test does.
    fs::path file = folder / "games-service.json";

    // Watches the service for one sign-in only, checks that nothing answers inside the call, then
    // steps up to 10 frames until an event arrives. Each call returns just the lines of its own
    // sign-in.
    std::vector<std::string> SignIn(IGamesService& games) {
        Statuses s;
        s.Watch(games);
        games.Authenticate();
        EXPECT_TRUE(s.lines.empty()) << "answered inside the call";
        EXPECT_TRUE(h.StepUntil([&] { return !s.lines.empty(); }, 10));
        return s.lines;
    }
};

TEST_F(LocalGamesTest, SigningInKeepsOnePlayerIdForTheDesktopUser) {
    LocalGamesService first({file, true, "잔포왕", 2});
    EXPECT_FALSE(first.IsAuthenticated());
    EXPECT_EQ(first.PlayerId(), "");
    EXPECT_EQ(SignIn(first), std::vector<std::string>{"SignedIn"});
    EXPECT_TRUE(first.IsAuthenticated());
    EXPECT_EQ(first.DisplayName(), "잔포왕");
    const std::string id = first.PlayerId();
    // The prefix "local-" has 6 characters and 16 more follow, 22 in all.
    ASSERT_EQ(id.size(), 22u);
    EXPECT_EQ(id.rfind("local-", 0), 0u);
    // Signing in again still raises the event, so a caller that waits for the answer is not left
    // hanging.
    EXPECT_EQ(SignIn(first), std::vector<std::string>{"SignedIn"}) << "signed in already";

    // A second service on the same file stands for the next start of the program. The empty
    // display name makes it find a name of its own, which is not empty.
    LocalGamesService again({file, true, "", 2});
    SignIn(again);
    EXPECT_EQ(again.PlayerId(), id) << "the id is kept in the file";
    EXPECT_FALSE(again.DisplayName().empty());
    EXPECT_TRUE(again.IsAvailable());
}

TEST_F(LocalGamesTest, SignInTurnedOffOrAnUnreadableIdFileFailsAndLeavesTheFileAlone) {
    LocalGamesService off({file, false, "", 2});
    EXPECT_EQ(SignIn(off), std::vector<std::string>{"Canceled (sign-in is turned off in the settings)"});
    EXPECT_FALSE(off.IsAuthenticated());
    // A sign-in that is turned off must not create an id as a side effect.
    EXPECT_FALSE(fs::exists(file));

    // Three ways to hold no usable id: text that is not JSON, an id of the wrong form, and a
    // number in place of a text.
    for (const std::string text : {"not json", "{\"playerId\": \"local-XYZ\"}", "{\"playerId\": 5}"}) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // the disk before the service reads it.
        std::ofstream(file, std::ios::trunc) << text;
        // Cleared for each text, since the count below expects exactly one line from this round.
        log.Clear();
        LocalGamesService games({file, true, "", 2});
        EXPECT_EQ(SignIn(games), std::vector<std::string>{"Failed (the player id cannot be kept)"}) << text;
        EXPECT_FALSE(games.IsAuthenticated());
        EXPECT_EQ(games.PlayerId(), "");
        EXPECT_EQ(log.Count("holds no player id; it is left as it is", false), 1) << text << log.Joined();
        std::ifstream in(file);
        // The file must keep its exact text. Writing a new id over it would lose the old one,
        // which might still be recovered by hand.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
}

TEST(FakeGamesServiceTest, SignInFollowsItsScriptAndThePlayerIdMayComeLater) {
    Runtime::Harness h;
    FakeGamesService games;
    Statuses s;
    s.Watch(games);
    games.SetPlayer("g-1", "Player One");
    // The scripts are used one for each Authenticate, in order: a failure after two frames, a
    // sign-in whose player id follows three frames later, and one that gives no answer at all.
    games.Script({AuthStatus::Failed, std::string("no network"), 2, false, 0});
    games.Script({AuthStatus::SignedIn, std::nullopt, 2, false, 3});
    games.Script({AuthStatus::SignedIn, std::nullopt, 2, true, 0});
    games.Authenticate();
    h.Step(2);
    EXPECT_EQ(s.lines, std::vector<std::string>{"Failed (no network)"});
    EXPECT_FALSE(games.IsAuthenticated());
    games.Authenticate();
    h.Step(2);
    EXPECT_TRUE(games.IsAuthenticated());
    // Being signed in does not imply a player id, so code that needs the id has to cope with an
    // empty one for a while.
    EXPECT_EQ(games.PlayerId(), "") << "the id is not known yet";
    h.Step(3);
    EXPECT_EQ(games.PlayerId(), "g-1");
    EXPECT_EQ(games.DisplayName(), "Player One");
    games.Authenticate();  // silent
    h.Step(5);
    // The silent third call adds no line but is counted as a call below.
    EXPECT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(games.AuthenticateCalls(), 3);
    games.SetAuthenticated(false);
    // Signing out hides the id again, although it was known before.
    EXPECT_EQ(games.PlayerId(), "");
}

}  // namespace
