/*
 * Supplies the table's particle effects and word banners as prefab builders that are registered
 * under fixed paths. One table of keys, words and looks drives the banners: registration binds
 * each row to a builder, and the key list, the word lookup and the filling of the pool read the
 * same rows, so a new row reaches all of them. The register functions must run before
 * AddBannerTemplates, which loads the banners back from the store by path and puts their text
 * components into the pool. The smoke and tear effects wait to be played, while the sparks of a
 * banner start by themselves.
 */
#include "table/effects/TableEffects.h"

#include <map>
#include <memory>
#include <string>

#include "base/Log.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "foundation/effect/EffectBase.h"
#include "foundation/ui/InfoText.h"
#include "foundation/ui/InfoTextPool.h"

namespace Zanpo::Ingame::Client::TableEffects {

using Runtime::Color;
using Runtime::ColorRange;
using Runtime::GameObject;
using Runtime::Image;
using Runtime::ParticleSystem;
using Runtime::Text;
using Runtime::Vector2;

namespace {

constexpr const char* kSmokeSprite = "Animations/Table/Sprites/smoke_puff";
constexpr const char* kTearSprite = "Animations/Table/Sprites/tear_drop";
constexpr const char* kSparkSprite = "Animations/Table/Sprites/spark";
constexpr const char* kBannerController = "Animations/Common/InfoTextBanner";

// The look decides more than the colour: Event is the small, short banner, while Gold and Blue
// share the large size, the longer duration and the sparks.
enum class BannerLook { Event, Gold, Blue };

// One banner. The key is both the last part of the prefab path and the name in the pool, so
// changing it changes what callers must ask for; the text is only what is shown.
struct BannerSpec {
    const char* key;
    const char* text;
    BannerLook look;
};

// The words of the banners. Card events are red ribbons, the brights gold, the sets blue.
constexpr BannerSpec kBanners[] = {
    {"KISS", "쪽!", BannerLook::Event},
    {"PPUK", "뻑!", BannerLook::Event},
    {"PPUK_FIRST", "첫뻑!", BannerLook::Event},
    {"DDADAK", "따닥!", BannerLook::Event},
    {"CLEAN", "싹쓸이!", BannerLook::Event},
    {"EAT_PPUK", "뻑 먹기!", BannerLook::Event},
    {"SELF_EAT_PPUK", "자뻑!", BannerLook::Event},
    {"SHAKING", "흔들기!", BannerLook::Event},
    {"BOMB", "폭탄!", BannerLook::Event},
    {"KWANG_3", "삼광!", BannerLook::Gold},
    {"KWANG_3_BI", "비삼광!", BannerLook::Gold},
    {"KWANG_4", "사광!", BannerLook::Gold},
    {"KWANG_5", "오광!", BannerLook::Gold},
    {"GODORI", "고도리!", BannerLook::Blue},
    {"CHEONG_DAN", "청단!", BannerLook::Blue},
    {"HONG_DAN", "홍단!", BannerLook::Blue},
    {"CHO_DAN", "초단!", BannerLook::Blue},
    {"Stop", "스톱!", BannerLook::Event},
};

std::shared_ptr<Runtime::Sprite> LoadSprite(GameObject& o, const char* path) {
    return o.world().Resources().Load<Runtime::Sprite>(path);
}

// Dust thrown up and sideways off the table by a card that matched nothing.
void BuildSmoke(GameObject& o) {
    auto& ps = o.AddComponent<ParticleSystem>();
    // Nothing plays when the object wakes; the puff has to be started from outside through its
    // effect component.
    ps.main.playOnAwake = false;
    ps.main.loop = false;
    ps.main.duration = 0.15f;
    ps.main.startLifetime = {0.45f, 0.7f};
    ps.main.startSpeed = {160.0f, 420.0f};
    ps.main.startSize = {50.0f, 110.0f};
    ps.main.startColor = ColorRange(Color(0.98f, 0.96f, 0.9f, 0.85f), Color(0.8f, 0.76f, 0.68f, 0.7f));
    ps.main.gravity = 180.0f;
    // In world space the particles already thrown stay where they are when the effect object
    // moves.
    ps.main.simulationSpace = Runtime::ParticleSimulationSpace::World;
    // With no steady rate, everything comes from the bursts: here 18 puffs at once at time 0.
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, 18.0f}};
    ps.shape.shape = Runtime::ParticleShape::Circle;
    ps.shape.radius = 30.0f;
    // An arc of 180 degrees uses only half of the circle, which keeps the dust from spreading in
    // every direction.
    ps.shape.arc = 180.0f;
    ps.sizeOverLifetime.enabled = true;
    // Scales the start size over a puff's life, from half to one and a half times: one that starts
    // at 100 grows from 50 to 150.
    ps.sizeOverLifetime.size.keys = {{0.0f, 0.5f}, {1.0f, 1.5f}};
    ps.colorOverLifetime.enabled = true;
    // Full strength for the first 40 percent of the life, then a fade to clear. A puff that lives
    // 0.5 seconds begins to fade after 0.2. The white keys leave the start colour's tint as it is.
    ps.colorOverLifetime.color.keys = {
        {0.0f, Color::White()}, {0.4f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
    ps.renderer.sprite = LoadSprite(o, kSmokeSprite);
    o.AddComponent<Runtime::ParticleSystemRenderer>();
    auto& effect = o.AddComponent<DEZoveDaz::Effect::ParticleEffect>();
    effect.isActiveOnOff = true;
    effect.effectCount = 2;
}

// A few tear drops that jump up and fall off the card.
void BuildTear(GameObject& o) {
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = false;
    ps.main.duration = 0.3f;
    ps.main.startLifetime = {0.8f, 1.0f};
    ps.main.startSpeed = {220.0f, 360.0f};
    ps.main.startSize = {26.0f, 38.0f};
    ps.main.startColor = ColorRange(Color::White(), Color(0.85f, 0.92f, 1.0f, 1.0f));
    // Five times the smoke's gravity, so that the drops turn and fall within their life of 0.8 to
    // 1 second.
    ps.main.gravity = 900.0f;
    ps.main.simulationSpace = Runtime::ParticleSimulationSpace::World;
    ps.emission.rateOverTime = 0.0f;
    // Seven drops in two groups, so they do not all leap together. The duration of 0.3 has to stay
    // longer than the second burst's time of 0.12, or that burst would be lost.
    ps.emission.bursts = {{0.0f, 4.0f}, {0.12f, 3.0f}};
    ps.shape.shape = Runtime::ParticleShape::Cone;
    ps.shape.angle = 35.0f;
    ps.shape.radius = 18.0f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color.keys = {
        {0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
    ps.renderer.sprite = LoadSprite(o, kTearSprite);
    o.AddComponent<Runtime::ParticleSystemRenderer>();
    auto& effect = o.AddComponent<DEZoveDaz::Effect::ParticleEffect>();
    effect.isActiveOnOff = true;
    effect.effectCount = 1;
}

// Sparks behind the gold and blue banners.
void AddSparks(GameObject& banner) {
    GameObject& g = banner.world().CreateUiObject("Sparks", &banner.transform());
    auto& ps = g.AddComponent<ParticleSystem>();
    // Unlike the two card effects, the sparks play as soon as their object wakes, so they need no
    // effect component and start along with the banner.
    ps.main.playOnAwake = true;
    ps.main.loop = false;
    ps.main.duration = 0.2f;
    ps.main.startLifetime = {0.5f, 0.8f};
    ps.main.startSpeed = {200.0f, 380.0f};
    ps.main.startSize = {14.0f, 26.0f};
    ps.main.startColor = ColorRange(Color::White(), Color(1.0f, 0.9f, 0.6f, 1.0f));
    ps.main.gravity = 120.0f;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.05f, 14.0f}};
    ps.shape.shape = Runtime::ParticleShape::Circle;
    ps.shape.radius = 60.0f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color.keys = {{0.0f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
    ps.renderer.sprite = LoadSprite(g, kSparkSprite);
    g.AddComponent<Runtime::ParticleSystemRenderer>();
    // Keeps the sparks first among the banner's children, ahead of the label, so that they do not
    // cover the word.
    g.transform().SetAsFirstSibling();
}

// Builds a banner on the prefab's root: background, sparks if any, label, animator and the text
// component the pool works with. All differences between banners come from spec.
void BuildBanner(GameObject& o, const BannerSpec& spec) {
    // Gold and blue are the big ones. "KWANG_3" becomes 420 x 150 with letters of 76 and lasts 0.9
    // seconds; "KISS" becomes 300 x 120 with letters of 60 and lasts 0.6.
    const bool big = spec.look != BannerLook::Event;
    const Vector2 size = big ? Vector2{420.0f, 150.0f} : Vector2{300.0f, 120.0f};
    o.rectTransform()->SetSizeDelta(size);
    // A banner appears over the cards, so it must not catch touches meant for them.
    o.AddComponent<Runtime::CanvasGroup>().SetBlocksRaycasts(false);
    Image& back = o.AddComponent<Image>();
    back.SetRaycastTarget(false);
    const char* sprite = spec.look == BannerLook::Gold   ? "Animations/Table/Sprites/banner_gold"
                         : spec.look == BannerLook::Blue ? "Animations/Table/Sprites/banner_blue"
                                                         : "Animations/Table/Sprites/banner_ribbon";
    back.SetSprite(LoadSprite(o, sprite));
    back.SetType(Image::Type::Sliced);
    if (big) {
        AddSparks(o);
    }
    GameObject& label = o.world().CreateUiObject("Label", &o.transform());
    label.rectTransform()->StretchToParent();
    label.rectTransform()->SetAnchoredPosition({0.0f, 4.0f});
    Text& t = label.AddComponent<Text>();
    t.SetText(spec.text);
    t.SetFont("NanumSquareB");
    t.SetFontSize(big ? 76 : 60);
    t.SetRaycastTarget(false);
    // Dark red letters for contrast on the gold background, near-white on the red and blue ones.
    t.SetColor(spec.look == BannerLook::Gold ? Color(0.42f, 0.07f, 0.1f, 1.0f)
                                             : Color(0.99f, 0.98f, 0.95f, 1.0f));
    auto& animator = o.AddComponent<Runtime::Animator>();
    animator.SetController(Runtime::AnimatorController::Load(kBannerController));
    // AddBannerTemplates looks for exactly this component type on the template's root, so it must
    // stay on o and not move to a child.
    auto& text = o.AddComponent<DEZoveDaz::UI::AnimatorInfoText>();
    text.duration = big ? 0.9f : 0.6f;
    text.textCount = 2;
}

// Registration and loading both get their path here, which keeps them in step: "KISS" gives
// "Prefabs/InfoText/Table/KISS".
std::string BannerPath(std::string_view key) {
    return std::string(kBannerFolder) + "/" + std::string(key);
}

}  // namespace

void RegisterEffectTemplates(Runtime::ResourceStore& store) {
    store.RegisterPrefab(std::string(kEffectFolder) + "/Hwatoo_Smoke", &BuildSmoke);
    store.RegisterPrefab(std::string(kEffectFolder) + "/Hwatoo_Tear", &BuildTear);
}

void RegisterBannerTemplates(Runtime::ResourceStore& store) {
    for (const BannerSpec& spec : kBanners) {
        // The spec is captured by value, so each builder carries its own key, word and look.
        store.RegisterPrefab(BannerPath(spec.key), [spec](GameObject& o) { BuildBanner(o, spec); });
    }
}

const std::vector<std::string>& BannerKeys() {
    // Built once, on the first call, in the order of kBanners. The list is static, so the returned
    // reference stays valid for later use.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const BannerSpec& spec : kBanners) {
            k.emplace_back(spec.key);
        }
        return k;
    }();
    return keys;
}

// Searches the table for an exact match, capitals included: "Stop" gives its word, while "STOP" or
// "Go" gives an empty view. The result points at a string literal, so it does not expire.
std::string_view BannerText(std::string_view key) {
    for (const BannerSpec& spec : kBanners) {
        if (key == spec.key) {
            return spec.text;
        }
    }
    return {};
}

void AddBannerTemplates(DEZoveDaz::UI::InfoTextPool& pool, Runtime::ResourceStore& store) {
    for (const std::string& key : BannerKeys()) {
        // An entry that is already there wins, so a caller can put in its own template beforehand,
        // and a repeated call changes nothing for it.
        if (pool.infoTextTemplateDic.count(key) != 0) {
            continue;
        }
        const std::shared_ptr<Runtime::Prefab> prefab = store.Load<Runtime::Prefab>(BannerPath(key));
        // One unregistered banner costs only itself: it is logged and the rest still go in. The
        // check also keeps an empty entry out of the dictionary.
        if (!prefab) {
            DEZoveDaz::Util::Log::Error("TableEffects: the banner template of \"" + key +
                                        "\" is not registered");
            continue;
        }
        pool.infoTextTemplateDic[key] = prefab->Template().GetComponent<DEZoveDaz::UI::AnimatorInfoText>();
    }
}

}  // namespace Zanpo::Ingame::Client::TableEffects
