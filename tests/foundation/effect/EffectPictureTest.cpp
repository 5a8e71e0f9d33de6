// A screenshot of the card table at the moment a played card misses: the smoke puff of the effect
// manager in flight around the card and the "KISS" banner of the info-text pool fully shown (960 x 540,
// the 1920 x 1080 design at half size, software renderer, seeded engine random).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/EngineRandom.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/sdl/SdlTestSupport.h"
#include "engine/sdl/SpriteImage.h"
#include "foundation/effect/EffectManager.h"
#include "foundation/ui/InfoTextPool.h"
#include "support/GoldenImage.h"

namespace {

using namespace Runtime;
using DEZoveDaz::Effect::EffectManager;
using DEZoveDaz::Effect::ParticleEffect;
using DEZoveDaz::UI::AnimatorInfoText;
using DEZoveDaz::UI::InfoTextPool;
using DEZoveDaz::UI::InfoTextShowData;

const Color kTable{0.16f, 0.36f, 0.24f, 1};

// "Show" pops the banner up from nothing with an overshoot.
std::shared_ptr<AnimatorController> BannerController() {
    auto show = std::make_shared<AnimationClip>("Kiss_Show");
    AnimationCurve scale;
    scale.property = AnimatedProperty::Scale;
    // One component means that one number scales every axis, so each key holds a single value.
    scale.components = 1;
    AnimationKey from;
    from.value = {0.0f};
    AnimationKey to;
    to.time = 0.25;
    to.value = {1.0f};
    // The ease goes past 1 before it settles there at 0.25 seconds. A picture taken earlier would
    // catch the banner at some other size.
    to.ease = Ease::OutBack;
    scale.keys = {from, to};
    show->AddCurve(scale);
    auto reset = std::make_shared<AnimationClip>("Kiss_Reset");
    // Copied for the property and the component count; the keys are replaced by one that holds
    // scale 0.
    AnimationCurve hidden = scale;
    hidden.keys = {from};
    reset->AddCurve(hidden);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Reset", reset);
    controller->AddState("Show", show);
    // Hide uses the same clip as Reset, so the banner vanishes at once instead of shrinking.
    controller->AddState("Hide", reset);
    return controller;
}

TEST(EffectPicture, ASmokePuffAndAnEventBannerOverACard) {
    // The source is declared before the scope that uses it, and both before the scene, so they are
    // in place for each random number drawn and are destroyed after the scene. Without a fixed
    // seed the puff would differ in every run and could not be compared with a stored picture.
    DEZoveDaz::Util::SeededRandomSource seeded(2024);
    DEZoveDaz::Util::ScopedRandomSource useSeeded(seeded);
    SdlTest::DrawnScene s;
    s.Fill(s.canvas, kTable);
    GameObject& card = s.Box("Card", nullptr, {150, 240}, {-200, -60});
    s.Fill(card, Color::White()).SetSprite(s.Sprite("Sprites/Cards/card_02_0"));
    GameObject& effects = s.Box("EffectRoot", nullptr, {1920, 1080});
    GameObject& texts = s.Box("InfoTextRoot", nullptr, {1920, 1080});

    std::string error;
    // Loaded once and captured by value below, so every copy made from the prefab shares the
    // sprite and keeps it alive.
    std::shared_ptr<Sprite> dot = Sdl::LoadSpriteFile(ZANPO_TEST_DATA_DIR "/assets/soft_dot.svg", &error);
    ASSERT_NE(dot, nullptr) << error;
    s.w.Resources().RegisterPrefab("Prefabs/Effects/Test/Hwatoo_Smoke", [dot](GameObject& o) {
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.main.playOnAwake = false;
        ps.main.loop = false;
        ps.main.duration = 0.2f;
        // The shortest life, 0.6, is twice the 0.3 seconds at which the picture is taken, so none
        // of the particles has died by then.
        ps.main.startLifetime = {0.6f, 0.9f};
        ps.main.startSpeed = {250.0f, 700.0f};
        ps.main.startSize = {90.0f, 170.0f};
        ps.main.startColor = ColorRange(Color(0.95f, 0.95f, 0.92f, 0.9f), Color(0.75f, 0.72f, 0.68f, 0.8f));
        ps.main.gravity = 260.0f;
        // Particles already emitted stay on their own paths even if the effect's object is moved.
        ps.main.simulationSpace = ParticleSimulationSpace::World;
        ps.emission.rateOverTime = 0.0f;
        ps.emission.bursts = {{0.0f, 28.0f}};
        ps.shape.shape = ParticleShape::Circle;
        ps.shape.radius = 40.0f;
        ps.shape.arc = 180.0f;  // upwards and sideways, off the table
        ps.sizeOverLifetime.enabled = true;
        // A factor on the start size, from 0.6 at birth to 1.4 at death; halfway through its life
        // a particle has its start size.
        ps.sizeOverLifetime.size.keys = {{0.0f, 0.6f}, {1.0f, 1.4f}};
        ps.colorOverLifetime.enabled = true;
        // Full colour for the first half of the life, then a fade to nothing. At 0.3 seconds a
        // particle is between 0.3 / 0.9 = a third and 0.3 / 0.6 = half of its way, so the picture
        // shows the puff just before it starts to fade.
        ps.colorOverLifetime.color.keys = {
            {0.0f, Color::White()}, {0.5f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
        ps.renderer.sprite = dot;
        o.AddComponent<ParticleSystemRenderer>();
        o.AddComponent<ParticleEffect>().isActiveOnOff = true;
    });
    // The builder captures the scene by reference, so it may run only while the scene exists.
    s.w.Resources().RegisterPrefab("Prefabs/InfoText/KISS", [&s](GameObject& o) {
        o.rectTransform()->SetSizeDelta({420, 150});
        Image& back = o.AddComponent<Image>();
        back.SetSprite(s.Sprite("Sprites/UI/button_red"));
        back.SetType(Image::Type::Sliced);
        // The controller's states carry the names Reset, Show and Hide, and the pooled text is
        // shown through them.
        o.AddComponent<Animator>().SetController(BannerController());
        GameObject& label = o.world().CreateUiObject("Label", &o.transform());
        label.rectTransform()->StretchToParent();
        Text& t = label.AddComponent<Text>();
        t.SetText("쪽!");
        t.SetFontSize(84);
        t.SetFontStyle(Text::FontStyle::Bold);
        auto& text = o.AddComponent<AnimatorInfoText>();
        text.duration = 1.0f;
        text.textCount = 1;
    });

    EffectManager& effectManager = *EffectManager::Instance();
    // After the registration above, because the pools are built from the templates found in the
    // folder. There is no popup root, as none of the effects here asks for one.
    effectManager.PreInit(&effects.transform(), nullptr, "Prefabs/Effects/Test");
    InfoTextPool& pool = texts.AddComponent<InfoTextPool>();
    pool.textPoolRoot = texts.rectTransform();
    // The key is the name that ShowInfoText looks up. The entry is the component on the prefab's
    // template, and it has to be there before PreInit makes the copies.
    pool.infoTextTemplateDic["KISS"] =
        s.w.Resources().Load<Prefab>("Prefabs/InfoText/KISS")->Template().GetComponent<AnimatorInfoText>();
    pool.PreInit();

    // Positions read before this frame would be in unscaled design units.
    s.h.Step();                                              // the canvas takes its scale in the first frame
    const Vector3 cardCentre = card.transform().Position();  // screen pixels
    effectManager.PlayEffect("Hwatoo_Smoke", {cardCentre.x, cardCentre.y - 20.0f}, Quaternion::Identity());
    // The banner above and to the right of the card.
    const float scale = s.canvas.transform().LocalScale().x;
    // The offsets are in design units and become pixels through the canvas scale: at half size 320
    // and 210 turn into 160 and 105. The time returned equals the text's duration of 1.0 plus the
    // 0.25 of the Show clip.
    EXPECT_FLOAT_EQ(
        pool.ShowInfoText(
            "KISS", InfoTextShowData{{cardCentre.x + 320.0f * scale, cardCentre.y + 210.0f * scale}, 0.0f}),
        1.25f);
    // Late enough for the banner to have settled at full size after 0.25 seconds, and early enough
    // for all the smoke to be alive.
    s.h.StepSeconds(0.3);

    const auto* smoke = effectManager.PoolOf("Hwatoo_Smoke")->PopList.front().Get();
    ASSERT_NE(smoke, nullptr);
    // The whole burst. Checking the count first tells a wrong simulation from a wrong drawing when
    // the picture differs.
    EXPECT_EQ(smoke->GetComponent<ParticleSystem>()->particleCount(), 28);
    s.view.Draw();
    // One quad for each live particle. The figures belong to the last Draw, so they are read after
    // it.
    EXPECT_EQ(s.view.Renderer().LastStats().quads, 28);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/foundation/effect/golden/smoke_and_kiss_banner.png",
                                              s.view.Capture()));
}

}  // namespace
