/*
 * Turns promotion kinds into names and back, and the models into one-line texts for the log. The
 * parser compares against the name function, so both directions share one set of spellings. The
 * models' texts go through Shown, which keeps a line break in downloaded data from splitting a log
 * line.
 */
#include "services/crosspromotion/CrossPromoModels.h"

namespace NewCrossPromotion {

namespace {

// A downloaded text as it may stand in a log line: control characters escaped, at most 80 bytes.
std::string Shown(const std::string& text) {
    std::string out = "\"";
    // The limit counts source bytes, not output: 80 line feeds come out as 160 characters.
    for (const char c : text.substr(0, 80)) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            // Tabs and other control bytes end here. The cast above keeps UTF-8 bytes out: as a
            // signed char, 0xC3 would be negative and pass for less than 0x20.
            out += '?';
        } else {
            out += c;
        }
    }
    // 80 bytes end with the plain quote, 81 with dots before it.
    return out + (text.size() > 80 ? "...\"" : "\"");
}

std::string SpriteShown(const std::shared_ptr<Runtime::Sprite>& s) {
    if (!s) {
        return "none";
    }
    return std::to_string(static_cast<int>(s->Size().x)) + "x" +
           std::to_string(static_cast<int>(s->Size().y));
}

}  // namespace

const char* CrossPromoTypeName(CrossPromoType type) {
    switch (type) {
        case CrossPromoType::none:
            return "none";
        case CrossPromoType::inter:
            return "inter";
        case CrossPromoType::banner:
            return "banner";
        case CrossPromoType::banner_icon:
            return "banner_icon";
        case CrossPromoType::banner_video:
            return "banner_video";
        case CrossPromoType::video:
            return "video";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "none";
}

std::optional<CrossPromoType> CrossPromoTypeFromName(std::string_view name) {
    // A kind added to the enum has to join this list too, or its name is not recognised.
    for (const CrossPromoType t :
         {CrossPromoType::none, CrossPromoType::inter, CrossPromoType::banner, CrossPromoType::banner_icon,
          CrossPromoType::banner_video, CrossPromoType::video}) {
        if (name == CrossPromoTypeName(t)) {
            return t;
        }
    }
    return std::nullopt;
}

std::string InterModel::ToString() const {
    return "InterModel content=" + SpriteShown(content) + " appName=" + Shown(appName) +
           " playColorCode=" + Shown(playColorCode) + " andLink=" + Shown(andLink) +
           " iosLink=" + Shown(iosLink);
}

std::string VideoModel::ToString() const {
    return "VideoModel videoPath=" + Shown(videoPath) + " appName=" + Shown(appName) +
           " playColorCode=" + Shown(playColorCode) + " andLink=" + Shown(andLink) +
           " iosLink=" + Shown(iosLink);
}

std::string BannerModel::ToString() const {
    return "BannerModel appIcon=" + SpriteShown(appIcon) + " bannerBg=" + SpriteShown(bannerBg) +
           " andLink=" + Shown(andLink) + " iosLink=" + Shown(iosLink);
}

std::string BannerVideoModel::ToString() const {
    return "BannerVideoModel videoPath=" + Shown(videoPath) + " appName=" + Shown(appName) +
           " andLink=" + Shown(andLink) + " iosLink=" + Shown(iosLink);
}

std::string BannerIconModel::ToString() const {
    // The bare word unset marks a missing name; an empty one shows as two quotes.
    return "BannerIconModel appIcon=" + SpriteShown(appIcon) +
           " appName=" + (appName ? Shown(*appName) : "unset") + " andLink=" + Shown(andLink) +
           " iosLink=" + Shown(iosLink);
}

}  // namespace NewCrossPromotion
