/*
 * Assembles the pieces from which the hub popups' layouts are made. The small helpers add one
 * component to an object, and the larger ones make a box first and then combine the small ones, so
 * a change to Picture or Words reaches nearly everything built here. Pictures ignore touches
 * unless a caller turns them on, as the buttons do. Bad animation data is logged and building goes
 * on.
 */
#include "hub/popups/HubPopupParts.h"

#include "base/Log.h"
#include "engine/Canvas.h"
#include "engine/anim/AnimatorController.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace Velk::Popup::Parts {

using namespace Runtime;
using DEZoveDaz::Util::Log;
using Velk::Sdb::ButtonColor;

std::shared_ptr<Sprite> Art(World& w, const std::string& path) {
    return DEZoveDaz::UI::LayoutSprite(w, path, "Hub popups");
}

// The colour's numeric value is the index into the names, so the list must follow the order of the
// enum, with one name for each colour. A colour added to the enum needs its name here, or the
// index runs past the end.
std::shared_ptr<Sprite> ButtonArt(World& w, ButtonColor color) {
    static const char* const kNames[] = {"beige",  "blue",   "green", "brown",
                                         "yellow", "orange", "pink",  "red"};
    return Art(w, std::string("Sprites/Velk/Buttons/button_") + kNames[static_cast<int>(color)]);
}

Image& Picture(GameObject& g, std::shared_ptr<Sprite> sprite) {
    return DEZoveDaz::UI::AddImage(g, std::move(sprite));
}

Text& Words(GameObject& g, const std::string& text, int size, Color color, bool rich) {
    Text& t = DEZoveDaz::UI::CentredText(g, text, size, color, kFont);
    // Set in both cases, so the argument alone decides whether markup is interpreted.
    t.SetSupportRichText(rich);
    return t;
}

Text& Label(World& w, const std::string& name, Transform& parent, Vector2 size, Vector2 at,
            const std::string& text, int fontSize, Color color, bool rich) {
    return Words(Box(w, name, parent, size, at), text, fontSize, color, rich);
}

// The caption's font size follows the height: 38 percent, cut to a whole number, so a pill 120
// high gets 45 and one 130 high gets 49.
Button& PillButton(World& w, const std::string& name, Transform& parent, Vector2 size, Vector2 at,
                   ButtonColor color, const std::string& caption, Text** captionOut) {
    GameObject& g = Box(w, name, parent, size, at);
    // The image has to take touches for the button to be pressed.
    Picture(g, ButtonArt(w, color)).SetRaycastTarget(true);
    // These four get a white caption; the remaining colours get a brown one.
    const bool dark = color == ButtonColor::Green || color == ButtonColor::Brown ||
                      color == ButtonColor::Red || color == ButtonColor::Blue;
    Text& text = Label(w, "Caption", g.transform(), {size.x - 40.0f, size.y - 24.0f}, {0.0f, 3.0f}, caption,
                       static_cast<int>(size.y * 0.38f), dark ? kWhite : kBrown);
    if (captionOut != nullptr)
        *captionOut = &text;
    return g.AddComponent<Button>();
}

DEZoveDaz::UI::PopupLayoutOptions PanelOptions(World& w, Vector2 size, float dimming) {
    return DEZoveDaz::UI::PanelOptions(Art(w, "Sprites/UI/popup_panel"), size, dimming);
}

DEZoveDaz::UI::PopupLayoutOptions OpenOptions(float dimming) {
    DEZoveDaz::UI::PopupLayoutOptions o;
    // A clear panel over the whole design area, so content can be placed from the middle of the
    // screen as on any other panel.
    o.panelSize = {1920.0f, 1080.0f};
    o.dimmingColor = {0.0f, 0.0f, 0.0f, dimming};
    o.panelColor = kClear;
    return o;
}

Text& TitlePlate(World& w, Transform& parent, Vector2 at, float width, const std::string& text, bool rich) {
    // The names "Title" and "Text" matter: the coin offers look the text up by them, and the
    // reward clips scale an object named "Title".
    GameObject& plate = Box(w, "Title", parent, {width, 110.0f}, at);
    Picture(plate, Art(w, "Sprites/Velk/Hud/top_section_bg"));
    return Label(w, "Text", plate.transform(), {width - 70.0f, 90.0f}, {0.0f, 2.0f}, text, 50, kWhite, rich);
}

Transform& Ray(World& w, const std::string& name, Transform& parent, Vector2 at, float size) {
    // Square, so it keeps its outline as it turns about the middle.
    GameObject& g = Box(w, name, parent, {size, size}, at);
    Picture(g, Art(w, "Sprites/sp_ingame/winning_ray")).SetColor({1.0f, 0.97f, 0.85f, 1.0f});
    return g.transform();
}

// Speed and size are upper limits: each particle gets 50 to 100 percent of the speed and 60 to 100
// percent of the size, so the burst does not look uniform.
ParticleSystem& Burst(World& w, const std::string& name, Transform& parent, Vector2 at,
                      std::shared_ptr<Sprite> sprite, int count, float speed, float size) {
    GameObject& g = Box(w, name, parent, {10.0f, 10.0f}, at);
    ParticleSystem& ps = g.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = false;
    ps.main.duration = 0.3f;
    ps.main.startLifetime = {0.8f, 1.3f};
    ps.main.startSpeed = {speed * 0.5f, speed};
    ps.main.startSize = {size * 0.6f, size};
    ps.main.startRotation = {0.0f, 360.0f};
    // Grows with the speed, so a faster burst keeps the shape of its arcs and only spreads wider.
    ps.main.gravity = speed * 0.8f;
    // No steady stream: the single burst at time 0 gives all the particles, between 80 and 100
    // percent of the count, so 16 to 20 for a count of 20.
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts.push_back({0.0f, {count * 0.8f, static_cast<float>(count)}});
    ps.shape.shape = ParticleShape::Circle;
    ps.shape.radius = 30.0f;
    ps.colorOverLifetime.enabled = true;
    // Full colour for the first 70 percent of a particle's life, then a fade. The clear colour is
    // white too, so nothing darkens on the way out.
    ps.colorOverLifetime.color.keys = {{0.0f, kWhite}, {0.7f, kWhite}, {1.0f, kClear}};
    ps.renderer.sprite = std::move(sprite);
    // Keeps flying particles from catching presses meant for the buttons.
    g.AddComponent<ParticleSystemRenderer>().SetRaycastTarget(false);
    return ps;
}

// The name serves only to tell in the log which object's clips failed.
Animator& AddClips(GameObject& g, const std::string& name, const char* controllerJson) {
    Animator& animator = g.AddComponent<Animator>();
    std::string error;
    if (auto controller = AnimatorController::FromJson(controllerJson, {}, &error))
        animator.SetController(controller);
    else
        Log::Error("Hub popups: the clips of " + name + " do not read: " + error);
    return animator;
}

}  // namespace Velk::Popup::Parts
