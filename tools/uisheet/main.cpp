// zanpo-uisheet: rasterises UI sprites through SDL_image (the loader the game uses) onto one
// contact sheet, offscreen, so that a family of sprites can be looked at in one picture.
//
//   zanpo-uisheet --assets DIR --out sheet.png [--width W] [--bg RRGGBB] ITEM...
//
// Each ITEM is a sprite path under DIR without its extension, drawn at its own size, or with a
// suffix:
//   NAME@S       rasterised at S times its size (S a decimal number)
//   NAME#WxH     drawn as a nine-slice panel of W x H pixels, by the border its file gives
//                (data-border="left bottom right top" on the svg element)
//   /            starts a new row;   |RRGGBB     (a colour) starts a new row on a band of that colour
// Items flow left to right in rows. A sprite that fails to load, or that renders fully transparent,
// is named on stderr, drawn as a magenta box and makes the exit status 1. A malformed option or item
// (a colour that is not six hex digits, a width that is not a whole number from 200 to 8192) is named on
// stderr and makes the exit status 2.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/PixelImage.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr int kGap = 16;
constexpr int kMargin = 20;
constexpr int kMinWidth = 200;
constexpr int kMaxSide = 8192;

struct Border {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

struct Item {
    std::string name;
    double scale = 1.0;
    int sliceWidth = 0;
    int sliceHeight = 0;
    bool rowBreak = false;
    bool band = false;
    SDL_Color bandColor{0, 0, 0, 255};
};

bool ParseColour(std::string_view text, SDL_Color& colour) {
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        return false;
    }
    const unsigned long value = std::strtoul(std::string(text).c_str(), nullptr, 16);
    colour = {static_cast<Uint8>(value >> 16), static_cast<Uint8>(value >> 8), static_cast<Uint8>(value),
              255};
    return true;
}

// A whole number in min..max, the whole text and nothing else.
bool ParseInt(std::string_view text, int min, int max, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

// A scale above 0 and at most 16, the whole text a decimal number.
bool ParseScale(const std::string& text, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !(value > 0.0 && value <= 16.0)) {
        return false;
    }
    out = value;
    return true;
}

bool ParseItem(const std::string& text, Item& item) {
    if (text == "/") {
        item.rowBreak = true;
        return true;
    }
    if (!text.empty() && text[0] == '|') {
        item.rowBreak = true;
        item.band = true;
        return ParseColour(std::string_view(text).substr(1), item.bandColor);
    }
    const auto at = text.find('@');
    const auto hash = text.find('#');
    if (at != std::string::npos) {
        item.name = text.substr(0, at);
        return !item.name.empty() && ParseScale(text.substr(at + 1), item.scale);
    }
    if (hash != std::string::npos) {
        item.name = text.substr(0, hash);
        const std::string_view size = std::string_view(text).substr(hash + 1);
        const auto x = size.find('x');
        return !item.name.empty() && x != std::string_view::npos &&
               ParseInt(size.substr(0, x), 1, kMaxSide, item.sliceWidth) &&
               ParseInt(size.substr(x + 1), 1, kMaxSide, item.sliceHeight);
    }
    item.name = text;
    return !item.name.empty() && item.name[0] != '-';
}

Border ReadBorder(const std::string& path) {
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Border border;
    const std::string key = "data-border=\"";
    const auto at = text.find(key);
    if (at != std::string::npos) {
        std::istringstream values(text.substr(at + key.size()));
        values >> border.left >> border.bottom >> border.right >> border.top;
    }
    return border;
}

bool HasVisiblePixel(SDL_Surface* surface) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(argb->pixels);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = bytes + static_cast<std::ptrdiff_t>(y) * argb->pitch;
        for (int x = 0; x < argb->w; ++x) {
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
            if ((pixel >> 24) != 0) {
                return true;
            }
        }
    }
    return false;
}

struct Loaded {
    SurfacePtr surface;
    int width = 0;  // size on the sheet
    int height = 0;
    Border border;
};

Loaded Load(const std::string& assets, const Item& item, int& failures) {
    Loaded loaded;
    const std::string path = assets + "/" + item.name + ".svg";
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    SurfacePtr surface;
    if (file != nullptr) {
        surface.reset(IMG_LoadSVG_RW(file));
        SDL_RWclose(file);
    }
    if (surface && item.scale != 1.0) {
        const int w = static_cast<int>(surface->w * item.scale + 0.5);
        const int h = static_cast<int>(surface->h * item.scale + 0.5);
        file = SDL_RWFromFile(path.c_str(), "rb");
        surface.reset(file != nullptr ? IMG_LoadSizedSVG_RW(file, w, h) : nullptr);
        if (file != nullptr) {
            SDL_RWclose(file);
        }
    }
    if (!surface || !HasVisiblePixel(surface.get())) {
        std::fprintf(stderr, "zanpo-uisheet: %s: %s\n", item.name.c_str(),
                     surface ? "renders fully transparent" : IMG_GetError());
        ++failures;
        loaded.width = loaded.height = 64;
        return loaded;
    }
    loaded.border = ReadBorder(path);
    loaded.width = item.sliceWidth > 0 ? item.sliceWidth : surface->w;
    loaded.height = item.sliceHeight > 0 ? item.sliceHeight : surface->h;
    loaded.surface = std::move(surface);
    return loaded;
}

// Nine pieces: corners at their size, edges stretched along, the middle both ways.
void DrawSliced(SDL_Surface* source, const Border& b, SDL_Surface* target, int x, int y, int w, int h) {
    const int sx[4] = {0, b.left, source->w - b.right, source->w};
    const int sy[4] = {0, b.top, source->h - b.bottom, source->h};
    const int dx[4] = {x, x + b.left, x + w - b.right, x + w};
    const int dy[4] = {y, y + b.top, y + h - b.bottom, y + h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0) {
                SDL_BlitScaled(source, &from, target, &to);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets;
    std::string out;
    int width = 1920;
    SDL_Color background{38, 92, 62, 255};
    std::vector<Item> items;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--assets" || arg == "--out" || arg == "--width" || arg == "--bg") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zanpo-uisheet: %s needs a value\n", argv[i]);
                return 2;
            }
            const std::string value = argv[++i];
            if (arg == "--assets") {
                assets = value;
            } else if (arg == "--out") {
                out = value;
            } else if (arg == "--width") {
                if (!ParseInt(value, kMinWidth, kMaxSide, width)) {
                    std::fprintf(
                        stderr,
                        "zanpo-uisheet: --width takes a whole number of pixels from %d to %d, got '%s'\n",
                        kMinWidth, kMaxSide, value.c_str());
                    return 2;
                }
            } else if (!ParseColour(value, background)) {
                std::fprintf(stderr,
                             "zanpo-uisheet: --bg takes a colour of six hex digits (RRGGBB), got '%s'\n",
                             value.c_str());
                return 2;
            }
            continue;
        }
        Item item;
        if (!ParseItem(std::string(arg), item)) {
            std::fprintf(
                stderr,
                "zanpo-uisheet: bad item '%s' (NAME, NAME@SCALE with 0 < SCALE <= 16, NAME#WxH with sides "
                "1 to %d, / or |RRGGBB)\n",
                argv[i], kMaxSide);
            return 2;
        }
        items.push_back(item);
    }
    if (assets.empty() || out.empty() || items.empty()) {
        std::fprintf(stderr,
                     "usage: zanpo-uisheet --assets DIR --out sheet.png [--width W] [--bg RRGGBB] ITEM...\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zanpo-uisheet: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    int failures = 0;
    std::vector<Loaded> sprites;
    sprites.reserve(items.size());
    for (const Item& item : items) {
        sprites.push_back(item.rowBreak ? Loaded{} : Load(assets, item, failures));
    }

    // Flow layout: positions first, then the sheet's height.
    struct Place {
        int x, y;
    };
    std::vector<Place> places(items.size(), Place{0, 0});
    struct Band {
        int top, bottom;
        SDL_Color colour;
    };
    std::vector<Band> bands;
    int x = kMargin;
    int y = kMargin;
    int rowHeight = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].rowBreak) {
            if (x > kMargin) {
                y += rowHeight + kGap;
            }
            if (!bands.empty()) {
                bands.back().bottom = y - kGap / 2;
            }
            if (items[i].band) {
                bands.push_back({y - kGap / 2, 0, items[i].bandColor});
            }
            x = kMargin;
            rowHeight = 0;
            continue;
        }
        if (x > kMargin && x + sprites[i].width > width - kMargin) {
            y += rowHeight + kGap;
            x = kMargin;
            rowHeight = 0;
        }
        places[i] = {x, y};
        x += sprites[i].width + kGap;
        rowHeight = std::max(rowHeight, sprites[i].height);
    }
    const int height = y + rowHeight + kMargin;
    if (!bands.empty() && bands.back().bottom == 0) {
        bands.back().bottom = height;
    }

    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) {
        std::fprintf(stderr, "zanpo-uisheet: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, background.r, background.g, background.b));
    for (const Band& band : bands) {
        SDL_Rect r{0, band.top, width, band.bottom - band.top};
        SDL_FillRect(sheet.get(), &r, SDL_MapRGB(sheet->format, band.colour.r, band.colour.g, band.colour.b));
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].rowBreak) {
            continue;
        }
        Loaded& s = sprites[i];
        if (!s.surface) {
            SDL_Rect box{places[i].x, places[i].y, s.width, s.height};
            SDL_FillRect(sheet.get(), &box, SDL_MapRGB(sheet->format, 255, 0, 255));
            continue;
        }
        SDL_SetSurfaceBlendMode(s.surface.get(), SDL_BLENDMODE_BLEND);
        if (items[i].sliceWidth > 0) {
            DrawSliced(s.surface.get(), s.border, sheet.get(), places[i].x, places[i].y, s.width, s.height);
        } else {
            SDL_Rect to{places[i].x, places[i].y, s.width, s.height};
            SDL_BlitSurface(s.surface.get(), nullptr, sheet.get(), &to);
        }
    }
    // The engine's writer checks every step of the write, the close too.
    std::string error;
    const bool saved = Runtime::Sdl::PixelImage::FromSurface(sheet.get()).SavePng(out, &error);
    if (!saved) {
        std::fprintf(stderr, "zanpo-uisheet: %s: %s\n", out.c_str(), error.c_str());
    }
    sheet.reset();
    sprites.clear();
    SDL_Quit();
    std::printf("zanpo-uisheet: %zu items, %d failed, sheet %s\n", items.size(), failures, out.c_str());
    return saved && failures == 0 ? 0 : 1;
}
