/*
 * Builds the addresses the promotion downloads use and holds small helpers for the views. The
 * addresses start from a storage folder chosen by the system language, which comes from a JSON
 * settings file read on first use and then kept in file-wide state. That state can be replaced for
 * good or for the length of a scope. The remaining helpers load and size sprites, read color codes
 * and open an app's page.
 */
#include "services/crosspromotion/NewCrossPromotionUtil.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/Log.h"
#include "base/TextUtil.h"
#include "base/WallClock.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "platform/web/AppInfo.h"
#include "platform/web/Url.h"
#include "platform/web/WebPage.h"

namespace NewCrossPromotion::Util {

using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::TextUtil::HexDigitValue;

namespace {

std::optional<CrossPromotionStorage> g_storage;
// Remembers that the settings file was tried, so a missing or faulty file is reported once and not
// again on every address built.
bool g_loaded = false;

// An unset variable and an empty one look the same to the callers.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

}  // namespace

// The first usable source wins: the variable naming the file itself, then the configuration
// folder, then the home folder. A relative XDG_CONFIG_HOME is passed over. An empty path means
// that none of them is set.
std::filesystem::path CrossPromotionStorage::SettingsPath() {
    if (const std::string p = Env("ZANPO_CROSSPROMOTION_SETTINGS"); !p.empty()) {
        return p;
    }
    if (const std::string xdg = Env("XDG_CONFIG_HOME"); !xdg.empty() && xdg.front() == '/') {
        return std::filesystem::path(xdg) / "zanpo" / "crosspromotion.json";
    }
    if (const std::string home = Env("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".config" / "zanpo" / "crosspromotion.json";
    }
    return {};
}

std::optional<CrossPromotionStorage> CrossPromotionStorage::Load(const std::filesystem::path& file,
                                                                 std::string* error) {
    auto fail = [&](std::string why) -> std::optional<CrossPromotionStorage> {
        if (error != nullptr) {
            *error = file.string() + ": " + why;
        }
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fail("cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value and
    // is reported like the other errors.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return fail("is not a JSON object");
    }
    // Unknown keys reject the whole file, so a misspelt name is reported instead of being silently
    // without effect.
    for (const auto& [key, value] : root.items()) {
        if (key != "storage") {
            return fail("unknown key \"" + key + "\"");
        }
    }
    const auto storage = root.find("storage");
    if (storage == root.end() || !storage->is_object()) {
        return fail("has no \"storage\" object");
    }
    CrossPromotionStorage out;
    for (const auto& [key, value] : storage->items()) {
        // A group the file does not name stays empty, which GetCurRegionBaseURL takes as a reason
        // to use the "default" one.
        std::string* slot = key == "korean"     ? &out.korean
                            : key == "japanese" ? &out.japanese
                            : key == "chinese"  ? &out.chinese
                            : key == "default"  ? &out.other
                                                : nullptr;
        if (slot == nullptr) {
            return fail("unknown storage group \"" + key + "\" (korean, japanese, chinese, default)");
        }
        if (!value.is_string()) {
            return fail("the storage address of \"" + key + "\" is not a text");
        }
        *slot = value.get<std::string>();
        // Later parts are appended directly, so "base/promo" becomes "base/promo/". An empty
        // address stays empty and still counts as not set.
        if (!slot->empty() && slot->back() != '/') {
            *slot += '/';  // a folder
        }
    }
    return out;
}

const CrossPromotionStorage& CrossPromotionStorage::Current() {
    if (!g_storage && !g_loaded) {
        // Set before loading, so a failed attempt is not repeated until Set clears the mark.
        g_loaded = true;
        const std::filesystem::path path = SettingsPath();
        std::string error;
        if (path.empty() || !std::filesystem::exists(path)) {
            Log::Warning("Cross promotion: no storage address is set (no settings file " + path.string() +
                         "); nothing is downloaded");
        } else if (auto loaded = Load(path, &error)) {
            g_storage = std::move(loaded);
        } else {
            Log::Error("Cross promotion: " + error);
        }
    }
    // Static, because a reference to it is returned. The reference to the loaded storage is only
    // good until the storage is replaced, so callers should not keep it.
    static const CrossPromotionStorage kNone;
    return g_storage ? *g_storage : kNone;
}

// Passing no storage makes the next Current read the settings file again.
void CrossPromotionStorage::Set(std::optional<CrossPromotionStorage> storage) {
    g_storage = std::move(storage);
    g_loaded = false;
}

// The former storage comes back in the destructor, so nested scopes have to end in reverse order.
// The mark of a tried file is left alone.
ScopedCrossPromotionStorage::ScopedCrossPromotionStorage(CrossPromotionStorage storage)
    : previous_(g_storage) {
    g_storage = std::move(storage);
}

ScopedCrossPromotionStorage::~ScopedCrossPromotionStorage() {
    g_storage = previous_;
}

// A Japanese system with no "japanese" address gets the default one; the result is empty when that
// is missing too.
std::string NewCrossPromotionUtil::GetCurRegionBaseURL() {
    const CrossPromotionStorage& s = CrossPromotionStorage::Current();
    const std::string* chosen = &s.other;
    switch (Platform::AppInfo::Language()) {
        case Platform::SystemLanguage::Korean:
            chosen = &s.korean;
            break;
        case Platform::SystemLanguage::Japanese:
            chosen = &s.japanese;
            break;
        case Platform::SystemLanguage::Chinese:
        case Platform::SystemLanguage::ChineseSimplified:
        case Platform::SystemLanguage::ChineseTraditional:
            chosen = &s.chinese;
            break;
        default:
            break;
    }
    return chosen->empty() ? s.other : *chosen;
}

std::string NewCrossPromotionUtil::GetResourceBaseAppURL(CrossPromoType crossPromoType,
                                                         const std::string& appName) {
    // Percent-encoding leaves dots as they are, so "." and ".." would lead out of the app's own
    // folder, and an empty name would give no folder at all.
    if (appName.empty() || appName == "." || appName == "..") {
        return {};
    }
    return GetCurRegionBaseURL() + "res/" + CrossPromoTypeName(crossPromoType) + "/" +
           Platform::Web::PercentEncodeSegment(appName) + "/";
}

std::string NewCrossPromotionUtil::GetPromoListURL(const std::string& myAppName) {
    return GetCurRegionBaseURL() + "app_list/" + Platform::Web::PercentEncodeSegment(myAppName) +
           "/promote_list.txt";
}

std::string NewCrossPromotionUtil::GetTimeStamp() {
    // The wall clock tells the local date and time; the machine's time zone turns it into UTC seconds.
    const DEZoveDaz::Util::DateTime now = DEZoveDaz::Util::WallClock::LocalNow();
    std::tm local{};
    // The C structure counts years from 1900 and months from 0, so March 2024 is stored as 124 and
    // 2.
    local.tm_year = now.Year() - 1900;
    local.tm_mon = now.Month() - 1;
    local.tm_mday = now.Day();
    local.tm_hour = now.Hour();
    local.tm_min = now.Minute();
    local.tm_sec = now.Second();
    // A negative value lets mktime work out whether daylight saving time applies; a fixed 0 would
    // put summer times an hour off.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    return "?t=" + std::to_string(static_cast<long long>(seconds));
}

std::shared_ptr<Runtime::Sprite> NewCrossPromotionUtil::GetBtnCloseSprite() {
    return Runtime::Resources::Load<Runtime::Sprite>("Sprites/UI/btn_close");
}

void NewCrossPromotionUtil::AttachAndSetNative(Runtime::Image* img, std::shared_ptr<Runtime::Sprite> spr) {
    if (img == nullptr) {
        return;
    }
    // The sprite goes in first, because the native size is taken from it.
    img->SetSprite(std::move(spr));
    img->SetNativeSize();
}

// Takes "#" with 3, 4, 6 or 8 hex digits, or one of the names below in exactly this spelling. On
// failure the caller's color is left untouched.
bool NewCrossPromotionUtil::TryParseHtmlString(const std::string& text, Runtime::Color& color) {
    static const struct {
        const char* name;
        const char* hex;
    } kNames[] = {
        {"red", "FF0000"},       {"cyan", "00FFFF"},   {"blue", "0000FF"},    {"darkblue", "0000A0"},
        {"lightblue", "ADD8E6"}, {"purple", "800080"}, {"yellow", "FFFF00"},  {"lime", "00FF00"},
        {"fuchsia", "FF00FF"},   {"white", "FFFFFF"},  {"silver", "C0C0C0"},  {"grey", "808080"},
        {"gray", "808080"},      {"black", "000000"},  {"orange", "FFA500"},  {"brown", "A52A2A"},
        {"maroon", "800000"},    {"green", "008000"},  {"olive", "808000"},   {"navy", "000080"},
        {"teal", "008080"},      {"aqua", "00FFFF"},   {"magenta", "FF00FF"},
    };
    std::string hex;
    if (!text.empty() && text.front() == '#') {
        hex = text.substr(1);
    } else {
        for (const auto& n : kNames) {
            if (text == n.name) {
                hex = n.hex;
            }
        }
        if (hex.empty()) {
            return false;
        }
    }
    // A lone "#" passes this loop with no digits and is turned down by its length further on.
    for (const char c : hex) {
        if (HexDigitValue(c) < 0) {
            return false;
        }
    }
    auto channel = [&](std::size_t at, std::size_t width) {
        // A single digit stands for itself doubled, and times 17 does that: "8" gives 136, the
        // same as "88", and "F" gives 255.
        const int v = width == 1 ? HexDigitValue(hex[at]) * 17
                                 : HexDigitValue(hex[at]) * 16 + HexDigitValue(hex[at + 1]);
        return static_cast<float>(v) / 255.0f;
    };
    Runtime::Color c{1, 1, 1, 1};
    switch (hex.size()) {
        case 3:
        case 4:
            // Without a fourth channel the color is opaque, so "#F00" and "#FF0000FF" give the
            // same red.
            c = {channel(0, 1), channel(1, 1), channel(2, 1), hex.size() == 4 ? channel(3, 1) : 1.0f};
            break;
        case 6:
        case 8:
            c = {channel(0, 2), channel(2, 2), channel(4, 2), hex.size() == 8 ? channel(6, 2) : 1.0f};
            break;
        default:
            return false;
    }
    color = c;
    return true;
}

void NewCrossPromotionUtil::OpenAppPage(const std::string& andLink, const std::string& iosLink) {
    // Every platform other than the iPhone player takes the andLink address, desktop included.
    const bool ios = Platform::AppInfo::CurrentPlatform() == Platform::RuntimePlatform::IPhonePlayer;
    Platform::WebPage::Open(ios ? iosLink : andLink);
}

}  // namespace NewCrossPromotion::Util
