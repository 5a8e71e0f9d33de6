#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

namespace Runtime {

// Something loaded by path from the resources (assets/): texts, sprites, templates; later audio clips.
class Asset {
public:
    virtual ~Asset() = default;
    // The file or entry name without folder and extension ("btn_close").
    const std::string& name() const { return name_; }
    // The resource path it was found under ("Sprites/sp_ingame/btn_close").
    const std::string& path() const { return path_; }
    void SetIdentity(std::string path, std::string name) {
        path_ = std::move(path);
        name_ = std::move(name);
    }

private:
    std::string name_;
    std::string path_;
};

// The text of a resource file (static-data tables, lists).
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A picture to draw: its native size in pixels and a nine-slice border (left, bottom, right, top).
// The renderer keeps its texture in `texture` (opaque to the engine core).
class Sprite final : public Asset {
public:
    Sprite() = default;
    Sprite(std::string name, Vector2 size, float borderLeft = 0, float borderBottom = 0,
           float borderRight = 0, float borderTop = 0)
        : size_(size), border_{borderLeft, borderBottom, borderRight, borderTop} {
        SetIdentity(name, name);
    }
    Vector2 Size() const { return size_; }
    bool HasBorder() const { return border_[0] > 0 || border_[1] > 0 || border_[2] > 0 || border_[3] > 0; }
    float Border(int side) const { return border_[side]; }

    std::shared_ptr<void> texture;

private:
    Vector2 size_{};
    float border_[4] = {0, 0, 0, 0};
};

}  // namespace Runtime
