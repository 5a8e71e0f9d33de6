/*
 * Builds the pieces of a popup layout by wrapping the world's object and component calls in single
 * functions. The object returned by Box can go straight into AddImage or CentredText, which add a
 * component to it and return that component for further changes.
 */
#include "foundation/ui/LayoutParts.h"

#include "base/Log.h"
#include "engine/Resources.h"

namespace DEZoveDaz::UI {

using namespace Runtime;

std::shared_ptr<Sprite> LayoutSprite(World& w, const std::string& path, const std::string& who) {
    std::shared_ptr<Sprite> sprite = w.Resources().Load<Sprite>(path);
    if (!sprite) {
        DEZoveDaz::Util::Log::Error(who + ": no sprite \"" + path + "\"");
    }
    return sprite;
}

GameObject& Box(World& w, const std::string& name, Transform& parent, Vector2 size, Vector2 at,
                Vector2 anchor) {
    GameObject& g = w.CreateUiObject(name, &parent);
    RectTransform& rt = *g.rectTransform();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return g;
}

Image& AddImage(GameObject& g, std::shared_ptr<Sprite> sprite, bool raycast) {
    Image& image = g.AddComponent<Image>();
    // The border has to be read before the sprite is moved into the image. A null sprite skips the
    // check and leaves the image's type as it was created.
    if (sprite && sprite->HasBorder()) {
        image.SetType(Image::Type::Sliced);
    }
    image.SetSprite(std::move(sprite));
    image.SetRaycastTarget(raycast);
    return image;
}

Text& CentredText(GameObject& g, const std::string& text, int size, Color color, const std::string& font) {
    Text& t = g.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetAlignment(Text::Alignment::MiddleCenter);
    if (!font.empty()) {
        t.SetFont(font);
    }
    return t;
}

PopupLayoutOptions PanelOptions(std::shared_ptr<Sprite> panelSprite, Vector2 size, float dimming) {
    PopupLayoutOptions o;
    o.panelSize = size;
    // The flag follows from the alpha: 0.6 gives a black screen of alpha 0.6, while 0 makes
    // BuildPopup create no "Dimming" object.
    o.dimming = dimming > 0.0f;
    o.dimmingColor = {0.0f, 0.0f, 0.0f, dimming};
    o.panelSprite = std::move(panelSprite);
    return o;
}

}  // namespace DEZoveDaz::UI
