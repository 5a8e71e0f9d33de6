/*
 * Draws a world's UI graphics through an SDL renderer, in draw order, inside a viewport. Draw
 * clears the output, then turns each graphic's world corners into a Frame in output pixels, sets
 * the clip and hands the graphic to the image or text path; quad graphics skip the Frame and go
 * out as one batch. Images and text end in Piece or Polygon, which issue the SDL calls. Sprite
 * textures are cached per image and scale, text textures per Text object, and Purge drops stale
 * ones after drawing. The frame counter dates each text entry and decides when Purge runs.
 */
#include "engine/sdl/UiRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/QuadGraphic.h"
#include "engine/Transform.h"
#include "engine/UiQueries.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SpriteImage.h"
#include "engine/ui/RectMask2D.h"

namespace Runtime::Sdl {
namespace {

constexpr float kPi = 3.14159265358979323846f;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Where the ray from p at `angle` leaves the unit square.
Vector2 RayToSquare(Vector2 p, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    // The distance to the nearest edge the ray heads for wins. Components under 1e-6 are ignored:
    // from (0, 0) at 90 degrees the float cosine is a tiny negative number, and -p.x / dx would
    // give 0 and leave the ray stuck at its start.
    float t = 1e9f;
    if (dx > 1e-6f) {
        t = std::min(t, (1.0f - p.x) / dx);
    } else if (dx < -1e-6f) {
        t = std::min(t, -p.x / dx);
    }
    if (dy > 1e-6f) {
        t = std::min(t, (1.0f - p.y) / dy);
    } else if (dy < -1e-6f) {
        t = std::min(t, -p.y / dy);
    }
    return {std::clamp(p.x + t * dx, 0.0f, 1.0f), std::clamp(p.y + t * dy, 0.0f, 1.0f)};
}

// The filled part of a radial fill: a fan around its pivot, in the unit square (u right, v up).
std::vector<Vector2> RadialPolygon(Image::FillMethod method, int origin, bool clockwise, float amount) {
    std::vector<Vector2> poly;
    if (amount <= 0.0f) {
        return poly;
    }
    // Wraps the origin into 0 to 3 so that it can index the tables below; -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    Vector2 pivot;
    float cwStart = 0.0f, range = 0.0f;
    switch (method) {
        // Each table is indexed by origin and gives the pivot and the angle, in degrees with v up,
        // at which a clockwise fill begins. For origin 0 here the pivot is the bottom left corner
        // and the fill turns from 90 (straight up) down to 0 (right).
        case Image::FillMethod::Radial90: {
            static const Vector2 pivots[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float starts[] = {90, 0, -90, 180};
            pivot = pivots[origin];
            cwStart = starts[origin];
            range = 90;
            break;
        }
        case Image::FillMethod::Radial180: {
            static const Vector2 pivots[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float starts[] = {180, 90, 0, -90};
            pivot = pivots[origin];
            cwStart = starts[origin];
            range = 180;
            break;
        }
        default: {
            static const float starts[] = {-90, 0, 90, 180};
            pivot = {0.5f, 0.5f};
            cwStart = starts[origin];
            range = 360;
            break;
        }
    }
    const float sweepDeg = range * std::min(amount, 1.0f);
    // A counter-clockwise fill starts at the other end of the range and turns the opposite way, so
    // both directions cover the same area at amount 1.
    const float start = (clockwise ? cwStart : cwStart - range) * kPi / 180.0f;
    const float sweep = (clockwise ? -sweepDeg : sweepDeg) * kPi / 180.0f;
    const float dir = sweep < 0 ? -1.0f : 1.0f;

    // The outline is the pivot, the point where the start ray leaves the square, the corners swept
    // over, and the point where the end ray leaves. A centred fill from the bottom, clockwise, at
    // amount 0.25 gives (0.5, 0.5), (0.5, 0), (0, 0), (0, 0.5).
    poly.push_back(pivot);
    poly.push_back(RayToSquare(pivot, start));
    std::vector<std::pair<float, Vector2>> corners;
    for (const Vector2 c : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        // A corner that is itself the pivot has no direction from it, and it is already the first
        // point.
        if ((c - pivot).Magnitude() < 1e-5f) {
            continue;
        }
        // The angle from the start ray to this corner, measured along the sweep and brought into 0
        // to 2 pi, so one comparison serves both directions. In the quarter fill above, the corner
        // (0, 0) lies at -135 degrees, the start at -90 and dir is -1, which gives 45.
        float d = (std::atan2(c.y - pivot.y, c.x - pivot.x) - start) * dir;
        d = std::fmod(d, 2 * kPi);
        if (d < 0) {
            d += 2 * kPi;
        }
        // Corners lying on the start or end ray are left out, because RayToSquare already adds
        // those points.
        if (d > 1e-5f && d < std::fabs(sweep) - 1e-5f) {
            corners.emplace_back(d, c);
        }
    }
    // The triangle fan in Polygon needs its points in sweep order, whereas the corners were
    // visited in a fixed order.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& c : corners) {
        poly.push_back(c.second);
    }
    poly.push_back(RayToSquare(pivot, start + sweep));
    return poly;
}

// Straight-alpha "over" of a coloured glyph surface (white glyphs, alpha coverage) onto an RGBA block.
void Compose(SDL_Surface* block, SDL_Surface* glyphs, int atX, int atY, SDL_Color color) {
    // RGBA32 fixes the byte order as R, G, B, A on every platform, which the offsets used below
    // rely on. The block must already be in that format.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    if (src == nullptr) {
        return;
    }
    SDL_LockSurface(src);
    SDL_LockSurface(block);
    for (int y = 0; y < src->h; ++y) {
        const int by = atY + y;
        if (by < 0 || by >= block->h) {
            continue;
        }
        const auto* s = static_cast<const Uint8*>(src->pixels) + y * src->pitch;
        auto* d = static_cast<Uint8*>(block->pixels) + by * block->pitch;
        for (int x = 0; x < src->w; ++x) {
            const int bx = atX + x;
            if (bx < 0 || bx >= block->w) {
                continue;
            }
            // Only the glyph's alpha is read; the colour comes from the argument. The two alphas
            // multiply, so coverage 0.5 with a colour alpha of 0.5 gives 0.25.
            const float sa =
                static_cast<float>(s[x * 4 + 3]) / 255.0f * (static_cast<float>(color.a) / 255.0f);
            if (sa <= 0.0f) {
                continue;
            }
            Uint8* p = d + bx * 4;
            const float da = static_cast<float>(p[3]) / 255.0f;
            // The result stays unpremultiplied, hence the division by oa below. Over an empty
            // pixel (da 0) the colour comes out unchanged and only the alpha is partial; over an
            // opaque one oa is 1. Since sa is above 0 here, oa is too.
            const float oa = sa + da * (1.0f - sa);
            const Uint8 rgb[3] = {color.r, color.g, color.b};
            for (int k = 0; k < 3; ++k) {
                const float c =
                    (static_cast<float>(rgb[k]) * sa + static_cast<float>(p[k]) * da * (1.0f - sa)) / oa;
                p[k] = static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 255.0f)));
            }
            p[3] = static_cast<Uint8>(std::lround(oa * 255.0f));
        }
    }
    SDL_UnlockSurface(block);
    SDL_UnlockSurface(src);
    SDL_FreeSurface(src);
}

// A texture in the renderer's own pixel format (ARGB8888 for the software renderer, so its blits
// need no conversion and take SDL's fast alpha-blending paths).
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    // Works on a converted copy, so the caller still owns the surface it passed in. Null means
    // that the conversion or the texture creation failed.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
    if (texture != nullptr) {
        SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch);
    }
    SDL_FreeSurface(argb);
    return texture;
}

}  // namespace

// A graphic's rectangle in output pixels: its top-left corner and the pixel steps of one local pixel
// to the right (ex) and down (ey); w x h local pixels.
struct UiRenderer::Frame {
    // Once Draw has filled them in, ex and ey have length one and w and h are edge lengths in
    // output pixels, so At takes pixel offsets from the top left corner, with y down.
    Vector2 tl, ex, ey;
    float w = 0, h = 0;
    float unitScale = 1;  // output pixels per canvas unit
    // True only for a graphic that is neither rotated nor mirrored, which lets Piece use plain
    // rectangle calls instead of triangles.
    bool axisAligned = true;
    Vector2 At(float x, float y) const { return {tl.x + ex.x * x + ey.x * y, tl.y + ex.y * x + ey.y * y}; }
};

UiRenderer::UiRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

// The cached textures belong to this object and were made by renderer_, so that renderer must
// still exist when this runs.
UiRenderer::~UiRenderer() {
    for (auto& [text, entry] : texts_) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    for (auto& [image, t] : sprites_) {
        if (t.texture != nullptr) {
            SDL_DestroyTexture(t.texture);
        }
    }
}

std::size_t UiRenderer::CachedTextureCount() const {
    return texts_.size() + sprites_.size();
}

void UiRenderer::Draw(const World& world, const SDL_Rect& viewport) {
    ++frame_;
    stats_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Color c = ToSdl(clear_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Clears the whole output and not just the viewport, so the bars around a letterboxed screen
    // get the clear colour. It comes before the size check, so an empty screen is still cleared.
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    const Vector2 screen = world.ScreenSize();
    if (screen.x <= 0 || screen.y <= 0 || viewport.w <= 0 || viewport.h <= 0) {
        return;
    }
    const float sx = static_cast<float>(viewport.w) / screen.x;
    const float sy = static_cast<float>(viewport.h) / screen.y;
    // World points have y up from the bottom of the screen, while output pixels have y down from
    // the top, hence the flip. With a viewport 360 high at y 20 and a screen 720 high, y 620 lands
    // on 20 + (720 - 620) * 0.5 = 70.
    auto toPixel = [&](Vector3 p) {
        return Vector2{static_cast<float>(viewport.x) + p.x * sx,
                       static_cast<float>(viewport.y) + (screen.y - p.y) * sy};
    };
    // Mirrors the clip set on the renderer, so that clipTo calls SDL only when the rectangle
    // changes. Nothing else in the loop may change the clip without updating this copy.
    SDL_Rect currentClip = viewport;
    SDL_RenderSetClipRect(renderer_, &currentClip);

    // Cuts drawing to the masks above a graphic; false when nothing of it can show.
    auto clipTo = [&](const Graphic& g) {
        SDL_Rect clip = viewport;
        if (const std::optional<Rect> mask = ClipRectFor(g)) {
            const Vector2 a = toPixel({mask->x, mask->YMax(), 0});
            const Vector2 b = toPixel({mask->XMax(), mask->y, 0});
            // Rounds outwards so that a partly covered pixel at the mask's edge is kept: a mask
            // from 10.4 to 20.2 becomes x 10 with width 11.
            SDL_Rect m{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
            m.w = static_cast<int>(std::ceil(b.x)) - m.x;
            m.h = static_cast<int>(std::ceil(b.y)) - m.y;
            if (!SDL_IntersectRect(&viewport, &m, &clip)) {
                return false;
            }
        }
        if (clip.x != currentClip.x || clip.y != currentClip.y || clip.w != currentClip.w ||
            clip.h != currentClip.h) {
            currentClip = clip;
            SDL_RenderSetClipRect(renderer_, &currentClip);
        }
        return true;
    };

    for (Graphic* g : GraphicsInDrawOrder(world)) {
        // Quad graphics are handled first because their quads carry their own world positions; the
        // rectangle tests below do not apply to them.
        if (const auto* quads = dynamic_cast<const QuadGraphic*>(g)) {
            const Color color = g->DrawnColor();
            if (color.a > 0.0f && clipTo(*g)) {
                DrawQuads(*quads, color, toPixel, sx, sy);
            }
            continue;
        }
        const auto* image = dynamic_cast<const Image*>(g);
        const auto* text = image == nullptr ? dynamic_cast<const Text*>(g) : nullptr;
        const RectTransform* rt = g->rectTransform();
        if ((image == nullptr && text == nullptr) || rt == nullptr) {
            continue;
        }
        const Color color = g->DrawnColor();
        if (color.a <= 0.0f) {
            continue;
        }
        const Rect local = rt->GetRect();
        // An empty rectangle shows nothing, and its width and height are divisors below.
        if (local.width <= 0 || local.height <= 0) {
            continue;
        }
        Vector3 corners[4];  // bottom left, top left, top right, bottom right
        rt->GetWorldCorners(corners);
        Frame f;
        f.tl = toPixel(corners[1]);
        const Vector2 tr = toPixel(corners[2]);
        const Vector2 bl = toPixel(corners[0]);
        // At this point ex and ey are the output steps per canvas unit. A rectangle 200 units wide
        // that covers 300 pixels gives an ex of length 1.5, which becomes unitScale; after the
        // rescaling below, f.w is 300 and ex has length one.
        f.ex = (tr - f.tl) / local.width;
        f.ey = (bl - f.tl) / local.height;
        f.unitScale = std::sqrt(f.ex.x * f.ex.x + f.ex.y * f.ex.y);
        // A graphic scaled to nothing horizontally is skipped, since ex is divided by this value
        // below.
        if (f.unitScale <= 0.0f) {
            continue;
        }
        // In local pixels: one local pixel is one output pixel along each edge.
        const float scaleY = std::sqrt(f.ey.x * f.ey.x + f.ey.y * f.ey.y);
        f.w = local.width * f.unitScale;
        f.h = local.height * scaleY;
        f.ex = f.ex / f.unitScale;
        f.ey = scaleY > 0 ? f.ey / scaleY : f.ey;
        // The off-axis parts may differ slightly from zero through rounding, hence the tolerance.
        // The sign tests send mirrored graphics down the triangle path, because a destination
        // rectangle cannot express a flip.
        f.axisAligned = std::fabs(f.ex.y) < 1e-4f && std::fabs(f.ey.x) < 1e-4f && f.ex.x > 0 && f.ey.y > 0;

        // The masks above it, cut to the viewport.
        if (!clipTo(*g)) {
            continue;
        }

        if (image != nullptr) {
            ++stats_.images;
            DrawImage(*image, f, color);
        } else {
            ++stats_.texts;
            const Color tint = g->tint();
            // Text gets its tint and its alpha separately: the graphic's own alpha times that of
            // the canvas groups above it.
            DrawText(*text, f, tint, tint.a * CanvasGroup::EffectiveAlpha(g->gameObject()));
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Purging waits until drawing is finished, so no texture entry in use by this frame is erased
    // under it.
    if (frame_ % 60 == 0) {
        Purge();
    }
}

void UiRenderer::DrawQuads(const QuadGraphic& graphic, Color color,
                           const std::function<Vector2(Vector3)>& toPixel, float sx, float sy) {
    quadBuffer_.clear();
    // The buffer is a member, so its storage is reused from one graphic to the next; it has to be
    // emptied first because CollectQuads fills it.
    graphic.CollectQuads(quadBuffer_);
    if (quadBuffer_.empty()) {
        return;
    }
    const std::shared_ptr<Sprite> sprite = graphic.QuadSprite();
    // One texture serves the whole batch, so it is chosen for the longest side of any quad in
    // output pixels. Smaller quads scale the same texture down.
    float largest = 0.0f;
    for (const DrawQuad& q : quadBuffer_) {
        largest = std::max({largest, q.size.x * sx, q.size.y * sy});
    }
    const SpriteTexture* t = sprite ? TextureFor(*sprite, largest, largest) : nullptr;
    SDL_Texture* texture = t != nullptr ? t->texture : nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(quadBuffer_.size() * 4);
    indices.reserve(quadBuffer_.size() * 6);
    static const SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // top left, clockwise on screen
    for (const DrawQuad& q : quadBuffer_) {
        // The graphic's colour multiplies each quad's own, so a group fade reaches every quad:
        // alpha 0.5 on a quad of alpha 0.5 draws at 0.25.
        const Color c{q.color.r * color.r, q.color.g * color.g, q.color.b * color.b, q.color.a * color.a};
        if (c.a <= 0.0f || q.size.x <= 0.0f || q.size.y <= 0.0f) {
            continue;
        }
        const SDL_Color sc = ToSdl(c);
        const float rad = q.rotation * kPi / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        const float hx = q.size.x / 2, hy = q.size.y / 2;
        // Corners in world units (y up): top left, top right, bottom right, bottom left.
        const Vector2 offsets[4] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            const Vector2 o = offsets[i];
            // Rotates the corner about the quad's centre while still in world units, where
            // positive angles turn counter-clockwise, and only then converts to pixels.
            const Vector2 p =
                toPixel({q.center.x + o.x * cs - o.y * sn, q.center.y + o.x * sn + o.y * cs, 0.0f});
            vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, sc, kUv[i]});
        }
        // Two triangles per quad that share the diagonal from top left to bottom right. The
        // indices count from base, as skipped quads add no vertices.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!indices.empty()) {
        stats_.quads += static_cast<int>(indices.size() / 6);
        // A single call draws the batch. A null texture gives plain coloured quads.
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
}

// Draws one rectangle of a texture, or a plain fill when the texture is null. The s values are a
// source area in texture pixels, the l values a destination in the frame's local pixels from its
// top left. Empty destinations are dropped, so callers may pass collapsed slices.
void UiRenderer::Piece(SDL_Texture* texture, float sx, float sy, float sw, float sh, float lx, float ly,
                       float lw, float lh, const Frame& f, Color color) {
    if (lw <= 0 || lh <= 0) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    if (f.axisAligned) {
        const Vector2 p = f.At(lx, ly);
        const SDL_FRect dst{p.x, p.y, lw, lh};
        if (texture == nullptr) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            if (c.a == 255) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: a plain fill
            }
            SDL_RenderFillRectF(renderer_, &dst);
            // Blending is put back on at once, because later draws rely on Draw having enabled it.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
        // SDL takes whole source pixels here. The minimum of 1 keeps a thin slice visible: a
        // source width of 0.3 rounds to 0, and an empty source rectangle draws nothing.
        const SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                           std::max(1, static_cast<int>(std::lround(sw))),
                           std::max(1, static_cast<int>(std::lround(sh)))};
        // The modulation stays on the texture, and cached textures are shared between graphics, so
        // colour and alpha are set before every copy.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    int tw = 1, th = 1;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    }
    // SDL_RenderGeometry wants texture coordinates from 0 to 1, so the pixel area is divided by
    // the texture's size. The tint travels in the vertices, because that call ignores the
    // texture's colour and alpha modulation.
    const float u0 = sx / static_cast<float>(tw), v0 = sy / static_cast<float>(th);
    const float u1 = (sx + sw) / static_cast<float>(tw), v1 = (sy + sh) / static_cast<float>(th);
    const Vector2 p[4] = {f.At(lx, ly), f.At(lx + lw, ly), f.At(lx + lw, ly + lh), f.At(lx, ly + lh)};
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = SDL_Vertex{SDL_FPoint{p[i].x, p[i].y}, c, uv[i]};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

// The points are in the unit square with v up and serve as both position and texture coordinate,
// so v is flipped for each. They must be ordered around the first point, from which the fan of
// triangles spreads; fewer than three points draw nothing.
void UiRenderer::Polygon(SDL_Texture* texture, const std::vector<Vector2>& uv, const Frame& f, Color color) {
    if (uv.size() < 3) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v;
    v.reserve(uv.size());
    for (const Vector2& q : uv) {
        const Vector2 p = f.At(q.x * f.w, (1.0f - q.y) * f.h);
        v.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{q.x, 1.0f - q.y}});
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(uv.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

const UiRenderer::SpriteTexture* UiRenderer::TextureFor(const Sprite& sprite, float drawnW, float drawnH) {
    const std::shared_ptr<SpriteImage> image = ImageOf(sprite);
    if (!image || image->Surface() == nullptr) {
        return nullptr;
    }
    const Vector2 native = sprite.Size();
    float scale = 1.0f;
    // Only an SVG can gain detail at a larger size; a bitmap stays at scale 1 and is stretched
    // when drawn. Up to 1.25 times the native size an SVG is stretched too. Beyond that the scale
    // is rounded up to a step, so a growing card reuses a few textures: wanted 1.3 gives about
    // 1.41, and 1.5 gives 2.
    if (image->IsVector() && native.x > 0 && native.y > 0) {
        const float wanted = std::max(drawnW / native.x, drawnH / native.y);
        if (wanted > 1.25f) {
            // Steps of the square root of two, at most eight times the native size.
            scale = std::min(8.0f, std::pow(2.0f, std::ceil(std::log2(wanted) * 2.0f) / 2.0f));
        }
    }
    // One image can have several entries, one for each scale it has been drawn at.
    auto [begin, end] = sprites_.equal_range(image.get());
    for (auto it = begin; it != end; ++it) {
        if (it->second.owner.expired() || it->second.owner.lock() != sprite.texture) {
            continue;  // an old image at a reused address
        }
        if (it->second.scale == scale) {
            return &it->second;
        }
    }
    SDL_Surface* owned = nullptr;
    SDL_Surface* surface = image->Surface();
    if (scale != 1.0f) {
        // Asks for a fresh surface that has to be freed here. If rasterising fails, the native
        // surface is used and the entry is recorded at scale 1 to match.
        owned = image->Rasterize(static_cast<int>(std::lround(native.x * scale)),
                                 static_cast<int>(std::lround(native.y * scale)));
        if (owned != nullptr) {
            surface = owned;
        } else {
            scale = 1.0f;
        }
    }
    SDL_Texture* texture = MakeTexture(renderer_, surface);
    SpriteTexture t;
    t.owner = sprite.texture;
    t.scale = scale;
    t.texture = texture;
    // The size of the surface really used, which at a larger scale exceeds the sprite's own.
    // DrawImage takes its source areas from these values.
    t.width = surface->w;
    t.height = surface->h;
    if (owned != nullptr) {
        SDL_FreeSurface(owned);
    }
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The pointer refers to the cached entry and holds until Purge erases it, so callers use it
    // within the current draw and do not keep it.
    return &sprites_.emplace(image.get(), t)->second;
}

// Chooses the layout by image type and passes each part to Piece or Polygon. Without a texture tw
// and th are 1 and the parts become plain fills in the image's colour. A sliced image whose sprite
// has no border falls through to the simple case at the end.
void UiRenderer::DrawImage(const Image& image, const Frame& f, Color color) {
    const std::shared_ptr<Sprite>& sprite = image.sprite();
    const SpriteTexture* t = sprite ? TextureFor(*sprite, f.w, f.h) : nullptr;
    SDL_Texture* texture = t != nullptr ? t->texture : nullptr;
    const float tw = t != nullptr ? static_cast<float>(t->width) : 1.0f;
    const float th = t != nullptr ? static_cast<float>(t->height) : 1.0f;
    const Image::Type type = image.type();

    if (type == Image::Type::Sliced && sprite && sprite->HasBorder()) {
        // The border in canvas units (one sprite pixel each), in output pixels, shrunk when it does not fit.
        const float k = t != nullptr ? tw / sprite->Size().x : 1.0f;  // texture pixels per sprite pixel
        float l = sprite->Border(0) * f.unitScale, b = sprite->Border(1) * f.unitScale;
        float r = sprite->Border(2) * f.unitScale, top = sprite->Border(3) * f.unitScale;
        // Opposite borders that together exceed the image shrink in proportion: left 20 and right
        // 20 in a width of 30 scale by 0.75 to 15 each, and the middle column gets width 0, which
        // Piece skips.
        if (l + r > f.w && l + r > 0) {
            const float s = f.w / (l + r);
            l *= s;
            r *= s;
        }
        if (b + top > f.h && b + top > 0) {
            const float s = f.h / (b + top);
            b *= s;
            top *= s;
        }
        // The source borders follow the texture's scale and not the shrunken destination, so
        // corners are squeezed rather than cropped.
        const float sl = sprite->Border(0) * k, sb = sprite->Border(1) * k;
        const float sr = sprite->Border(2) * k, st = sprite->Border(3) * k;
        const float xs[4] = {0, l, f.w - r, f.w};
        // Rows run from the top in both the destination and the texture, so the top border,
        // Border(3), comes before the bottom one, Border(1).
        const float ys[4] = {0, top, f.h - b, f.h};
        const float us[4] = {0, sl, tw - sr, tw};
        const float vs[4] = {0, st, th - sb, th};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                Piece(texture, us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row], xs[col],
                      ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row], f, color);
            }
        }
        return;
    }

    if (type == Image::Type::Filled) {
        const float a = image.fillAmount();
        switch (image.fillMethod()) {
            case Image::FillMethod::Horizontal:
                if (image.fillOrigin() == 1) {  // from the right
                    // Source and destination are cut by the same fraction, so the picture is
                    // revealed and not squashed. With a 0.25, a texture 100 wide and an image 200
                    // wide, source 75 to 100 goes to 150 to 200.
                    Piece(texture, tw * (1 - a), 0, tw * a, th, f.w * (1 - a), 0, f.w * a, f.h, f, color);
                } else {
                    Piece(texture, 0, 0, tw * a, th, 0, 0, f.w * a, f.h, f, color);
                }
                return;
            case Image::FillMethod::Vertical:
                if (image.fillOrigin() == 1) {  // from the top
                    Piece(texture, 0, 0, tw, th * a, 0, 0, f.w, f.h * a, f, color);
                } else {
                    Piece(texture, 0, th * (1 - a), tw, th * a, 0, f.h * (1 - a), f.w, f.h * a, f, color);
                }
                return;
            default:
                Polygon(texture,
                        RadialPolygon(image.fillMethod(), image.fillOrigin(), image.fillClockwise(), a), f,
                        color);
                return;
        }
    }

    float lx = 0, ly = 0, lw = f.w, lh = f.h;
    if (image.preserveAspect() && sprite && sprite->Size().x > 0 && sprite->Size().y > 0) {
        const float aspect = sprite->Size().x / sprite->Size().y;
        // Fits the sprite inside the box and centres it. A square sprite in a box of 200 x 100 has
        // ratio 2 against aspect 1, so lw becomes 100 and lx 50.
        if (lw / lh > aspect) {
            lw = lh * aspect;
            lx = (f.w - lw) / 2;
        } else {
            lh = lw / aspect;
            ly = (f.h - lh) / 2;
        }
    }
    Piece(texture, 0, 0, tw, th, lx, ly, lw, lh, f, color);
}

void UiRenderer::DrawText(const Text& text, const Frame& f, Color tint, float alpha) {
    if (text.text().empty()) {
        return;
    }
    // Entries are keyed by the object's address. A new Text may turn up at an old address, which
    // is why the stored handle is compared below along with the settings and box size.
    TextEntry& entry = texts_[&text];
    const TextSettings settings = SettingsOf(text, f.unitScale);
    const int boxW = static_cast<int>(std::lround(f.w));
    const int boxH = static_cast<int>(std::lround(f.h));
    // The tint is not part of this test: it is applied as modulation when the texture is drawn, so
    // a fade needs no new rendering. A missing texture also counts as stale.
    const bool stale = entry.text.Get() != &text || entry.texture == nullptr ||
                       !(entry.settings == settings) || entry.boxW != boxW || entry.boxH != boxH;
    if (stale) {
        entry.text = &text;
        entry.settings = settings;
        entry.boxW = boxW;
        entry.boxH = boxH;
        RenderText(entry);
        ++stats_.textRenders;
    }
    entry.lastUsed = frame_;
    if (entry.texture == nullptr) {
        return;
    }
    const Color c{tint.r, tint.g, tint.b, alpha};
    Piece(entry.texture, 0, 0, static_cast<float>(entry.width), static_cast<float>(entry.height),
          entry.offsetX, entry.offsetY, static_cast<float>(entry.width), static_cast<float>(entry.height), f,
          c);
}

void UiRenderer::RenderText(TextEntry& entry) {
    // The old texture goes first, so any early return below leaves the entry with no texture and
    // not with outdated text.
    if (entry.texture != nullptr) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    const TtfFontMetrics metrics;
    const Vector2 box{static_cast<float>(entry.boxW), static_cast<float>(entry.boxH)};
    const TextLayoutResult layout = LayoutText(entry.settings, box, metrics);
    if (layout.lines.empty()) {
        return;
    }
    FontSpec font = entry.settings.font;
    // The layout may settle on another size than the one asked for, and the glyphs must match the
    // size its lines were placed with.
    font.size = layout.fontSize;
    TTF_Font* ttf = FontLibrary::Shared().Get(font);
    if (ttf == nullptr) {
        return;
    }
    // The block covers the box and whatever runs past it.
    float x0 = 0, y0 = 0, x1 = box.x, y1 = box.y;
    // Grows the block to hold overflowing lines, with two spare pixels on the right. A line
    // starting at x -12 moves x0 to -12; its glyphs then land at block pixel 0, and offsetX puts
    // the block back at -12.
    for (const TextLine& line : layout.lines) {
        x0 = std::min(x0, line.x);
        x1 = std::max(x1, line.x + line.width + 2.0f);
        y0 = std::min(y0, line.y);
        y1 = std::max(y1, line.y + static_cast<float>(TTF_FontHeight(ttf)));
    }
    const int w = static_cast<int>(std::ceil(x1 - x0));
    const int h = static_cast<int>(std::ceil(y1 - y0));
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (block == nullptr) {
        return;
    }
    SDL_FillRect(block, nullptr, 0);
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            if (run.text.empty()) {
                continue;
            }
            // Glyphs are rendered in white and coloured by Compose, so runs of different colours
            // share one block and one texture.
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(ttf, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (glyphs == nullptr) {
                continue;
            }
            Compose(block, glyphs, static_cast<int>(std::lround(run.x - x0)),
                    static_cast<int>(std::lround(line.y - y0)), ToSdl(run.color));
            SDL_FreeSurface(glyphs);
        }
    }
    entry.texture = MakeTexture(renderer_, block);
    SDL_FreeSurface(block);
    if (entry.texture != nullptr) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    entry.offsetX = x0;
    entry.offsetY = y0;
    entry.width = w;
    entry.height = h;
}

void UiRenderer::Purge() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Text unused for more than 120 frames is dropped. As this runs on every 60th frame, an
        // entry goes between 121 and 180 frames after its last use, provided Draw reaches its end
        // on that frame.
        if (it->second.text.IsNone() || frame_ - it->second.lastUsed > 120) {
            if (it->second.texture != nullptr) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // Sprite textures have no age limit: they last as long as their image, which the entry
        // watches without keeping it alive.
        if (it->second.owner.expired()) {
            if (it->second.texture != nullptr) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Runtime::Sdl
