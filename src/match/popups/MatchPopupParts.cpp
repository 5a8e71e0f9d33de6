/*
 * Puts together the recurring pieces of the match popups from the shared layout parts: a piece is
 * a Box under a given parent, with an image, text, button, animator or particle system added to
 * it. Sprites go through S, so a missing one is reported under the same "Match popups" label. The
 * functions keep no state; they hand back references or Refs to what they added, for the layouts
 * to wire into their popups.
 */
#include "match/popups/MatchPopupParts.h"

#include "base/Log.h"
#include "engine/Resources.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace Zanpo::UI::Popup::Parts {

using namespace Runtime;

std::shared_ptr<Sprite> S(World& w, const std::string& path) {
    return DEZoveDaz::UI::LayoutSprite(w, path, "Match popups");
}

Text& AddText(GameObject& g, const std::string& text, int size, Color color, bool round) {
    return DEZoveDaz::UI::CentredText(g, text, size, color, round ? kRoundFont : "");
}

Text& Label(World& w, const std::string& name, Transform& parent, Vector2 size, Vector2 at,
            const std::string& text, int fontSize, Color color, bool round) {
    return AddText(Box(w, name, parent, size, at), text, fontSize, color, round);
}

// The caption box is 40 narrower and 30 lower than the button and sits 4 higher than its centre: a
// 300 x 120 button gets a 260 x 90 caption. Ink goes on yellow and white on red to stay readable.
Button& MakeButton(World& w, const std::string& name, Transform& parent, Vector2 size, Vector2 at,
                   bool yellow, const std::string& caption, Text** captionOut) {
    GameObject& g = Box(w, name, parent, size, at);
    AddImage(g, S(w, yellow ? "Sprites/UI/button_yellow" : "Sprites/UI/button_red"), true);
    GameObject& label = Box(w, "Caption", g.transform(), {size.x - 40.0f, size.y - 30.0f}, {0.0f, 4.0f});
    Text& text = AddText(label, caption, 54, yellow ? kInk : Color::White());
    if (captionOut != nullptr) {
        *captionOut = &text;
    }
    return g.AddComponent<Button>();
}

PopupLayoutOptions PanelOptions(World& w, Vector2 size, float dimming) {
    return DEZoveDaz::UI::PanelOptions(S(w, "Sprites/UI/popup_panel"), size, dimming);
}

PopupLayoutOptions InvisiblePanelOptions(Vector2 size, float dimming) {
    PopupLayoutOptions o;
    o.panelSize = size;
    o.dimmingColor = {0.0f, 0.0f, 0.0f, dimming};
    // The panel keeps its size for the content laid out on it; only its alpha is 0.
    o.panelColor = kInvisible;
    return o;
}

void Title(World& w, Transform& panel, float panelHeight, const std::string& title, float width) {
    // The plate is centred 4 below the panel's top edge: on a panel 600 high it sits at 296 and,
    // being 100 high, reaches from 246 to 346, so it stands 46 above the edge.
    GameObject& plate = Box(w, "TitlePlate", panel, {width, 100.0f}, {0.0f, panelHeight / 2.0f - 4.0f});
    AddImage(plate, S(w, "Sprites/MatchPopups/title_plate"));
    GameObject& label = Box(w, "Title", plate.transform(), {width - 60.0f, 80.0f}, {0.0f, 4.0f});
    AddText(label, title, 50, Color::White());
}

void DecisionTransitions(DEZoveDaz::UI::PopupBase& popup) {
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::ScaleUp;
    popup.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::ScaleDown;
    popup.showEase = Ease::OutBack;
    popup.hideEase = Ease::InBack;
    popup.showingTime = 0.25f;
    popup.hidingTime = 0.2f;
}

std::vector<Ref<Image>> CardRow(World& w, Transform& parent, int count, Vector2 size, float spacing,
                                Vector2 at, const std::string& prefix) {
    std::vector<Ref<Image>> images;
    // Half the row's span to the left of the centre: 3 cards spaced 110 around 0 start at -110 and
    // end at 110, 2 cards stand at -55 and 55. A count of 0 gives an empty list.
    const float first = at.x - spacing * static_cast<float>(count - 1) / 2.0f;
    for (int i = 0; i < count; ++i) {
        GameObject& card = Box(w, prefix + std::to_string(i), parent, size, {first + spacing * i, at.y});
        Image& image = AddImage(card, S(w, "Sprites/Cards/card_back"));
        image.SetType(Image::Type::Simple);
        images.emplace_back(&image);
    }
    return images;
}

// The animator is added even when its controller cannot be loaded, so the caller has a valid
// reference either way.
Animator& AddAnimator(GameObject& g, const std::string& controller) {
    Animator& animator = g.AddComponent<Animator>();
    if (auto c = AnimatorController::Load(controller)) {
        animator.SetController(c);
    } else {
        DEZoveDaz::Util::Log::Error("Match popups: no animator controller \"" + controller + "\"");
    }
    return animator;
}

ParticleSystem& AddParticles(World& w, const std::string& name, Transform& parent, Vector2 at,
                             std::shared_ptr<Sprite> sprite) {
    GameObject& g = Box(w, name, parent, {10.0f, 10.0f}, at);
    ParticleSystem& ps = g.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.renderer.sprite = std::move(sprite);
    // The effect may lie over buttons, so it must not catch their touches.
    g.AddComponent<ParticleSystemRenderer>().SetRaycastTarget(false);
    return ps;
}

}  // namespace Zanpo::UI::Popup::Parts
