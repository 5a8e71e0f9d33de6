/*
 * Builds the object tree of the result popup and hands the popup a reference to each part it later
 * fills, hides or animates. Texts and pictures that depend on the game are created empty, because
 * GameResultPopup sets them at each result. The win or loss case and the draw case are two canvas
 * groups in one content box, sharing its ribbon and buttons. Anchors are chosen so that the parts
 * stay in place when the popup changes the height of the content and the score box. Confetti and
 * fireworks hang from the panel, outside that box.
 */
#include "match/popups/GameResultPopupBuilder.h"

#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "match/popups/MatchPopupParts.h"

namespace Zanpo::UI::Popup {

using namespace Runtime;
using namespace Parts;

namespace {

// Makes two mirrored confetti sources, 420 to the left and right of the middle, and lists them in
// winningParticles, which OnStartWinningEffect plays.
void WinningParticles(World& w, GameResultPopup& popup, Transform& parent) {
    const std::shared_ptr<Sprite> spark = S(w, "Sprites/MatchPopups/spark");
    for (int side = 0; side < 2; ++side) {
        ParticleSystem& ps = AddParticles(w, side == 0 ? "ConfettiLeft" : "ConfettiRight", parent,
                                          {side == 0 ? -420.0f : 420.0f, 300.0f}, spark);
        ps.main.loop = false;
        ps.main.duration = 0.5f;
        ps.main.startLifetime = {1.2f, 1.8f};
        ps.main.startSpeed = {380.0f, 620.0f};
        ps.main.startSize = {16.0f, 30.0f};
        ps.main.startRotation = {0.0f, 360.0f};
        ps.main.gravity = 520.0f;
        ps.main.startColor.min = kGold;
        ps.main.startColor.max = Color{1.0f, 1.0f, 0.9f, 1.0f};
        // No steady stream: each Play gives a single burst of 26 to 32 pieces at time 0.
        ps.emission.rateOverTime = 0.0f;
        ps.emission.bursts.push_back({0.0f, {26.0f, 32.0f}});
        ps.shape.shape = ParticleShape::Cone;
        ps.shape.angle = 30.0f;
        ps.shape.radius = 20.0f;
        ps.colorOverLifetime.enabled = true;
        // A piece stays opaque for 70% of its life and then fades, so one that lives 1.5 seconds
        // starts to fade at 1.05.
        ps.colorOverLifetime.color.keys = {
            {0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, kInvisible}};
        popup.winningParticles.emplace_back(&ps);
    }
}

// Makes one firework from two systems: a single spark that climbs, and a round burst in the given
// color. When each one plays is left to BigWinParticleEffect.
BigWinParticleEffect& Firework(World& w, Transform& parent, int index, Vector2 at, Color color) {
    GameObject& root = Box(w, "BigWin" + std::to_string(index), parent, {10, 10}, at);
    BigWinParticleEffect& effect = root.AddComponent<BigWinParticleEffect>();
    const std::shared_ptr<Sprite> spark = S(w, "Sprites/MatchPopups/spark");

    ParticleSystem& start = AddParticles(w, "Start", root.transform(), {0, 0}, spark);
    // Scaled by 100, so the particle values here are small next to the confetti's: a size of 0.28
    // comes to 28 layout units.
    start.transform().SetLocalScale({100.0f, 100.0f, 1.0f});
    start.main.loop = false;
    start.main.duration = 0.1f;
    start.main.startLifetime = 0.6f;
    start.main.startSpeed = 0.0f;
    start.main.startSize = 0.28f;
    start.main.startColor = Color{1.0f, 0.95f, 0.8f, 1.0f};
    start.emission.rateOverTime = 0.0f;
    start.emission.bursts.push_back({0.0f, 1.0f});
    // With no shape and no start speed the spark leaves from the exact origin, and only the
    // velocity below moves it: 4 units a second for 0.6 seconds is 2.4 units, or 240 in the
    // layout.
    start.shape.enabled = false;
    start.velocityOverLifetime.enabled = true;
    start.velocityOverLifetime.velocity = {0.0f, 4.0f};

    ParticleSystem& end = AddParticles(w, "End", root.transform(), {0, 0}, spark);
    end.transform().SetLocalScale({100.0f, 100.0f, 1.0f});
    end.main.loop = false;
    end.main.duration = 0.1f;
    end.main.startLifetime = {0.7f, 1.0f};
    end.main.startSpeed = {1.6f, 2.6f};
    end.main.startSize = {0.14f, 0.24f};
    end.main.gravity = 1.2f;
    // Each piece gets a color between the firework's own and white.
    end.main.startColor.min = color;
    end.main.startColor.max = Color::White();
    end.emission.rateOverTime = 0.0f;
    end.emission.bursts.push_back({0.0f, {36.0f, 44.0f}});
    end.shape.shape = ParticleShape::Circle;
    end.shape.radius = 0.05f;
    end.colorOverLifetime.enabled = true;
    end.colorOverLifetime.color.keys = {{0.0f, Color::White()}, {0.6f, Color::White()}, {1.0f, kInvisible}};

    effect.startParticle = &start;
    effect.endParticle = &end;
    return effect;
}

}  // namespace

GameResultPopup& BuildGameResultPopup(World& w, Transform& popupRoot) {
    auto& popup = DEZoveDaz::UI::BuildPopup<GameResultPopup>(w, popupRoot,
                                                             InvisiblePanelOptions({1920.0f, 1080.0f}, 0.6f));
    // The base popup's transitions stay off, since the animator's clips bring the result in.
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::None;
    popup.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::None;
    popup.showingTime = 0.1f;
    popup.hidingTime = 0.25f;
    Transform& panel = PanelOf(popup);
    // The panel must carry an Image, as the pointer is used unchecked. It gives up raycasts so
    // that it takes no presses itself.
    panel.gameObject().GetComponent<Image>()->SetRaycastTarget(false);

    GameObject& content = Box(w, "Content", panel, {1000, 700}, {0, -20});
    content.AddComponent<CanvasGroup>();
    popup.popupRootRectTrs = content.rectTransform();
    Transform& c = content.transform();

    // Kept inside the screen: the software renderer draws a turned sprite that reaches past the screen edge
    // with stray pixels.
    GameObject& ray = Box(w, "WinningRay", c, {480, 480}, {0, 0}, {0.5f, 1.0f});
    ray.rectTransform()->SetAnchoredPosition({0, -10});
    AddImage(ray, S(w, "Sprites/sp_ingame/winning_ray"));
    // The same zero scale that ResetWinningEffect sets, so the ray stays unseen until the winning
    // effect grows it.
    ray.transform().SetLocalScale({0, 0, 0});
    popup.winningEffectTrs = &ray.transform();

    GameObject& frame = Box(w, "Frame", c, {0, 0}, {0, 0});
    // Stretched, so the frame follows the content when UpdateData sets it to 700 or 600 high.
    frame.rectTransform()->StretchToParent();
    AddImage(frame, S(w, "Sprites/UI/popup_panel"));

    // The band and the word come from the resources table's result sprites.
    GameObject& ribbon = Box(w, "Ribbon", c, {760, 200}, {0, -10}, {0.5f, 1.0f});
    popup.ribbonImage = &AddImage(ribbon, nullptr);
    GameObject& resultText = Box(w, "ResultText", ribbon.transform(), {340, 160}, {0, 10});
    popup.resultTextImage = &AddImage(resultText, nullptr);
    GameObject& word = Box(w, "ResultWord", ribbon.transform(), {440, 100}, {0, 14});
    popup.resultWordText = &AddText(word, "", 72, Color::White());

    GameObject& normal = Box(w, "NormalCase", c, {0, 0}, {0, 0});
    normal.rectTransform()->StretchToParent();
    popup.normalCaseGroup = &normal.AddComponent<CanvasGroup>();
    GameObject& scoreBox = Box(w, "ScoreBox", normal.transform(), {860, 370}, {0, -150}, {0.5f, 1.0f});
    // The pivot at the top edge makes a height change move only the bottom: from -150 the box
    // reaches down to -520 at 370 high and to -420 at 270. The position is set again because it is
    // measured from the pivot.
    scoreBox.rectTransform()->SetPivot({0.5f, 1.0f});
    scoreBox.rectTransform()->SetAnchoredPosition({0, -150});
    AddImage(scoreBox, S(w, "Sprites/MatchPopups/score_box"));
    popup.scoreBoxRectTrs = scoreBox.rectTransform();
    Transform& box = scoreBox.transform();
    // Money and formula hang from the top of the box and so keep their place when it shrinks,
    // while the lightning row below is tied to the bottom edge.
    GameObject& money = Box(w, "TotalMoney", box, {820, 110}, {0, -72}, {0.5f, 1.0f});
    popup.totalMoneyText = &AddText(money, "", 92, kRed);
    GameObject& detail = Box(w, "Detail", box, {820, 64}, {0, -170}, {0.5f, 1.0f});
    popup.detailText = &AddText(detail, "", 44, kInk);

    // The lightning row at the bottom of the score box.
    GameObject& area = Box(w, "LightningArea", box, {760, 96}, {0, 64}, {0.5f, 0.0f});
    AddImage(area, S(w, "Sprites/MatchPopups/bubble"));
    LightningArea& lightning = area.AddComponent<LightningArea>();
    GameObject& icon = Box(w, "LightningIcon", area.transform(), {72, 72}, {-190, 0});
    AddImage(icon, S(w, "Sprites/Velk/UI/icon_lightning"));
    lightning.lightningIconTrs = &icon.transform();
    GameObject& count = Box(w, "LightningCount", area.transform(), {140, 80}, {-20, 0});
    Text& countText = AddText(count, "", 58, Color::White());
    countText.SetAlignment(Text::Alignment::MiddleLeft);
    // The left pivot and left alignment let the number grow to the right. It starts at -148, just
    // past the icon, whose right edge is at -154 (-190 plus half of 72).
    count.rectTransform()->SetPivot({0.0f, 0.5f});
    count.rectTransform()->SetAnchoredPosition({-148, 0});
    lightning.lightningCountText = &countText;
    GameObject& boostRoot = Box(w, "Boost", area.transform(), {360, 100}, {170, 0});
    lightning.boostRootObj = &boostRoot;
    GameObject& boostIcon = Box(w, "BoostIcon", boostRoot.transform(), {256, 256}, {-80, 0});
    lightning.boostIcon = &AddImage(boostIcon, nullptr, true);
    Bind(boostIcon.AddComponent<Button>(), lightning, &LightningArea::OnPressedBoostInfo);
    GameObject& boostCount = Box(w, "BoostCount", boostRoot.transform(), {200, 70}, {80, 0});
    lightning.curBoostCountText = &AddText(boostCount, "", 44, Color::White());
    // Pushed in rising order, so index 0 holds x2, index 1 x3 and index 2 x4; a new scale has to
    // keep that order.
    for (int scale = 2; scale <= 4; ++scale) {
        lightning.lightningBoostSprites.push_back(
            S(w, "Sprites/Velk/Boosts/boost_x" + std::to_string(scale)));
    }
    // Shares the boost icon's x of -80 and sits 130 above it, so the bubble opens over the icon
    // that is pressed for it.
    GameObject& bubble = Box(w, "BoostInfo", boostRoot.transform(), {360, 130}, {-80, 130});
    AddImage(bubble, S(w, "Sprites/MatchPopups/bubble"));
    lightning.boostInfoTrs = &bubble.transform();
    GameObject& info = Box(w, "Text", bubble.transform(), {330, 110}, {0, 0});
    lightning.curBoostInfoText = &AddText(info, "", 32, Color::White());
    // Centered on the boost icon; it does not loop and gives 14 sparks per play, which fade over
    // their whole life.
    ParticleSystem& twinkle =
        AddParticles(w, "Twinkle", boostRoot.transform(), {-80, 0}, S(w, "Sprites/MatchPopups/spark"));
    twinkle.main.loop = false;
    twinkle.main.duration = 0.3f;
    twinkle.main.startLifetime = {0.4f, 0.8f};
    twinkle.main.startSpeed = {60.0f, 160.0f};
    twinkle.main.startSize = {12.0f, 26.0f};
    twinkle.main.startColor = Color{1.0f, 0.95f, 0.55f, 1.0f};
    twinkle.emission.rateOverTime = 0.0f;
    twinkle.emission.bursts.push_back({0.0f, 14.0f});
    twinkle.shape.shape = ParticleShape::Circle;
    twinkle.shape.radius = 40.0f;
    twinkle.colorOverLifetime.enabled = true;
    twinkle.colorOverLifetime.color.keys = {{0.0f, Color::White()}, {1.0f, kInvisible}};
    lightning.twinkleParticle = &twinkle;
    popup.lightningArea = &lightning;

    // Fills the same area as NormalCase, so the two rely on ShowCase to keep one of them hidden.
    GameObject& draw = Box(w, "DrawCase", c, {0, 0}, {0, 0});
    draw.rectTransform()->StretchToParent();
    popup.drawCaseGroup = &draw.AddComponent<CanvasGroup>();
    Label(w, "Caption", draw.transform(), {860, 60}, {0, 90}, "이번 판은 나가리입니다", 42, kBrown);
    popup.drawNagariMultiplyText =
        &Label(w, "NagariMultiply", draw.transform(), {860, 130}, {0, -20}, "", 96, kRed);

    Button& next = BoundButton(w, "ContinueButton", c, {380, 124}, {-215, 86}, true, "계속하기", popup,
                               &GameResultPopup::OnPressedContinue);
    Button& exit = BoundButton(w, "ExitButton", c, {380, 124}, {215, 86}, false, "나가기", popup,
                               &GameResultPopup::OnPressedExit);
    // Anchored to the bottom center, the buttons stay 86 above the lower edge whether the content
    // is 700 or 600 high. The x offsets of -215 and 215 are kept, which leaves 50 between two
    // buttons 380 wide.
    for (Button* button : {&next, &exit}) {
        RectTransform& rt = *button->gameObject().rectTransform();
        rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rt.SetAnchoredPosition({rt.AnchoredPosition().x, 86});
    }

    WinningParticles(w, popup, panel);
    const Color fireworkColors[3] = {
        {1.0f, 0.45f, 0.3f, 1.0f}, {0.45f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.3f, 1.0f}};
    // The index also sets the start delay in OnStartWinningEffect, so the left one goes first, the
    // right one 0.7 seconds later and the middle one at 1.4.
    const Vector2 fireworkAt[3] = {{-640, -260}, {640, -220}, {0, -300}};
    for (int i = 0; i < 3; ++i) {
        popup.bigWinParticles.emplace_back(&Firework(w, panel, i, fireworkAt[i], fireworkColors[i]));
    }
    // It must sit on the popup's own object, because PreInit looks for the animator there with
    // GetComponent.
    AddAnimator(popup.gameObject(), "Animations/Match/GameResultPopup");
    return popup;
}

}  // namespace Zanpo::UI::Popup
