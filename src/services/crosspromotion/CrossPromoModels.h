#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Asset.h"

namespace NewCrossPromotion {

// The kinds of promotion material. The names are also the section headers of the list file and the
// folder names of the creative files.
enum class CrossPromoType { none = 0, inter = 1, banner = 2, banner_icon = 3, banner_video = 4, video = 5 };

const char* CrossPromoTypeName(CrossPromoType type);
// The kind a name stands for exactly ("inter"), or nothing.
std::optional<CrossPromoType> CrossPromoTypeFromName(std::string_view name);

// A full-screen picture of a promoted app.
class InterModel {
public:
    std::shared_ptr<Runtime::Sprite> content;
    std::string andLink;
    std::string iosLink;
    std::string appName;
    std::string playColorCode;

    bool IsDownDone() const {
        return content != nullptr && !andLink.empty() && !iosLink.empty() && !appName.empty() &&
               !playColorCode.empty();
    }
    std::string ToString() const;
};

// A full-screen video of a promoted app, saved in the data folder.
class VideoModel {
public:
    std::string videoPath;
    std::string andLink;
    std::string iosLink;
    std::string appName;
    std::string playColorCode;

    bool IsDownDone() const {
        return !videoPath.empty() && !andLink.empty() && !iosLink.empty() && !appName.empty() &&
               !playColorCode.empty();
    }
    std::string ToString() const;
};

// A sliding banner with the app's icon.
class BannerModel {
public:
    std::shared_ptr<Runtime::Sprite> appIcon;
    std::shared_ptr<Runtime::Sprite> bannerBg;
    std::string andLink;
    std::string iosLink;

    bool IsDownDone() const {
        return appIcon != nullptr && bannerBg != nullptr && !andLink.empty() && !iosLink.empty();
    }
    std::string ToString() const;
};

// A small video of a promoted app, saved in the data folder.
class BannerVideoModel {
public:
    std::string videoPath;
    std::string andLink;
    std::string iosLink;
    std::string appName;

    bool IsDownDone() const { return !videoPath.empty() && !andLink.empty() && !iosLink.empty(); }
    std::string ToString() const;
};

// One app of the icon row. Its name counts as set once its download step has run, even when the
// download failed and left it empty.
class BannerIconModel {
public:
    std::shared_ptr<Runtime::Sprite> appIcon;
    std::optional<std::string> appName;
    std::string andLink;
    std::string iosLink;

    bool IsAllDownloadDone() const {
        return appIcon != nullptr && appName.has_value() && !andLink.empty() && !iosLink.empty();
    }
    std::string ToString() const;
};

}  // namespace NewCrossPromotion
