#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Asset.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "services/crosspromotion/CrossPromoModels.h"

namespace NewCrossPromotion::Util {

// Where the promotion material is stored: a folder address ending in '/' per language group. These are
// settings, not part of the program: read from a JSON file (CrossPromotionStorage::SettingsPath):
//     {"storage": {"korean": "http://...", "japanese": "...", "chinese": "...", "default": "..."}}
// A group without an address uses "default". http:// and file:/// addresses are fetched (a local folder
// stands in for the storage); https:// needs a TLS library this build does not have.
struct CrossPromotionStorage {
    std::string korean;
    std::string japanese;
    std::string chinese;
    std::string other;  // "default"

    // $ZANPO_CROSSPROMOTION_SETTINGS, else $XDG_CONFIG_HOME/zanpo/crosspromotion.json, else
    // ~/.config/zanpo/crosspromotion.json.
    static std::filesystem::path SettingsPath();
    // The settings in a file; nothing with the reason when it is missing or malformed.
    static std::optional<CrossPromotionStorage> Load(const std::filesystem::path& file, std::string* error);
    // The settings read once from SettingsPath() (logged and empty when there are none), unless set.
    static const CrossPromotionStorage& Current();
    static void Set(std::optional<CrossPromotionStorage> storage);  // nothing: read the file again
};

// Puts storage addresses in for the lifetime of the object (tests).
class ScopedCrossPromotionStorage {
public:
    explicit ScopedCrossPromotionStorage(CrossPromotionStorage storage);
    ~ScopedCrossPromotionStorage();
    ScopedCrossPromotionStorage(const ScopedCrossPromotionStorage&) = delete;
    ScopedCrossPromotionStorage& operator=(const ScopedCrossPromotionStorage&) = delete;

private:
    std::optional<CrossPromotionStorage> previous_;
};

class NewCrossPromotionUtil {
public:
    // The storage folder for this device's language: Korean, Japanese, Chinese, or every other.
    static std::string GetCurRegionBaseURL();
    // base + "res/" + the kind's name + "/" + the app's name + "/"; empty for an empty name. The name
    // comes from the downloaded list, so it is percent-encoded as one path segment, and the names "."
    // and ".." (which would climb out of the kind's folder) give an empty address as well.
    static std::string GetResourceBaseAppURL(CrossPromoType crossPromoType, const std::string& appName);
    // base + "app_list/" + the app's name + "/promote_list.txt".
    static std::string GetPromoListURL(const std::string& myAppName);
    // "?t=" and the whole seconds since 1970-01-01 00:00 UTC of the wall clock, so no cache answers.
    static std::string GetTimeStamp();
    // The resource sprite "btn_close".
    static std::shared_ptr<Runtime::Sprite> GetBtnCloseSprite();
    // Sets the image's sprite and sizes the image to the sprite's native size.
    static void AttachAndSetNative(Runtime::Image* img, std::shared_ptr<Runtime::Sprite> spr);

    // An HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of the colour names; false and
    // the colour unchanged for anything else.
    static bool TryParseHtmlString(const std::string& text, Runtime::Color& color);
    // Opens a promoted app's page: the iOS link on iOS devices, the Android link elsewhere. Only http and
    // https pages open (the links come from the download).
    static void OpenAppPage(const std::string& andLink, const std::string& iosLink);
};

}  // namespace NewCrossPromotion::Util
