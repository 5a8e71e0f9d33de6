/*
 * Builds the object tree of both seats' panels and stores the parts in the fields of each
 * PlayerInfoSlot. Small helpers add one kind of part each, and BuildPanel places them from the
 * panel's centre. Later siblings lie over earlier ones, so the order of creation matters: the
 * frame comes first, the score box before its digits. The slot's PreInit must run on the finished
 * tree, because it looks up parents and components.
 */
#include "table/panel/PlayerPanelScene.h"

#include <memory>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "table/panel/PlayerInfoSlot.h"
#include "table/panel/SpriteNumberRenderer.h"

namespace Zanpo::Ingame::Client::PlayerPanelScene {

using Runtime::Color;
using Runtime::GameObject;
using Runtime::Image;
using Runtime::Text;
using Runtime::Vector2;
using Zanpo::UI::SPNumberAlignment;
using Zanpo::UI::SpriteNumber;
using Zanpo::UI::SpriteNumberRenderer;

namespace {

constexpr const char* kSprites = "Sprites/sp_ingame/";
constexpr const char* kFont = "NanumSquareRoundB";

// Colours of the card art.
constexpr Color kCream{0xf6 / 255.0f, 0xef / 255.0f, 0xdc / 255.0f, 1.0f};
constexpr Color kYellow{0xf4 / 255.0f, 0xd4 / 255.0f, 0x58 / 255.0f, 1.0f};
constexpr Color kSky{0x9c / 255.0f, 0xc1 / 255.0f, 0xdc / 255.0f, 1.0f};

// Positions of the panel's parts from its centre.
constexpr Vector2 kPortraitPos{-150.0f, 38.0f};
constexpr Vector2 kPortraitSize{104.0f, 104.0f};
constexpr Vector2 kFirstMarkPos{-198.0f, 86.0f};
// Left edge of the three text rows: 20 units right of the portrait ring, whose 120 units around x
// -150 end at -90.
constexpr float kTextLeft = -70.0f;
constexpr float kNameY = 78.0f;
constexpr float kMoneyY = 40.0f;
constexpr float kEarnY = 6.0f;
constexpr Vector2 kScoreBoxPos{-135.0f, -60.0f};
constexpr Vector2 kScoreSuffixPos{-44.0f, -72.0f};
// Centres 75 apart for groups 72 wide, so neighbours stay 3 units apart and the last one ends at
// 206, inside the panel's half width of 220.
constexpr float kCounterX[3] = {20.0f, 95.0f, 170.0f};
constexpr float kCounterY = -58.0f;

std::shared_ptr<Runtime::Sprite> Sprite(GameObject& g, const std::string& path) {
    return g.world().Resources().Load<Runtime::Sprite>(path);
}

// A part centred at pos from its parent's centre.
GameObject& Part(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    // No anchors are set here, so pos counts from the centre only as long as CreateUiObject
    // anchors new objects in the middle.
    GameObject& g = parent.world().CreateUiObject(name, &parent.transform());
    g.rectTransform()->SetSizeDelta(size);
    g.rectTransform()->SetAnchoredPosition(pos);
    return g;
}

Image& AddImage(GameObject& g, const std::string& spritePath) {
    Image& image = g.AddComponent<Image>();
    image.SetRaycastTarget(false);
    if (!spritePath.empty()) {
        image.SetSprite(Sprite(g, spritePath));
    }
    return image;
}

Text& AddText(GameObject& g, const std::string& text, int fontSize, Color color, Text::Alignment alignment) {
    Text& t = g.AddComponent<Text>();
    t.SetText(text);
    t.SetFont(kFont);
    t.SetFontSize(fontSize);
    t.SetColor(color);
    t.SetAlignment(alignment);
    t.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    return t;
}

// A text that grows to the right from kTextLeft, with the fitter that keeps it to its width.
Text& FittedText(GameObject& panel, const char* name, float y, int fontSize, Color color) {
    GameObject& g = Part(panel, name, {kTextLeft, y}, {10.0f, 40.0f});
    // The pivot on the left edge keeps x at kTextLeft while the fitter changes the width; with a
    // centred pivot the text would grow to both sides.
    g.rectTransform()->SetPivot({0.0f, 0.5f});
    g.AddComponent<Runtime::ContentSizeFitter>().horizontalFit =
        Runtime::ContentSizeFitter::FitMode::PreferredSize;
    return AddText(g, "", fontSize, color, Text::Alignment::MiddleLeft);
}

SpriteNumberRenderer& Digits(GameObject& parent, const char* name, Vector2 pos, Vector2 size,
                             const std::string& prefix, int initCount) {
    GameObject& g = Part(parent, name, pos, size);
    SpriteNumberRenderer& renderer = g.AddComponent<SpriteNumberRenderer>();
    // Pushed in the order 0 to 9, because SetNumber uses the digit itself as the index. Leaving
    // one out would shift the digits after it.
    for (int d = 0; d <= 9; ++d) {
        renderer.numberSprites.push_back(Sprite(g, kSprites + prefix + std::to_string(d)));
    }
    renderer.numberTemplate = SpriteNumber::Template(g.world().Resources());
    renderer.initCount = initCount;
    renderer.SpNumberAlignment = SPNumberAlignment::Center;
    return renderer;
}

// A counter: its label over its digits, in a canvas group that dims a zero count.
SpriteNumberRenderer& Counter(GameObject& panel, const char* name, const char* label, float x) {
    GameObject& group = Part(panel, name, {x, kCounterY}, {72.0f, 84.0f});
    group.AddComponent<Runtime::CanvasGroup>().SetBlocksRaycasts(false);
    AddText(Part(group, "Label", {0.0f, 22.0f}, {72.0f, 30.0f}), label, 22, kCream,
            Text::Alignment::MiddleCenter);
    // The renderer must be a direct child of the group: PreInit takes the canvas group from the
    // renderer's parent, one level up and no further.
    return Digits(group, "Count", {0.0f, -18.0f}, {72.0f, 36.0f}, "count_digit_", 2);
}

}  // namespace

PlayerInfoSlot& BuildPanel(GameObject& parent, const std::string& name, Vector2 pos, bool withEarnMoney) {
    GameObject& panel = parent.world().CreateUiObject(name, &parent.transform());
    auto* rect = panel.rectTransform();
    // Both anchors on the parent's lower left and a central pivot make pos the panel's centre in
    // design units; seat 1 at (1680, 960) reaches to 1900 and 1075, inside 1920 x 1080.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(kPanelSize);
    rect->SetAnchoredPosition(pos);
    PlayerInfoSlot& slot = panel.AddComponent<PlayerInfoSlot>();

    GameObject& frame = parent.world().CreateUiObject("Frame", &panel.transform());
    frame.rectTransform()->StretchToParent();
    AddImage(frame, std::string(kSprites) + "panel_frame").SetType(Image::Type::Sliced);

    slot.portraitImage = &AddImage(Part(panel, "Portrait", kPortraitPos, kPortraitSize), "");
    for (int p = 0; p < kPortraitCount; ++p) {
        // The index in this vector is the portraitIndex of the user's data. The fixed 0 in the
        // path gives two-digit names for up to ten portraits.
        slot.portraitSprites.push_back(
            Sprite(panel, "Sprites/Velk/Portraits/portrait_0" + std::to_string(p)));
    }
    AddImage(Part(panel, "PortraitRing", kPortraitPos, {120.0f, 120.0f}), "Sprites/Velk/Hud/profile_frame");
    Image& first = AddImage(Part(panel, "FirstMark", kFirstMarkPos, {56.0f, 56.0f}),
                            std::string(kSprites) + "first_mark");
    first.gameObject().SetActive(false);
    slot.firstMarkImage = &first;

    Text& userName = FittedText(panel, "Name", kNameY, 30, kCream);
    slot.userNameText = &userName;
    slot.userNameFitter = userName.gameObject().GetComponent<Runtime::ContentSizeFitter>();
    slot.userMoneyText = &FittedText(panel, "Money", kMoneyY, 30, kYellow);
    if (withEarnMoney) {
        // Centred 120 right of kTextLeft with a width of 240, so its left edge is again at
        // kTextLeft.
        slot.userEarnMoneyText =
            &AddText(Part(panel, "EarnMoney", {kTextLeft + 120.0f, kEarnY}, {240.0f, 34.0f}), "", 24, kSky,
                     Text::Alignment::MiddleLeft);
    }

    GameObject& box = Part(panel, "ScoreBox", kScoreBoxPos, {92.0f, 92.0f});
    Image& boxImage = AddImage(box, std::string(kSprites) + "score_box");
    boxImage.SetNativeSize();
    slot.scoreBoxBgImage = &boxImage;
    // Both renderers share the box's centre and lie over it; UpdateScore keeps one of them empty.
    // The 140 units of the big one end at -65, just before the suffix, which starts at -64.
    slot.scoreSpriteNumber = &Digits(panel, "Score", kScoreBoxPos, {92.0f, 62.0f}, "score_digit_", 2);
    slot.bigScoreSpriteNumber = &Digits(panel, "BigScore", kScoreBoxPos, {140.0f, 62.0f}, "score_digit_", 3);
    slot.scoreSuffixText = &AddText(Part(panel, "ScoreSuffix", kScoreSuffixPos, {40.0f, 40.0f}), "점", 30,
                                    kCream, Text::Alignment::MiddleCenter);
    // Used for scores below 10, not just for 0; it equals the suffix's first colour, so nothing
    // changes until the big box appears.
    slot.zeroColor = kCream;
    slot.nonZeroColor = kYellow;

    slot.goText = &Counter(panel, "GoCount", "고", kCounterX[0]);
    slot.shakeText = &Counter(panel, "ShakeCount", "흔들", kCounterX[1]);
    slot.ppukText = &Counter(panel, "PpukCount", "뻑", kCounterX[2]);
    return slot;
}

std::vector<Runtime::Ref<PlayerInfoSlot>> Build(GameObject& table) {
    GameObject& root = table.world().CreateUiObject("PlayerPanels", &table.transform());
    root.rectTransform()->StretchToParent();
    std::vector<Runtime::Ref<PlayerInfoSlot>> slots;
    for (int seat = 0; seat < 2; ++seat) {
        // Both panels hang directly under this root, and TableScene reaches it as the parent of
        // the first panel to move them together.
        slots.emplace_back(&BuildPanel(root, "PlayerInfoSlot" + std::to_string(seat), kPanelPos[seat]));
    }
    return slots;
}

}  // namespace Zanpo::Ingame::Client::PlayerPanelScene
