#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/ui/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace Runtime::Sdl {

// The game's fonts, opened with SDL_ttf from the font folder (the Nanum fonts: ZANPO_FONT_DIR, else
// /usr/share/fonts/truetype/nanum) by file name without extension; the default is NanumGothic, and bold
// takes the font's "Bold" file when there is one. Each font and size is opened once.
class FontLibrary {
public:
    static FontLibrary& Shared();
    static constexpr const char* kDefaultFont = "NanumGothic";

    // nullptr (logged once per font) when the font cannot be opened.
    TTF_Font* Get(const FontSpec& spec);
    const std::string& Folder() const { return folder_; }
    void SetFolder(std::string folder);
    // Closes every open font (before SDL_ttf shuts down).
    void CloseAll();

private:
    FontLibrary();
    std::string folder_;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> open_;
    std::map<std::string, bool> failed_;
};

// The font metrics of the real fonts, for the text layout.
class TtfFontMetrics final : public FontMetrics {
public:
    float Width(std::string_view utf8, const FontSpec& font) const override;
    float LineHeight(const FontSpec& font) const override;
};

// Installs the real fonts' metrics for the text layout while it lives (the approximation again after).
class ScopedFontMetrics {
public:
    ScopedFontMetrics();
    ~ScopedFontMetrics();
    ScopedFontMetrics(const ScopedFontMetrics&) = delete;
    ScopedFontMetrics& operator=(const ScopedFontMetrics&) = delete;
};

}  // namespace Runtime::Sdl
