/*
 * Builds the whole table as a tree of UI objects in code and hands back the board component wired
 * to it. Build registers the prefab and banner templates first, then creates the layers from back
 * to front under the table, filling the board's lists and fields as each part comes into being,
 * and finally prepares the banner pool and loads the card and crack templates. Small helpers
 * create one anchored, stretched, pictured or lettered object each, and BuildSeat uses them once
 * per seat. What hangs under ShakeObject moves with it; the felt, the focus, the auto-play button
 * and the banners are its siblings and do not.
 */
#include "table/board/TableBoardScene.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "foundation/ui/InfoTextPool.h"
#include "table/Hwatoo.h"
#include "table/board/HwatooBoard.h"
#include "table/board/HwatooCrack.h"
#include "table/board/MiniScoreBox.h"
#include "table/board/PlayerCardPosition.h"
#include "table/effects/TableEffects.h"
#include "table/mission/TableBanners.h"

namespace Zanpo::Ingame::Client::TableBoardScene {

using Runtime::CanvasGroup;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::Image;
using Runtime::Text;
using Runtime::Transform;
using Runtime::Vector2;
using PaeType = Zanpo::Ingame::Engine::PaeType;

namespace {

constexpr Vector2 kDesign{1920.0f, 1080.0f};
// Colour channels run from 0 to 1, so the byte values are divided by 255.
constexpr Color kFelt{38 / 255.0f, 92 / 255.0f, 62 / 255.0f, 1.0f};
constexpr Color kFeltDark{24 / 255.0f, 64 / 255.0f, 42 / 255.0f, 1.0f};

GameObject& Make(GameObject& parent, const char* name) {
    return parent.world().CreateUiObject(name, &parent.transform());
}

// An object anchored at the lower left of its parent (the design rectangle), centred on pos.
GameObject& Place(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size = {0.0f, 0.0f}) {
    GameObject& g = parent.world().CreateUiObject(name, &parent.transform());
    auto* rect = g.rectTransform();
    // With both anchors on the parent's corner the size delta is the size itself, and pos counts
    // from that parent's corner: the broom at (180, 180) inside the 360 x 360 clean character sits
    // in its middle.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(pos);
    return g;
}

// A layer that fills its parent. Nested layers made this way keep the table's rectangle, so
// positions given to Place inside them remain plain design coordinates.
GameObject& Stretched(GameObject& parent, const char* name) {
    GameObject& g = Make(parent, name);
    g.rectTransform()->StretchToParent();
    return g;
}

// Puts a picture on g that ignores touches, so that decoration does not block what lies under it;
// a caller that wants clicks switches the raycast target back on. A null spritePath leaves the
// image without a sprite, and it then draws as a flat rectangle in the given colour, as the felt
// and its bands do.
Image& AddImage(GameObject& g, const char* spritePath, Color color = Color::White()) {
    Image& image = g.AddComponent<Image>();
    image.SetRaycastTarget(false);
    image.SetColor(color);
    if (spritePath != nullptr) {
        image.SetSprite(g.world().Resources().Load<Runtime::Sprite>(spritePath));
    }
    return image;
}

// The text goes on a stretched child of its own, so that parent can carry an image on the same
// rectangle and the words appear over it.
Text& AddLabel(GameObject& parent, const char* text, int size, Color color) {
    GameObject& g = Stretched(parent, "Label");
    Text& t = g.AddComponent<Text>();
    t.SetText(text);
    t.SetFont("NanumSquareB");
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetRaycastTarget(false);
    return t;
}

// Builder of the crack mark's prefab: it fills the root object it is given, and the component's
// crackImage refers to the image on that same object.
void BuildCrack(GameObject& root) {
    root.SetName("HwatooCrack");
    root.rectTransform()->SetSizeDelta({120.0f, 120.0f});
    HwatooCrack& crack = root.AddComponent<HwatooCrack>();
    crack.crackImage = &AddImage(root, "Animations/Table/Sprites/crack_mark");
}

Runtime::Animator& AddAnimator(GameObject& g, const char* controller) {
    auto& animator = g.AddComponent<Runtime::Animator>();
    animator.SetController(Runtime::AnimatorController::Load(controller));
    return animator;
}

// A warning badge ("광박", "피박") that pops up over a pile.
Runtime::Animator& BakWarning(GameObject& parent, const char* name, const char* text, Vector2 pos) {
    GameObject& g = Place(parent, name, pos, {118.0f, 52.0f});
    // The badge is active from the start but fully transparent, so it stays unseen until its
    // group's alpha is raised.
    g.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    Image& back = AddImage(g, "Sprites/UI/button_red");
    back.SetType(Image::Type::Sliced);
    AddLabel(g, text, 30, Color(0.99f, 0.98f, 0.95f, 1.0f));
    return AddAnimator(g, "Animations/Table/BakWarning");
}

// Builds one seat's layer and returns its component with the anchor roots, score boxes and
// warnings filled in. The seat number indexes the two-element position tables, so it must be 0
// (the user, bottom) or 1 (the opponent, top).
PlayerCardPosition& BuildSeat(GameObject& shake, int seat) {
    GameObject& root = Stretched(shake, seat == 0 ? "Seat0" : "Seat1");
    PlayerCardPosition& position = root.AddComponent<PlayerCardPosition>();

    GameObject& floor = Stretched(root, "Floor");
    const char* pileNames[4] = {"KwangSlot", "YeolSlot", "TeeSlot", "PeeSlot"};
    // The names follow the order of kPileStartX: kwang at x 70, yeol at 250, tee at 470 and pee at
    // 710. The slots have no size and serve only as positions.
    for (int i = 0; i < 4; ++i) {
        Place(floor, pileNames[i], {kPileStartX[i], kPileY[seat]});
    }
    GameObject& hand = Stretched(root, "Hand");
    for (int i = 0; i < kHandAnchorCount; ++i) {
        // Centres the row on kHandCentreX by counting from the middle index, 4.5 for ten slots.
        // With the user's pitch of 106, slot 0 lies at 900 - 477 = 423 and slot 9 at 1377; the
        // opponent's pitch of 56 gives 648 to 1152.
        const float x =
            kHandCentreX + (static_cast<float>(i) - (kHandAnchorCount - 1) / 2.0f) * kHandPitch[seat];
        Place(hand, "Slot" + std::to_string(i), {x, kHandY[seat]});
    }
    GameObject& piles = Stretched(root, "PileRoot");
    GameObject& handCards = Stretched(root, "HandRoot");
    // Two of these roots hold the fixed anchors. The other two start empty and are kept apart, so
    // that objects put under them do not disturb the child order of the anchors.
    position.floorTrs = &floor.transform();
    position.handTrs = &hand.transform();
    position.hwatooRoot = &piles.transform();
    position.handCardTrs = &handCards.transform();

    GameObject& scores = Stretched(root, "MiniScores");
    const std::pair<PaeType, const char*> boxes[4] = {
        {PaeType::KWANG, "Kwang"}, {PaeType::YEOL, "Yeol"}, {PaeType::TEE, "Tee"}, {PaeType::PEE, "Pee"}};
    for (const auto& [type, name] : boxes) {
        // The boxes start at the layer's corner with an empty text; here they are only created and
        // filed under their pae type.
        GameObject& box = Place(scores, name, {0.0f, 0.0f}, MiniScoreBox::kCountBoxSize);
        box.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
        Image& back = AddImage(box, "Animations/Table/Sprites/score_chip");
        back.SetType(Image::Type::Sliced);
        MiniScoreBox& mini = box.AddComponent<MiniScoreBox>();
        mini.scoreText = &AddLabel(box, "", MiniScoreBox::kSmallFontSize, Color(0.96f, 0.94f, 0.86f, 1.0f));
        position.miniScoreBoxDic[type] = &mini;
    }
    // The warnings sit on the side of the piles that faces the middle of the table: 262 + 78 = 340
    // for the user and 890 - 78 = 812 for the opponent.
    const float warnY = seat == 0 ? kPileY[0] + 78.0f : kPileY[1] - 78.0f;
    position.gwangBakAnimator = &BakWarning(root, "GwangBak", "광박", {kPileStartX[0] + 40.0f, warnY});
    position.peeBakAnimator = &BakWarning(root, "PeeBak", "피박", {kPileStartX[3] + 200.0f, warnY});
    return position;
}

}  // namespace

void RegisterPrefabs(Runtime::ResourceStore& store) {
    Hwatoo::RegisterPrefab(store);
    store.RegisterPrefab(std::string(kCrackPrefabPath), &BuildCrack);
}

HwatooBoard& Build(GameObject& table) {
    Runtime::World& world = table.world();
    Runtime::ResourceStore& store = world.Resources();
    // Registration has to come before everything else here, because the loads further down find
    // the card, the crack mark and the banners by the paths registered now.
    RegisterPrefabs(store);
    TableEffects::RegisterEffectTemplates(store);
    TableEffects::RegisterBannerTemplates(store);

    GameObject& felt = Stretched(table, "Felt");
    AddImage(felt, nullptr, kFelt);
    // A darker band behind each seat.
    GameObject& userBand = Place(felt, "UserBand", {960.0f, 165.0f}, {1920.0f, 330.0f});
    AddImage(userBand, nullptr, kFeltDark);
    GameObject& otherBand = Place(felt, "OtherBand", {960.0f, 960.0f}, {1920.0f, 240.0f});
    AddImage(otherBand, nullptr, kFeltDark);

    GameObject& shake = Stretched(table, "ShakeObject");
    GameObject& cracks = Stretched(shake, "BoardCracks");
    const Vector2 crackPos[3] = {{380.0f, 760.0f}, {1560.0f, 430.0f}, {1500.0f, 770.0f}};
    // The board is added before the loops because they append to its lists as they create the
    // objects; the position in each list is the loop index.
    HwatooBoard& board = table.AddComponent<HwatooBoard>();
    for (int i = 0; i < 3; ++i) {
        GameObject& crack = Place(cracks, "BoardCrack" + std::to_string(i), crackPos[i], {260.0f, 180.0f});
        crack.AddComponent<CanvasGroup>().SetAlpha(0.0f);
        AddImage(crack, "Animations/Table/Sprites/board_crack");
        // Turns the same sprite by -30, 25 and 80 degrees so that the three cracks do not look
        // alike.
        crack.transform().SetLocalEulerAngles({0.0f, 0.0f, i * 55.0f - 30.0f});
        board.boardCracks.emplace_back(crack.GetComponent<CanvasGroup>());
    }

    GameObject& lines = Stretched(shake, "TurnLines");
    const Vector2 linePos[2] = {{kHandCentreX, 196.0f}, {kHandCentreX, 960.0f}};
    for (int seat = 0; seat < 2; ++seat) {
        // The line is fitted to the hand row it belongs to: the slot centres span 9 x 106 = 954
        // for the user and 9 x 56 = 504 for the opponent, hence the widths 1120 and 640.
        GameObject& line = Place(lines, "TurnLine" + std::to_string(seat), linePos[seat],
                                 {seat == 0 ? 1120.0f : 640.0f, 24.0f});
        line.AddComponent<CanvasGroup>().SetAlpha(0.0f);
        AddImage(line, "Animations/Table/Sprites/turn_line").SetType(Image::Type::Sliced);
        board.turnLineArr.emplace_back(line.GetComponent<CanvasGroup>());
    }

    GameObject& deck = Place(shake, "DeckBase", kDeckPos, {120.0f, 160.0f});
    AddImage(deck, "Animations/Table/Sprites/deck_base");
    GameObject& floor = Stretched(shake, "FloorRoot");
    // The slots work outwards from the deck at x 960: numbers 0 to 3 lie 150 to either side, 4 to
    // 7 lie 300 and 8 to 11 lie 450 away.
    for (int i = 0; i < 12; ++i) {
        Place(floor, "FloorSlot" + std::to_string(i), kFloorSlots[i]);
    }
    GameObject& views = Stretched(shake, "HwatooRoot");
    GameObject& deckSlot = Place(shake, "DeckSlot", kDeckPos);
    // The opponent is built first, so the user's objects come later among the siblings and lie in
    // front. The crack root follows both seats for the same reason.
    PlayerCardPosition& other = BuildSeat(shake, 1);
    PlayerCardPosition& user = BuildSeat(shake, 0);
    GameObject& crackRoot = Stretched(shake, "CrackRoot");
    GameObject& kwangPoints = Stretched(shake, "KwangEventPos");
    for (int seat = 0; seat < 2; ++seat) {
        GameObject& point = Place(kwangPoints, "KwangEventPos" + std::to_string(seat), kKwangEventPos[seat]);
        board.kwangEventPosList.emplace_back(&point.transform());
    }

    GameObject& focus = Stretched(table, "Focus");
    focus.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    // The focus picture covers the whole table, so its group must let touches through to the cards
    // below even while it is visible.
    focus.GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    AddImage(focus, "Animations/Table/Sprites/focus_vignette");
    board.focusAnimator = &AddAnimator(focus, "Animations/Table/BoardFocus");

    GameObject& clean = Place(table, "CleanCharacter", {960.0f, 600.0f}, {360.0f, 360.0f});
    clean.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    clean.GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    GameObject& broom = Place(clean, "Broom", {180.0f, 180.0f}, {220.0f, 220.0f});
    AddImage(broom, "Animations/Table/Sprites/smoke_puff", Color(1.0f, 0.93f, 0.6f, 0.9f));
    AddLabel(clean, "싹~", 96, Color(0.55f, 0.1f, 0.12f, 1.0f));
    board.cleanCharacterAnimator = &AddAnimator(clean, "Animations/Table/CleanCharacter");

    GameObject& autoPlay = Place(table, "AutoPlayButton", {1830.0f, 600.0f}, {140.0f, 64.0f});
    Image& autoBack = AddImage(autoPlay, "Sprites/UI/button_yellow");
    autoBack.SetType(Image::Type::Sliced);
    // AddImage turned this off, but the button needs a graphic that receives touches.
    autoBack.SetRaycastTarget(true);
    autoPlay.AddComponent<Runtime::Button>().targetGraphic = &autoBack;
    AddLabel(autoPlay, "자동", 32, Color(0.17f, 0.1f, 0.09f, 1.0f));
    autoPlay.SetActive(false);

    GameObject& texts = Stretched(table, "InfoTextRoot");
    texts.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    auto& pool = texts.AddComponent<DEZoveDaz::UI::InfoTextPool>();
    pool.textPoolRoot = texts.rectTransform();
    // The pool's templates must be complete before PreInit, which prepares the banners from them.
    // That is why both sets are added first.
    TableEffects::AddBannerTemplates(pool, store);
    // The banners with pictures of their own: "Go", "ALERT_DECK", "COONGJJAK".
    Zanpo::Ingame::Effect::AddTemplates(pool);
    pool.PreInit();

    // The board keeps the component on the prefab's template object, not on an instance in the
    // scene. Both loads rely on RegisterPrefabs having run at the top.
    board.hwatooTemplate =
        store.Load<Runtime::Prefab>(Hwatoo::kPrefabPath)->Template().GetComponent<Hwatoo>();
    board.hwatooCrackTemplate =
        store.Load<Runtime::Prefab>(kCrackPrefabPath)->Template().GetComponent<HwatooCrack>();
    board.hwatooRoot = &views.transform();
    board.hwatooCrackRoot = &crackRoot.transform();
    board.floorRoot = &floor.transform();
    board.deckSlot = &deckSlot.transform();
    // The list is indexed by seat, so the user (0) comes first although the opponent's layer was
    // built first.
    board.playerCardPosList = {Runtime::Ref<PlayerCardPosition>(&user),
                               Runtime::Ref<PlayerCardPosition>(&other)};
    board.infoTextPool = &pool;
    board.autoPlayButtonObj = &autoPlay;
    board.shakeObject = &shake.transform();
    return board;
}

}  // namespace Zanpo::Ingame::Client::TableBoardScene
