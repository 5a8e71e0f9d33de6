// zanpo-cardsheet: rasterises every card sprite and every card-view image through SDL_image (the
// same loader the game uses) onto one 1920 x 1080 contact sheet, so the art can be looked at and
// checked in one picture. Offscreen: no window is opened.
//
//   zanpo-cardsheet --assets DIR --out sheet.png
//
// DIR is the assets folder (the one holding Sprites/). A sprite that does not load, or that loads
// as a fully transparent image (for instance because it uses an element the rasteriser ignores),
// is reported on stderr, drawn as a magenta box and makes the exit status 1.

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int kSheetWidth = 1920;
constexpr int kSheetHeight = 1080;

// The size every card is drawn at in the main grid, and the small size of the captured piles.
constexpr int kGridCardWidth = 120;
constexpr int kGridCardHeight = 192;
constexpr int kPileCardWidth = 60;
constexpr int kPileCardHeight = 96;

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Sprite {
    TexturePtr texture;
    int width = 0;
    int height = 0;
};

std::string CardFile(int number, int position) {
    std::array<char, 64> name{};
    std::snprintf(name.data(), name.size(), "Sprites/Cards/card_%02d_%d.svg", number, position);
    return name.data();
}

// One identity of a card: month number (0..11, 13 for the bonus cards) and position.
struct CardId {
    int number;
    int position;
};

bool HasVisiblePixel(SDL_Surface* surface) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        return false;
    }
    bool visible = false;
    SDL_LockSurface(argb.get());
    const auto* bytes = static_cast<const unsigned char*>(argb->pixels);
    for (int y = 0; y < argb->h && !visible; ++y) {
        const auto* row = bytes + static_cast<std::ptrdiff_t>(y) * argb->pitch;
        for (int x = 0; x < argb->w; ++x) {
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
            if ((pixel >> 24) != 0) {
                visible = true;
                break;
            }
        }
    }
    SDL_UnlockSurface(argb.get());
    return visible;
}

class Sheet {
public:
    Sheet(SDL_Renderer* renderer, std::string assetDir)
        : renderer_(renderer), assetDir_(std::move(assetDir)) {}

    // Rasterises one SVG file of the assets folder; width and height 0 keep the file's own size.
    Sprite Load(const std::string& relativePath, int width = 0, int height = 0) {
        const std::string path = assetDir_ + "/" + relativePath;
        Sprite sprite;
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (file == nullptr) {
            Fail(relativePath, SDL_GetError());
            return sprite;
        }
        SurfacePtr surface(width > 0 ? IMG_LoadSizedSVG_RW(file, width, height) : IMG_LoadSVG_RW(file));
        SDL_RWclose(file);
        if (!surface) {
            Fail(relativePath, IMG_GetError());
            return sprite;
        }
        if (!HasVisiblePixel(surface.get())) {
            Fail(relativePath, "renders fully transparent");
            return sprite;
        }
        sprite.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!sprite.texture) {
            Fail(relativePath, SDL_GetError());
            return sprite;
        }
        SDL_SetTextureBlendMode(sprite.texture.get(), SDL_BLENDMODE_BLEND);
        sprite.width = surface->w;
        sprite.height = surface->h;
        ++loaded_;
        return sprite;
    }

    // Draws a sprite with its top-left corner at (x, y); a failed one as a magenta box of the asked
    // size (or a card's size when none was asked).
    void Put(const Sprite& sprite, int x, int y, int fallbackWidth = 100, int fallbackHeight = 160) {
        if (!sprite.texture) {
            SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
            const SDL_Rect box{x, y, fallbackWidth, fallbackHeight};
            SDL_RenderFillRect(renderer_, &box);
            return;
        }
        const SDL_Rect target{x, y, sprite.width, sprite.height};
        SDL_RenderCopy(renderer_, sprite.texture.get(), nullptr, &target);
    }

    void Draw(const std::string& relativePath, int x, int y, int width = 0, int height = 0) {
        Put(Load(relativePath, width, height), x, y, width > 0 ? width : 100, height > 0 ? height : 160);
    }

    void Panel(int x, int y, int width, int height) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 46);
        const SDL_Rect box{x, y, width, height};
        SDL_RenderFillRect(renderer_, &box);
    }

    int failures() const { return failures_; }
    int loaded() const { return loaded_; }

private:
    void Fail(const std::string& relativePath, const char* why) {
        std::fprintf(stderr, "zanpo-cardsheet: %s: %s\n", relativePath.c_str(), why);
        ++failures_;
    }

    SDL_Renderer* renderer_;
    std::string assetDir_;
    int failures_ = 0;
    int loaded_ = 0;
};

// The 48 faces, twelve months across and the four positions down; back, bomb and the two bonus
// cards beside them.
void DrawCardGrid(Sheet& sheet) {
    constexpr int left = 24;
    constexpr int top = 24;
    constexpr int stepX = kGridCardWidth + 10;
    constexpr int stepY = kGridCardHeight + 12;
    sheet.Panel(left - 10, top - 10, 12 * stepX + 10, 4 * stepY + 8);
    for (int number = 0; number < 12; ++number) {
        for (int position = 0; position < 4; ++position) {
            sheet.Draw(CardFile(number, position), left + number * stepX, top + position * stepY,
                       kGridCardWidth, kGridCardHeight);
        }
    }
    constexpr int sideLeft = 1610;
    constexpr int sideStep = kGridCardWidth + 16;
    sheet.Panel(sideLeft - 10, top - 10, 2 * sideStep + 4, 2 * stepY + 8);
    sheet.Draw("Sprites/Cards/card_back.svg", sideLeft, top, kGridCardWidth, kGridCardHeight);
    sheet.Draw("Sprites/Cards/card_bomb.svg", sideLeft + sideStep, top, kGridCardWidth, kGridCardHeight);
    sheet.Draw(CardFile(13, 0), sideLeft, top + stepY, kGridCardWidth, kGridCardHeight);
    sheet.Draw(CardFile(13, 1), sideLeft + sideStep, top + stepY, kGridCardWidth, kGridCardHeight);
}

// The card-view images at their own size: the hit glow and the shadow each under a card, the five
// hint marks and the mission mark.
void DrawViewImages(Sheet& sheet) {
    constexpr int left = 1610;
    constexpr int top = 446;
    sheet.Panel(left - 10, top - 10, 282, 384);

    const Sprite card = sheet.Load(CardFile(7, 0));
    const Sprite glow = sheet.Load("Sprites/sp_ingame/hit_glow.svg");
    sheet.Put(glow, left, top, 124, 184);
    sheet.Put(card, left + (glow.width - card.width) / 2, top + (glow.height - card.height) / 2);

    const Sprite shadowCard = sheet.Load(CardFile(2, 0));
    const Sprite shadow = sheet.Load("Sprites/sp_ingame/card_shadow.svg");
    constexpr int shadowLeft = left + 140;
    sheet.Put(shadow, shadowLeft + 3, top + 5, 116, 176);
    sheet.Put(shadowCard, shadowLeft + (shadow.width - shadowCard.width) / 2,
              top + (shadow.height - shadowCard.height) / 2);

    constexpr std::array<std::string_view, 5> marks{"normal", "bomb", "shaking", "eatppuk", "goodeunja"};
    int x = left;
    for (const std::string_view mark : marks) {
        const Sprite sprite = sheet.Load("Sprites/sp_ingame/hint_" + std::string(mark) + ".svg");
        sheet.Put(sprite, x, top + 206, 36, 36);
        x += 54;
    }
    sheet.Draw("Sprites/sp_ingame/mission_mark.svg", left, top + 262);
    sheet.Draw("Sprites/sp_ingame/hint_normal.svg", left + 54, top + 262, 80, 80);
    sheet.Draw("Sprites/sp_ingame/mission_mark.svg", left + 148, top + 262, 64, 64);
}

// A hand of ten cards at the sprites' own size (the size of a card in the user's hand), with hint
// marks and a mission mark where the card view shows them, and the captured piles at a small size.
void DrawHandAndPiles(Sheet& sheet) {
    constexpr int left = 24;
    constexpr int top = 880;
    constexpr std::array<CardId, 10> hand{
        {{0, 0}, {1, 1}, {3, 0}, {5, 1}, {7, 0}, {8, 0}, {10, 1}, {11, 0}, {13, 0}, {9, 2}}};
    constexpr std::array<std::string_view, 10> hints{"normal", "",          "shaking", "",       "bomb",
                                                     "bomb",   "goodeunja", "",        "normal", "eatppuk"};
    sheet.Panel(left - 10, top - 34, 10 * 108 + 12, 210);
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const int x = left + static_cast<int>(i) * 108;
        const Sprite card = sheet.Load(CardFile(hand[i].number, hand[i].position));
        sheet.Put(card, x, top);
        if (!hints[i].empty()) {
            const Sprite mark = sheet.Load("Sprites/sp_ingame/hint_" + std::string(hints[i]) + ".svg");
            sheet.Put(mark, x + (card.width - mark.width) / 2, top - mark.height / 2, 36, 36);
        }
        if (i == 1 || i == 3) {
            const Sprite mark = sheet.Load("Sprites/sp_ingame/mission_mark.svg");
            sheet.Put(mark, x + card.width - mark.width + 4, top + card.height - mark.height + 4, 30, 30);
        }
    }

    // Captured piles: brights, animals, ribbons, pee, each card overlapping the one before.
    constexpr std::array<CardId, 5> brights{{{0, 0}, {2, 0}, {7, 0}, {10, 0}, {11, 0}}};
    constexpr std::array<CardId, 9> animals{
        {{1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}, {8, 0}, {9, 0}, {11, 1}}};
    constexpr std::array<CardId, 10> ribbons{
        {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {8, 1}, {9, 1}, {11, 2}}};
    constexpr std::array<CardId, 14> pee{{{0, 2},
                                          {1, 3},
                                          {2, 2},
                                          {3, 3},
                                          {4, 2},
                                          {5, 3},
                                          {6, 2},
                                          {7, 3},
                                          {8, 2},
                                          {9, 3},
                                          {10, 1},
                                          {10, 2},
                                          {11, 3},
                                          {13, 1}}};
    constexpr int pileLeft = 1130;
    constexpr int step = 22;
    sheet.Panel(pileLeft - 10, top - 34, 1920 - pileLeft - 4, 210);
    auto pile = [&sheet](const auto& cards, int x, int y) {
        for (const CardId& id : cards) {
            sheet.Draw(CardFile(id.number, id.position), x, y, kPileCardWidth, kPileCardHeight);
            x += step;
        }
        return x + kPileCardWidth - step + 18;
    };
    const int afterBrights = pile(brights, pileLeft, top - 26);
    pile(animals, afterBrights, top - 26);
    const int afterRibbons = pile(ribbons, pileLeft, top + 78);
    pile(pee, afterRibbons, top + 78);
}

bool ParseArgs(int argc, char** argv, std::string& assets, std::string& out) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--assets") {
            assets = argv[i + 1];
        } else if (flag == "--out") {
            out = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !assets.empty() && !out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets;
    std::string out;
    if (!ParseArgs(argc, argv, assets, out)) {
        std::fprintf(stderr, "usage: zanpo-cardsheet --assets DIR --out sheet.png\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zanpo-cardsheet: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, kSheetHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "zanpo-cardsheet: software renderer: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The felt of the card table.
    SDL_SetRenderDrawColor(renderer, 38, 92, 62, 255);
    SDL_RenderClear(renderer);

    int failures = 0;
    int loaded = 0;
    {
        Sheet sheet(renderer, assets);
        DrawCardGrid(sheet);
        DrawViewImages(sheet);
        DrawHandAndPiles(sheet);
        failures = sheet.failures();
        loaded = sheet.loaded();
    }
    SDL_RenderPresent(renderer);
    const bool saved = IMG_SavePNG(target.get(), out.c_str()) == 0;
    if (!saved) {
        std::fprintf(stderr, "zanpo-cardsheet: %s: %s\n", out.c_str(), IMG_GetError());
    }
    SDL_DestroyRenderer(renderer);
    target.reset();
    SDL_Quit();
    std::printf("zanpo-cardsheet: %d sprites rasterised, %d failed, sheet %s\n", loaded, failures,
                out.c_str());
    return saved && failures == 0 ? 0 : 1;
}
