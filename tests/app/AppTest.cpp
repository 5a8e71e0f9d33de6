// The program's command line, and the program itself run headless as ./run --headless does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SaveFailureToast.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdl/PixelImage.h"
#include "foundation/save/GameDataManager2.h"
#include "playerdata/GameData.h"
#include "playerdata/UserData.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Zanpo::App::CommandLine;

// Parse reports a refusal in the error field instead of ending the process, so good and bad
// command lines can be tried in a row here. The exit codes that follow from them are checked
// through the real program in AppTest.
TEST(CommandLineTest, ReadsTheOptionsAndRefusesWhatItDoesNotKnow) {
    const CommandLine c = CommandLine::Parse({"--headless", "--frames", "12", "--screenshot", "out.png"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.frames, 12);
    EXPECT_EQ(c.screenshot, "out.png");
    EXPECT_EQ(c.width, 1920);  // headless draws the whole design
    EXPECT_EQ(c.height, 1080);
    const CommandLine sized = CommandLine::Parse({"--size", "1024x768", "--scene", "popups", "--software"});
    EXPECT_EQ(sized.width, 1024);
    EXPECT_EQ(sized.height, 768);
    EXPECT_EQ(sized.scene, "popups");
    EXPECT_TRUE(sized.software);
    // Without --frames the count is -1, a value that the same option refuses when it is typed, as
    // the first wrong row below shows.
    EXPECT_EQ(CommandLine::Parse({}).frames, -1);
    EXPECT_EQ(CommandLine::Parse({}).scene, "splash") << "the program starts in the start-up scene";
    // The limit of 8192 is inclusive for both sides; the rows below go one past it on each side in
    // turn.
    const CommandLine largest = CommandLine::Parse({"--size", "8192x8192"});
    EXPECT_TRUE(largest.error.empty()) << largest.error;
    EXPECT_EQ(largest.width, 8192);

    // Rows have a fixed width of three, and an empty string marks an unused place. A row such as
    // "--frames" followed by empty strings therefore tests an option whose value is missing, not
    // one with an empty value.
    const char* wrong[][3] = {{"--frames", "-1", ""},         {"--frames", "ten", ""},
                              {"--frames", "", ""},           {"--size", "1024", ""},
                              {"--size", "0x0", ""},          {"--scene", "lobby", ""},
                              {"--screenshot", "", ""},       {"--bogus", "", ""},
                              {"--games", "3", ""},           {"--autoplay", "--games", "0"},
                              {"--autoplay", "--games", "x"}, {"--autoplay", "--games", ""},
                              {"--size", "16384x16384", ""},  {"--size", "8193x720", ""},
                              {"--size", "1280x8193", ""}};
    for (const auto& args : wrong) {
        std::vector<std::string> v;
        for (const char* a : args) {
            // Drops the unused places: the row "--autoplay", "--games", "" reaches Parse as two
            // arguments, ending right after --games.
            if (*a != '\0') {
                v.emplace_back(a);
            }
        }
        EXPECT_FALSE(CommandLine::Parse(v).error.empty()) << args[0] << " " << args[1];
    }
}

// Runs the program without a display, its save in a folder of the test's own; its standard output goes to
// `out` and its error output to `errors` when given.
int RunApp(const std::string& args, const std::filesystem::path& out = {},
           const std::filesystem::path& errors = {}) {
    // Static, so every run in this test process shares one save folder. The autoplay test needs
    // this to find its first run's money again, and a test that expects a new save relies on no
    // earlier run in the process having moved the money.
    static const ZanpoTest::TempFolder data;
    // A single ">" empties the file first, so a file used for several runs holds only the last
    // one's output. Paths and arguments enter the shell line unquoted and must hold no spaces or
    // shell characters.
    const std::string sink = out.empty() ? std::string(" >/dev/null") : " >" + out.string();
    const std::string errorSink = errors.empty() ? std::string(" 2>/dev/null") : " 2>" + errors.string();
    const std::string command = "env -u DISPLAY XDG_DATA_HOME=" + data.Path().string() + " " + ZANPO_APP +
                                " " + args + sink + errorSink;
    const int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code itself. Anything but a normal exit gives
    // -1, which no test expects, so it cannot pass for one of the program's own codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string LastLine(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.string().c_str(), "r");
    if (f == nullptr)
        return {};
    std::string all;
    char buffer[512];
    // A line longer than the buffer arrives in several pieces; appending them puts it together
    // again.
    while (std::fgets(buffer, sizeof buffer, f) != nullptr)
        all += buffer;
    std::fclose(f);
    // Line feeds at the end go first, or the search below would find the last of them and return
    // an empty string. "a\nb\n" is cut to "a\nb" and gives "b"; a text of one line is returned
    // whole.
    while (!all.empty() && all.back() == '\n')
        all.pop_back();
    const std::size_t cut = all.rfind('\n');
    return cut == std::string::npos ? all : all.substr(cut + 1);
}

TEST(AppTest, RunsHeadlessWithoutADisplayAndSavesTheLastFrame) {
    ZanpoTest::TempFolder dir;
    const std::filesystem::path shot = dir / "frame.png";
    ASSERT_EQ(RunApp("--headless --scene cards --frames 5 --screenshot " + shot.string()), 0);
    const Runtime::Sdl::PixelImage image = Runtime::Sdl::PixelImage::LoadPng(shot.string());
    // An assertion rather than an expectation, because the pixel reads below need a decoded image.
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.width, 1920);
    EXPECT_EQ(image.height, 1080);
    // The table's green at the top left, the cream of the first card further in.
    EXPECT_EQ(image.At(5, 5)[1], 92);
    const std::uint8_t* card = image.At(100, 300);
    EXPECT_GT(card[0], 200);
}

// The lines of a file, without their ends.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(file.string().c_str(), "r");
    if (f == nullptr)
        return lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, f) != nullptr) {
        std::string line = buffer;
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    std::fclose(f);
    return lines;
}

TEST(AppTest, AutoplayGoesFromTheStartUpToTheHubToTheTableAndBackAndPrintsWhatTheGamesMoved) {
    ZanpoTest::TempFolder dir;
    const std::filesystem::path out = dir / "out.txt";
    ASSERT_EQ(RunApp("--headless --autoplay --games 2", out), 0);
    const std::vector<std::string> lines = Lines(out);
    // Four scene changes and the tally line; the test stops here on any other count, before the
    // lines are indexed.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "scene SplashScene") << "the program starts at the start-up scene";
    EXPECT_EQ(lines[1], "scene VelkScene") << "the start-up hands over to the hub";
    EXPECT_EQ(lines[2], "scene ZanpoScene") << "the play button and the stake list lead to the table";
    EXPECT_EQ(lines[3], "scene VelkScene") << "leaving the table goes back to the hub";
    const std::string line = LastLine(out);
    int games = -1, wins = -1, losses = -1, draws = -1;
    long long before = -1, after = -1;
    // sscanf returns how many values it stored, so 6 means that the whole tally line had the
    // expected form.
    ASSERT_EQ(
        std::sscanf(line.c_str(), "games %d wins %d losses %d draws %d money-before %lld money-after %lld",
                    &games, &wins, &losses, &draws, &before, &after),
        6)
        << line;
    EXPECT_EQ(games, 2);
    EXPECT_EQ(wins + losses + draws, 2);
    EXPECT_EQ(before, 300000) << "a new save starts with 30만";
    // The money must differ after two wins, two losses, or one decided game and one draw. One win
    // and one loss may cancel out, and two draws decide nothing, so those outcomes are not
    // checked.
    if (wins == 2 || losses == 2 || wins + losses == 1) {
        EXPECT_NE(after, before) << "decided games that do not cancel out move the money";
    }
    // The save is kept: the next run starts from where this one ended.
    ASSERT_EQ(RunApp("--headless --autoplay --games 1", out), 0);
    long long before2 = -1;
    // The starred fields are read but neither stored nor counted, which leaves one stored value,
    // the money at the start.
    ASSERT_EQ(std::sscanf(LastLine(out).c_str(), "games %*d wins %*d losses %*d draws %*d money-before %lld",
                          &before2),
              1);
    EXPECT_EQ(before2, after);
}

TEST(AppTest, WrongArgumentsEndWithAnErrorAndAnUnwritableScreenshotFails) {
    // Status 2 stands for arguments the program refuses, here --games without --autoplay; 1 stands
    // for accepted arguments whose work then fails, as with the screenshot below.
    EXPECT_EQ(RunApp("--games 2"), 2);
    EXPECT_EQ(RunApp("--autoplay --games 0"), 2);
    EXPECT_EQ(RunApp("--frames"), 2);
    EXPECT_EQ(RunApp("--help"), 0);
    // A folder that cannot be made: its parent is a file.
    ZanpoTest::TempFolder dir;
    const std::filesystem::path blocker = dir / "blocker";
    std::fclose(std::fopen(blocker.string().c_str(), "w"));
    EXPECT_EQ(RunApp("--headless --frames 1 --screenshot " + (blocker / "frame.png").string()), 1);
}

// A file that cannot be opened reads as an empty text, so the caller's search for a message fails
// with an ordinary test failure.
std::string ReadText(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.string().c_str(), "r");
    std::string all;
    if (f == nullptr)
        return all;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, f) != nullptr)
        all += buffer;
    std::fclose(f);
    return all;
}

TEST(AppTest, FailuresEndWithAClearErrorAndNeverWithSuccess) {
    ZanpoTest::TempFolder dir;
    const std::filesystem::path missing = dir / "missing";
    const std::filesystem::path empty = dir / "empty";
    std::filesystem::create_directories(empty);
    // One run each: the arguments, the exit status expected, and a piece of text that must appear
    // in the error output.
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    std::vector<Case> cases = {
        {"--headless --scene cards --frames 1 --screenshot " + (missing / "frame.png").string(), 1,
         "does not exist"},
        {"--headless --scene cards --frames 1 --assets " + missing.string(), 2, "does not exist"},
        {"--headless --scene cards --frames 1 --assets " + empty.string(), 2, "holds no assets of the game"},
        {"--headless --frames 1 --size 16384x16384", 2, "at most 8192"},
        {"--headless --frames 1 --size 1280x8193", 2, "at most 8192"},
    };
    // The device exists on Linux; elsewhere the case is left out. It can be opened but refuses the
    // data, so it covers a failure during writing, unlike the missing folder above.
    if (std::filesystem::exists("/dev/full")) {  // every write to it fails: the disk is full
        cases.push_back({"--headless --scene cards --frames 1 --screenshot /dev/full", 1, "No space left"});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Lies directly in the test's folder, not in `missing`, so that the shell's redirection
        // does not depend on the folder whose absence is checked at the end.
        const std::filesystem::path errors = dir / "errors.txt";
        EXPECT_EQ(RunApp(c.args, {}, errors), c.status);
        const std::string said = ReadText(errors);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a folder was made for the screenshot";
}

TEST(SaveFailureToastTest, EveryFailedSaveShowsAToastOnceATableIsUp) {
    using DEZoveDaz::Data::GameDataManager2;
    Runtime::Harness h;
    // The scene only registers how to make PopupCanvas; the canvas appears when the scene is
    // loaded, which lets the test fail a save while there is nowhere to show a toast.
    h.world().Scenes().Register(
        "Table", [&h] { h.world().CreateUiObject("PopupCanvas").AddComponent<Runtime::Canvas>(); });
    auto standIn = Runtime::PreferenceStore::OpenStandIn("the store stays locked");
    Runtime::ScopedPreferenceStore useStandIn(*standIn);
    ZanpoTest::LogCapture quiet;
    GameDataManager2::ResetForTesting();
    // Installed before PreInit so that the failure of the very first write-back is already
    // noticed.
    Zanpo::App::SaveFailureToast& notice = Zanpo::App::SaveFailureToast::Install(h.world());
    // The start's write-back fails before any scene is up: the toast shows once the table is.
    GameDataManager2::PreInit(std::make_shared<Data::UserData>(), std::make_shared<Data::GameData>());
    // Frames pass with the failure pending and no canvas; the toast must wait without creating
    // one.
    h.Step(2);
    EXPECT_EQ(h.Find("PopupCanvas"), nullptr);
    h.LoadScene("Table");
    h.Step(2);
    Velk::Popup::PopupToast* toast = h.FindComponent<Velk::Popup::PopupToast>("PopupCanvas/SaveFailedToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(notice.Toast(), toast);
    EXPECT_TRUE(toast->IsShowing());
    ASSERT_NE(toast->toastText.Get(), nullptr);
    EXPECT_EQ(toast->toastText->text(), Zanpo::App::SaveFailureToast::kText);
    // Four seconds on the harness's clock outlast the toast, so the next check can tell a new
    // showing from the old one.
    h.StepSeconds(4.0);
    EXPECT_FALSE(toast->IsShowing());
    // The next failed save shows it again; a save that reaches its store does not.
    GameDataManager2::SaveData<Data::UserData>(false);
    h.Step(2);
    EXPECT_TRUE(toast->IsShowing());
    h.StepSeconds(4.0);
    auto kept = Runtime::PreferenceStore::OpenInMemory();
    // Takes over from the failing store for the save below. Declared later than useStandIn, it is
    // destroyed first, so the two scopes unwind in the right order.
    Runtime::ScopedPreferenceStore useKept(*kept);
    GameDataManager2::SaveData<Data::UserData>(false);
    h.Step(2);
    EXPECT_FALSE(toast->IsShowing());
    // The save manager's state is static; resetting it keeps this test's records from reaching the
    // next test in the process.
    GameDataManager2::ResetForTesting();
}

}  // namespace
