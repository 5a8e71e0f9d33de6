/*
 * Opens fonts on demand, keeps them in one shared cache, and answers the text layout's measuring
 * calls from the same fonts. Get is the way in for both metrics; the cache owns the fonts until
 * CloseAll, so callers must not close a font or hold one across CloseAll or SetFolder.
 */
#include "engine/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#include "base/Log.h"

namespace Runtime::Sdl {

using DEZoveDaz::Util::Log;

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    const char* dir = std::getenv("ZANPO_FONT_DIR");
    // An empty variable counts as unset.
    folder_ = dir != nullptr && *dir != '\0' ? dir : "/usr/share/fonts/truetype/nanum";
}

void FontLibrary::SetFolder(std::string folder) {
    // Cached fonts and failures belong to the old folder; without this, Get would go on returning
    // them.
    CloseAll();
    folder_ = std::move(folder);
}

void FontLibrary::CloseAll() {
    for (auto& [key, font] : open_) {
        // Once SDL_ttf has shut down its fonts can no longer be closed, so the pointers are only
        // forgotten.
        if (font != nullptr && TTF_WasInit() != 0) {
            TTF_CloseFont(font);
        }
    }
    open_.clear();
    failed_.clear();
}

TTF_Font* FontLibrary::Get(const FontSpec& spec) {
    const std::string name = spec.name.empty() ? kDefaultFont : spec.name;
    const int size = spec.size < 1 ? 1 : spec.size;
    const auto key = std::make_tuple(name, size, spec.bold);
    if (const auto it = open_.find(key); it != open_.end()) {
        return it->second;
    }
    namespace fs = std::filesystem;
    const fs::path plain = fs::path(folder_) / (name + ".ttf");
    const fs::path bold = fs::path(folder_) / (name + "Bold.ttf");
    // Bold "NanumGothic" looks for NanumGothicBold.ttf first; without that file the plain one is
    // opened and SDL_ttf thickens it below.
    const bool boldFile = spec.bold && fs::exists(bold);
    const fs::path file = boldFile ? bold : plain;
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), size);
    if (font == nullptr) {
        // Keyed by file, so a missing font asked for in five sizes is logged once.
        if (!failed_[file.string()]) {
            failed_[file.string()] = true;
            Log::Error("Font " + file.string() + " could not be opened: " + TTF_GetError());
        }
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (spec.bold && !boldFile) {
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
    }
    // A failure is cached as nullptr too, so the file is not tried again until CloseAll.
    open_[key] = font;
    return font;
}

float TtfFontMetrics::Width(std::string_view utf8, const FontSpec& spec) const {
    TTF_Font* font = FontLibrary::Shared().Get(spec);
    if (font == nullptr || utf8.empty()) {
        return 0.0f;
    }
    int w = 0, h = 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    const std::string text(utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0.0f;
    }
    return static_cast<float>(w);
}

float TtfFontMetrics::LineHeight(const FontSpec& spec) const {
    TTF_Font* font = FontLibrary::Shared().Get(spec);
    // Without the font the height is estimated: size 20 gives 23.
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font))
                           : 1.15f * static_cast<float>(spec.size);
}

ScopedFontMetrics::ScopedFontMetrics() {
    SetFontMetrics(std::make_shared<TtfFontMetrics>());
}

ScopedFontMetrics::~ScopedFontMetrics() {
    SetFontMetrics(nullptr);
}

}  // namespace Runtime::Sdl
