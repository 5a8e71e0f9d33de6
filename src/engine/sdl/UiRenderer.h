#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/QuadGraphic.h"
#include "engine/World.h"
#include "engine/ui/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace Runtime::Sdl {

class SpriteImage;

// Draws a world's UI with an SDL renderer (hardware or software): the graphics of the root canvases in
// drawing order (GraphicsInDrawOrder), each inside its rectangle's corners, so rotated and mirrored
// rectangles draw as such. Images draw simple (optionally keeping the sprite's aspect), sliced (the sprite's
// border keeps its size) or filled (horizontal, vertical, radial 90/180/360 around their origin); a graphic
// is tinted by its colour times its tint, with the canvas groups' alpha; masks clip what is below them. Quad
// graphics (particle systems) draw all their quads in one batch. Texts are laid out with the real fonts at
// the drawn pixel size and kept as textures until they change. SVG sprites drawn noticeably larger than their
// native size are rasterised again at a larger size (in steps of the square root of two), so they stay sharp.
class UiRenderer {
public:
    explicit UiRenderer(SDL_Renderer* renderer);  // not owned; must outlive this
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void SetClearColor(Color c) { clear_ = c; }
    // Clears the output (bars included) and draws the world's screen into `viewport` (output pixels).
    void Draw(const World& world, const SDL_Rect& viewport);

    struct Stats {
        int images = 0;
        int texts = 0;
        int textRenders = 0;  // texts laid out and rasterised again in this frame
        int quads = 0;        // pieces of quad graphics (particles)
    };
    const Stats& LastStats() const { return stats_; }
    std::size_t CachedTextureCount() const;

private:
    struct Frame;  // a graphic's rectangle in output pixels
    struct TextEntry {
        Ref<const Text> text;
        TextSettings settings;
        int boxW = 0, boxH = 0;
        SDL_Texture* texture = nullptr;
        float offsetX = 0, offsetY = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct SpriteTexture {
        std::weak_ptr<void> owner;
        float scale = 1.0f;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    void DrawImage(const Image& image, const Frame& f, Color color);
    // Every quad of a quad graphic (particles) in one batch, tinted by the graphic's drawn colour.
    void DrawQuads(const QuadGraphic& graphic, Color color, const std::function<Vector2(Vector3)>& toPixel,
                   float sx, float sy);
    void DrawText(const Text& text, const Frame& f, Color tint, float alpha);
    // A part of a texture (src in texture pixels; nullptr texture: a plain colour) into a part of the
    // graphic's rectangle (local pixels from its top-left corner).
    void Piece(SDL_Texture* texture, float sx, float sy, float sw, float sh, float lx, float ly, float lw,
               float lh, const Frame& f, Color color);
    // A polygon in the rectangle's unit square (u right, v up), textured with the same coordinates.
    void Polygon(SDL_Texture* texture, const std::vector<Vector2>& uv, const Frame& f, Color color);
    const SpriteTexture* TextureFor(const Sprite& sprite, float drawnW, float drawnH);
    void RenderText(TextEntry& entry);
    void Purge();

    SDL_Renderer* renderer_;
    Color clear_ = Color::Black();
    Stats stats_;
    std::uint64_t frame_ = 0;
    std::unordered_map<const Text*, TextEntry> texts_;
    std::multimap<const SpriteImage*, SpriteTexture> sprites_;
    std::vector<DrawQuad> quadBuffer_;
};

}  // namespace Runtime::Sdl
