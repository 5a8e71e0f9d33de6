/*
 * Turns the argument list into a CommandLine in one left-to-right pass, then applies the rules
 * that span several options. The first mistake ends the pass: its message goes into error, while
 * fields set before it keep their values, so a caller has to look at error before using the rest.
 * Numbers go through ToInt, which checks form and range together. CheckAssets is a separate step
 * that reads the disk, and it too reports by text, where an empty string means success.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>

namespace Zanpo::App {
namespace {

// A window larger than this on either side would take gigabytes of pixels.
constexpr int kMaxSide = 8192;

// Succeeds when the whole string is a decimal number from min to max, and leaves out untouched
// otherwise. from_chars stops at the first character that is no digit, so comparing end with the
// string's end is what refuses "12a". An empty string, a leading plus or space, or a number too
// large for int comes back as an error in ec.
bool ToInt(const std::string& s, int& out, int min, int max) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

// The limit of 8192, the default sizes and the scene names are typed into this text, so a change
// to kMaxSide, to the defaults or to Parse has to be repeated here by hand.
const char* CommandLine::Usage() {
    return "usage: zanpo [--headless] [--frames N] [--screenshot FILE.png] [--size WIDTHxHEIGHT]\n"
           "             [--fullscreen] [--software] [--assets DIR] [--scene splash|hub|\n"
           "             table|cards|popups]\n"
           "             [--autoplay --games N]\n"
           "  --headless        no display: offscreen drawing, a virtual clock of 1/60 s, no sound\n"
           "  --frames N        stop after N frames\n"
           "  --screenshot F    write the last frame to the PNG file F\n"
           "  --size WxH        the window's size (1280x720; headless 1920x1080), at most 8192 a side\n"
           "  --fullscreen      start fullscreen (F11 or Alt+Enter switches)\n"
           "  --software        draw with SDL's software renderer\n"
           "  --assets DIR      the assets folder (it must hold the game's assets)\n"
           "  --scene S         the start-up scene, which hands over to the hub (splash, the default),\n"
           "                    the hub (hub), the card table at the grade the money\n"
           "                    allows (table), or the demo scene of the card art (cards) or of a popup\n"
           "                    (popups)\n"
           "  --autoplay        through the start-up (guest, a nickname, no referral, no restore), from\n"
           "                    the hub's play button to the highest grade the money opens, the\n"
           "                    user's seat on auto play from the first turn of every game; prints a line\n"
           "                    scene NAME as each scene has loaded\n"
           "  --games N         with --autoplay: leave the table and quit after N games, printing\n"
           "                    games N wins W losses L draws D money-before B money-after A\n"
           "                    (exit status 3 when the money opens no stake grade before that)\n"
           "keys: Esc back (quits with no popup open), Q quits, F11 fullscreen\n";
}

// Expects the arguments without the program's name, since reading starts at index 0 and a name
// there would be an unknown argument. When an option is repeated, the later value replaces the
// earlier one.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine c;
    // Stores the reason and returns a copy of what was parsed so far, so that "return fail(...)"
    // both reports and stops.
    auto fail = [&](std::string why) {
        c.error = std::move(why);
        return c;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read the
        // value again as an option. It returns false when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--software") {
            c.software = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--frames") {
            // A typed count starts at 0, so the default of -1, which means no limit, cannot be
            // confused with one.
            if (!value(v) || !ToInt(v, c.frames, 0, 100000000)) {
                return fail("--frames needs a whole number of frames, 0 or more");
            }
        } else if (a == "--screenshot") {
            if (!value(c.screenshot) || c.screenshot.empty()) {
                return fail("--screenshot needs a file name");
            }
        } else if (a == "--assets") {
            if (!value(c.assets) || c.assets.empty()) {
                return fail("--assets needs a folder");
            }
        } else if (a == "--scene") {
            if (!value(c.scene) || (c.scene != "splash" && c.scene != "hub" && c.scene != "table" &&
                                    c.scene != "cards" && c.scene != "popups")) {
                return fail("--scene is splash, hub, table, cards or popups");
            }
        } else if (a == "--autoplay") {
            c.autoplay = true;
        } else if (a == "--games") {
            if (!value(v) || !ToInt(v, c.games, 1, 1000000)) {
                return fail("--games needs a whole number of games, 1 or more");
            }
        } else if (a == "--size") {
            // For "1920x1080" x is 4, which splits the value into 1920 and 1080. A missing value
            // is treated like one without an x, and "1920x" fails because ToInt refuses the empty
            // height.
            const std::size_t x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ToInt(v.substr(0, x), c.width, 160, 1000000) ||
                !ToInt(v.substr(x + 1), c.height, 90, 1000000)) {
                return fail("--size is WIDTHxHEIGHT, such as 1920x1080");
            }
            // ToInt above allows up to 1000000 so that a well-formed but too large size, such as
            // 10000x1080, reaches this message instead of the one about the form.
            if (c.width > kMaxSide || c.height > kMaxSide) {
                return fail("--size takes at most " + std::to_string(kMaxSide) +
                            " pixels on either side, got " + v);
            }
            c.sizeGiven = true;
        } else {
            return fail("unknown argument \"" + a + "\"");
        }
    }
    // Tested after the loop because --games may stand before --autoplay. A count above 0 means the
    // option was given, as its smallest accepted value is 1.
    if (c.games > 0 && !c.autoplay) {
        return fail("--games goes with --autoplay");
    }
    if (c.autoplay && c.scene != "splash" && c.scene != "hub" && c.scene != "table") {
        return fail(
            "--autoplay plays from the start-up scene, the hub (--scene hub) or the card table (--scene "
            "table)");
    }
    // Waits until the loop is over because --size may follow --headless. sizeGiven tells a typed
    // 1280x720, which is kept, from the same numbers as defaults.
    if (c.headless && !c.sizeGiven) {
        c.width = 1920;
        c.height = 1080;
    }
    return c;
}

std::string CommandLine::CheckAssets(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overloads make a failed lookup, such as one without permission, count as a
    // missing folder instead of throwing.
    if (!fs::is_directory(folder, ec)) {
        return "the assets folder " + folder + " does not exist";
    }
    // The rules table every scene reads and the card art every scene draws.
    for (const char* part : {"Sdb/Common/GameSetting.json", "Sprites/Cards"}) {
        if (!fs::exists(fs::path(folder) / part, ec)) {
            return "the folder " + folder + " holds no assets of the game (no " + part + ")";
        }
    }
    return {};
}

}  // namespace Zanpo::App
