/*
 * Builds the object trees of the shop popup and the offer carousel in code and fills the
 * references that their components otherwise expect from a scene. Small helpers make buttons,
 * labels and frames; the cell builders use them and are handed to the grids, which call them when
 * they need a cell. The offer pages and their header are registered as prefab builders instead,
 * and BuildStartEventPopup registers them before it loads the header. Parentage, list order and
 * object names matter here, because the views look up parents, pick layouts by position and find
 * frames by name.
 */
#include "hub/shop/ShopBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/ButtonAniBase.h"
#include "foundation/ui/PopupLayout.h"
#include "hub/lists/UiPieces.h"
#include "hub/shop/EffectivePackSection.h"
#include "hub/shop/GemSection.h"
#include "hub/shop/ItemSection.h"

namespace Velk::Popup {

using DEZoveDaz::Util::Log;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::Transform;
using Runtime::Vector2;
using Runtime::World;

namespace {

using UiPieces::Bind;
using UiPieces::Controller;
using UiPieces::kBrownInk;
using UiPieces::kCream;
using UiPieces::kWhite;
using UiPieces::Piece;

// Common prefix of the offer prefab keys. Registration and loading both build their keys from it,
// so the two stay in step.
constexpr const char* kOffers = "Prefabs/Velk/Offers/";

// A button that shrinks while pressed: the button object takes the touches (its ScaleButton is an invisible
// graphic), the looks lie under its "AnimationObject".
struct ScaleButtonParts {
    // The component that receives clicks; it sits on the root object, while bg and looks belong to
    // the child that is animated.
    Runtime::Button* button = nullptr;
    Runtime::Image* bg = nullptr;
    // Parent for whatever is drawn on the button. A label attached elsewhere would not shrink with
    // it.
    Transform* looks = nullptr;
};

ScaleButtonParts MakeScaleButton(World& w, const std::string& name, Transform& parent, Vector2 size,
                                 Vector2 centre, const std::string& sprite) {
    // The root keeps its full size during the animation, so the touch area does not shrink under
    // the finger.
    Piece root(w, name, parent, size, centre);
    auto& scale = root.object().AddComponent<DEZoveDaz::UI::ScaleButton>();
    scale.animationType = DEZoveDaz::UI::ScaleButton::AnimationType::Tween;
    Piece looks(w, "AnimationObject", root.transform(), size, {0, 0});
    ScaleButtonParts parts;
    parts.bg = &looks.Picture(sprite);
    parts.looks = &looks.transform();
    parts.button = &root.object().AddComponent<Runtime::Button>();
    // The graphic on the root is invisible, so the button's state colours are directed at the
    // picture instead.
    parts.button->targetGraphic = parts.bg;
    return parts;
}

template <class C>
ScaleButtonParts ScaleButtonTo(World& w, const std::string& name, Transform& parent, Vector2 size,
                               Vector2 centre, const std::string& sprite, C& component, void (C::*fn)()) {
    // C is deduced from the component and from the method pointer, and both must give the same
    // type. For a method declared in a base class the caller has to cast the component to that
    // base.
    ScaleButtonParts parts = MakeScaleButton(w, name, parent, size, centre, sprite);
    Bind(*parts.button, component, fn);
    return parts;
}

// A button drawn as a face on its shadow that sinks while pressed.
template <class C>
void PressingButtonTo(World& w, const std::string& name, Transform& parent, Vector2 size, Vector2 centre,
                      const std::string& sprite, const std::string& label, C& component, void (C::*fn)()) {
    Piece root(w, name, parent, size, centre);
    // The shadow is created before the face so that it lies beneath it. Both start without a
    // sprite, which SetButtonSprite supplies further down.
    Piece(w, "ShadowImage", root.transform(), size, {0, 0}).Picture("");
    Piece main(w, "MainImage", root.transform(), size, {0, 0});
    main.Picture("");
    // A child of the face, so the words sink together with it. The box is 20 narrower and 16 lower
    // than the button to leave a margin.
    Piece(w, "Label", main.transform(), {size.x - 20, size.y - 16}, {0, 4}).Words(label, 40, kWhite);
    auto& pressing = root.object().AddComponent<DEZoveDaz::UI::PressingButton>();
    pressing.SetButtonSprite(w.Resources().Load<Runtime::Sprite>(sprite));
    pressing.SetPressingDown(12);
    pressing.SetShadowColor({0.25f, 0.12f, 0.05f, 0.6f});
    Runtime::Button& button = root.object().AddComponent<Runtime::Button>();
    // The press is already shown by the sinking face, so the button's own state transition is
    // switched off.
    button.transition = Runtime::Selectable::Transition::None;
    Bind(button, component, fn);
}

// An offer page's button pulses from its show on.
constexpr const char* kPulseAnimation = R"({
  "defaultState": "Idle",
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Show", "clip": "Show"}],
  "clips": {
    "Idle": {"curves": [{"property": "scale", "keys": [[0, 1]]}]},
    "Show": {"length": 1.2, "loop": true, "curves": [
      {"property": "scale", "keys": [[0, 1], [0.6, 1.07, "InOutSine"], [1.2, 1, "InOutSine"]]}]}
  }
})";

GameObject& CloseButton(World& w, Transform& panel, Vector2 centre, Runtime::Button*& out) {
    // The result has to give two things, the object and its button. The button goes out through
    // the parameter, and binding the click is left to the caller.
    Piece close(w, "CloseButton", panel, {96, 96}, centre);
    close.Picture("Sprites/UI/btn_close", true);
    out = &close.object().AddComponent<Runtime::Button>();
    return close.object();
}

Runtime::Text& Label(World& w, Transform& parent, const std::string& name, Vector2 size, Vector2 centre,
                     const std::string& text, int fontSize, Color color) {
    // The Piece is a temporary, but the text belongs to the created object, so the returned
    // reference stays valid for as long as that object lives.
    return Piece(w, name, parent, size, centre).Words(text, fontSize, color);
}

std::shared_ptr<const Velk::Sdb::VelkSetting> Setting() {
    // Null while the settings table is not loaded; the callers test it and fall back to an empty
    // text.
    return DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
}

// ---- the money and gem cells --------------------------------------------------------------------------

GemCell& BuildGemCell(World& w, Transform& parent) {
    // Taken from the adapter's constants, which GridOf also uses for the grid's slots, so cell and
    // slot cannot differ in size.
    const Vector2 size{GemGridAdapter::kCellWidth, GemGridAdapter::kCellHeight};
    Piece cell(w, "GemCell", parent, size, {0, 0});
    GemCell& view = cell.object().AddComponent<GemCell>();
    view.gemBgImage = &cell.Picture("Sprites/Velk/Cells/gem_cell");
    Piece icons(w, "Icons", cell.transform(), {300, 300}, {0, 80});
    Runtime::Image& shadow = Piece(w, "Shadow", icons.transform(), {200, 44}, {0, -15})
                                 .Picture("Sprites/Velk/Map/building_shadow");
    view.gemShadowImage = &shadow;
    view.gemIconImage = &Piece(w, "Icon", icons.transform(), {200, 200}, {0, 0}).Picture("");
    // The white amount sits on a dark plate (it moves between -70 and -50 by the pack's kind).
    Piece(w, "AmountPlate", cell.transform(), {240, 84}, {0, -60}).Picture("Sprites/Velk/Hud/top_section_bg");
    // Just a starting position: GemCell::Init sets the height again for each pack.
    view.gemAmountText = &Label(w, cell.transform(), "AmountText", {240, 64}, {0, -70}, "", 50, kWhite);
    // Sits at -122, below the amount. GemCell::Init shows it for bonus and daily packs and picks
    // its colour and words.
    Piece tag(w, "BonusTag", cell.transform(), {270, 52}, {0, -122});
    view.bonusTagBg = &tag.Picture("Sprites/Velk/Hud/top_section_bg");
    view.bonusTagText = &Label(w, tag.transform(), "Text", {260, 46}, {0, 0}, "", 30, kWhite);
    Piece bonus(w, "BonusGemTag", cell.transform(), {120, 48}, {-92, 236});
    bonus.Picture("Sprites/Velk/Hud/top_section_bg").SetColor(Zanpo::Util::VelkGameUtil::ToColor("#7C3200"));
    Label(w, bonus.transform(), "Text", {110, 40}, {0, 0}, "BONUS", 26, kCream);
    // The object is stored, not the image, because GemCell::Init switches the whole tag on and off
    // together with its text.
    view.bonusGemTag = &bonus.object();
    Piece special(w, "SpecialTag", cell.transform(), {120, 48}, {92, 236});
    special.Picture("Sprites/Velk/Hud/top_section_bg")
        .SetColor(Zanpo::Util::VelkGameUtil::ToColor("#890089"));
    Label(w, special.transform(), "Text", {110, 40}, {0, 0}, "매일", 28, kCream);
    view.specialTag = &special.object();
    ScaleButtonParts buy =
        ScaleButtonTo(w, "BuyButton", cell.transform(), {280, 90}, {0, -210},
                      "Sprites/Velk/Buttons/button_orange", view, &GemCell::OnPressedBuyButton);
    view.buyButton = buy.button;
    // GemCell::Init swaps this sprite by kind, so the orange one passed above is what remains when
    // the cell has no resources.
    view.buyButtonBg = buy.bg;
    // The order of these two entries is a contract with GemCell::Init, which shows slot 1 for a
    // daily pack and slot 0 otherwise. They share one place on the button, so exactly one may be
    // active.
    view.buyButtonObjects.emplace_back(&Piece(w, "Plain", *buy.looks, {260, 70}, {0, 4}).object());
    Label(w, *view.buyButtonObjects[0]->transform().AsRect(), "Text", {260, 70}, {0, 0}, "받기", 42, kWhite);
    view.buyButtonObjects.emplace_back(&Piece(w, "Daily", *buy.looks, {260, 70}, {0, 4}).object());
    Label(w, *view.buyButtonObjects[1]->transform().AsRect(), "Text", {260, 70}, {0, 0}, "매일 받기", 40,
          kWhite);
    return view;
}

Runtime::Text& LeftText(World& w, Transform& parent, const std::string& name, Vector2 centre, int fontSize,
                        Color c) {
    // The box is merely a starting point 10 wide. With the pivot on its left edge and overflow
    // allowed, the text grows to the right from centre.x however long it gets.
    Piece p(w, name, parent, {10, 56}, centre);
    p.object().rectTransform()->SetPivot({0.0f, 0.5f});
    Runtime::Text& t = p.Words("", fontSize, c);
    t.SetAlignment(Runtime::Text::Alignment::MiddleLeft);
    t.SetHorizontalOverflow(Runtime::Text::HorizontalWrapMode::Overflow);
    return t;
}

EfpCell& BuildEfpCell(World& w, Transform& parent) {
    using Velk::Sdb::MoneyType;
    const Vector2 size{EfpGridAdapter::kCellWidth, EfpGridAdapter::kCellHeight};
    Piece cell(w, "EfpCell", parent, size, {0, 0});
    EfpCell& view = cell.object().AddComponent<EfpCell>();
    view.efpBgImage = &cell.Picture("Sprites/Velk/Cells/efp_cell_money");
    // Built before the layouts because the price labels below are attached to the button's looks.
    ScaleButtonParts buy =
        ScaleButtonTo(w, "BuyButton", cell.transform(), {280, 90}, {0, -210},
                      "Sprites/Velk/Buttons/button_orange", view, &EfpCell::OnPressedBuyButton);
    view.buyButton = buy.button;
    view.buyButtonBg = buy.bg;
    // Each money kind gets a layout as large as the cell, all in the same place, so their children
    // can use coordinates relative to the cell's centre.
    auto layout = [&](const char* name) -> Piece {
        Piece p(w, name, cell.transform(), size, {0, 0});
        return p;
    };
    // The price of a kind lies on the button, outside its layout. It therefore has to be listed
    // separately in efpObjectDic to be switched with it.
    auto priceOnButton = [&](const char* name) -> Runtime::Text& {
        Piece p(w, name, *buy.looks, {260, 70}, {0, 4});
        return p.Words("", 42, kWhite);
    };
    // Money
    Piece money = layout("Layout_Money");
    view.efp_Money_IconImage = &Piece(w, "Icon", money.transform(), {200, 200}, {0, 90}).Picture("");
    view.efp_Money_MoneyText =
        &Label(w, money.transform(), "MoneyText", {300, 64}, {0, -70}, "", 46, kBrownInk);
    Runtime::Text& moneyPrice = priceOnButton("Price_Money");
    view.efp_Money_PriceText = &moneyPrice;
    // Pairs the two objects of the kind, the layout on the cell and the label on the button. A new
    // kind needs both, or one of its parts would be missing from the entry.
    view.efpObjectDic[MoneyType::Money] = {&money.object(), &moneyPrice.gameObject()};
    // Bonus
    Piece bonus = layout("Layout_Bonus");
    view.efp_Bonus_MainIcon = &Piece(w, "MainIcon", bonus.transform(), {200, 200}, {-20, 100}).Picture("");
    view.efp_Bonus_BonusIcon = &Piece(w, "BonusIcon", bonus.transform(), {120, 120}, {90, 50}).Picture("");
    view.efp_Bonus_MoneyText =
        &Label(w, bonus.transform(), "MoneyText", {300, 64}, {0, -50}, "", 46, kBrownInk);
    view.efp_Bonus_BonusMoneyText = &Label(w, bonus.transform(), "BonusMoneyText", {300, 50}, {0, -110}, "",
                                           30, {0.8f, 0.3f, 0.05f, 1.0f});
    Runtime::Text& bonusPrice = priceOnButton("Price_Bonus");
    view.efp_Bonus_PriceText = &bonusPrice;
    view.efpObjectDic[MoneyType::BonusMoney] = {&bonus.object(), &bonusPrice.gameObject()};
    // Daily
    Piece daily = layout("Layout_Daily");
    Piece dailyIcon(w, "Icon", daily.transform(), {220, 220}, {0, 90});
    view.efp_Daily_IconImage = &dailyIcon.Picture("");
    // A child of the icon, so its -35 counts from the icon's centre: with the icon at 90 the text
    // lands at 55 in the cell.
    view.efp_Daily_PeriodText =
        &Label(w, dailyIcon.transform(), "PeriodText", {200, 56}, {0, -35}, "", 40, kWhite);
    // This text and the next start at the same point; the texts are empty here and their boxes
    // have a left pivot.
    view.efp_Daily_MoneyText = &LeftText(w, daily.transform(), "MoneyText", {0, -70}, 40, kBrownInk);
    view.efp_Daily_xPeriodText =
        &LeftText(w, daily.transform(), "xPeriodText", {0, -70}, 32, {0.47f, 0.0f, 0.24f, 1.0f});
    Label(w, daily.transform(), "Caption", {300, 44}, {0, -118}, "매일 받는 골드", 28, kBrownInk);
    // Unlike the other two kinds the daily button has fixed words, so no price text is stored in
    // the view for it.
    Piece dailyLabel(w, "Label_Daily", *buy.looks, {260, 70}, {0, 4});
    dailyLabel.Words("구독 받기", 40, kWhite);
    view.efpObjectDic[MoneyType::DailyMoney] = {&daily.object(), &dailyLabel.object()};
    return view;
}

// A horizontal grid in a clipping view, its cells made by `makeCell` on demand.
template <class Adapter, class MakeCell>
Adapter& GridOf(World& w, Transform& parent, Vector2 viewSize, MakeCell makeCell) {
    // Size, spacing and padding come from the adapter type, so a grid for another kind of cell
    // needs these four constants on its adapter.
    Runtime::RecyclingGridScrollView& grid =
        UiPieces::HorizontalGrid(w, parent, viewSize, {0, 0}, {Adapter::kCellWidth, Adapter::kCellHeight},
                                 Adapter::kCellSpacing, Adapter::kSidePadding);
    // The callback is kept by the grid and runs later. makeCell is copied into it but the world is
    // held by reference, so the world must outlive the grid.
    grid.createCell = [&w, makeCell](Transform& c) -> GameObject& { return makeCell(w, c).gameObject(); };
    Adapter& adapter = grid.gameObject().AddComponent<Adapter>();
    // The adapter lives on the grid's own object, yet its reference must still be set by hand: its
    // methods skip the grid when the reference is empty.
    adapter.grid = &grid;
    return adapter;
}

// ---- the items tab ------------------------------------------------------------------------------------

LightningCell& BuildLightningCell(World& w, Transform& parent, int index) {
    // Built in the middle of the tab; ItemSection::UpdateCells later sets x and keeps this y.
    Piece cell(w, "LightningCell" + std::to_string(index), parent, {420, 560}, {0, 0});
    LightningCell& view = cell.object().AddComponent<LightningCell>();
    view.cellBg = &cell.Picture("Sprites/Velk/Cells/shop_cell");
    view.lightningScaleText =
        &Label(w, cell.transform(), "ScaleText", {380, 60}, {0, 200}, "", 44, kBrownInk);
    const std::string badges[] = {"Sprites/Velk/Boosts/boost_x2", "Sprites/Velk/Boosts/boost_x3",
                                  "Sprites/Velk/Boosts/boost_x4"};
    // The badge follows the cell's index and wraps after three, so index 3 would show the first
    // badge again. It does not read the multiplier from the table: if the boosts there are
    // reordered, the badges have to be reordered too.
    Piece(w, "Badge", cell.transform(), {190, 190}, {0, 50}).Picture(badges[index % 3]);
    view.limitGameCountText =
        &Label(w, cell.transform(), "LimitText", {380, 56}, {0, -90}, "", 40, kBrownInk);
    ScaleButtonParts buy =
        ScaleButtonTo(w, "BuyButton", cell.transform(), {340, 96}, {0, -200},
                      "Sprites/Velk/Buttons/button_orange", view, &LightningCell::OnPressedBuyButton);
    view.cellButton = buy.button;
    view.buttonBg = buy.bg;
    buy.button->colors.disabledColor = kWhite;  // an in-use cell keeps its own look
    // Holds the price and the gem icon so that both can be hidden at once when the boost is in
    // use.
    Piece cost(w, "CostPlate", *buy.looks, {300, 80}, {0, 4});
    Piece(w, "Gem", cost.transform(), {64, 64}, {-56, 0}).Picture("Sprites/Velk/Hud/icon_gem");
    // Must stay a direct child of the plate, as LightningCell hides the price by switching off the
    // parent of this text.
    Runtime::Text& costText = Label(w, cost.transform(), "GemCostText", {150, 70}, {50, 0}, "", 46, kWhite);
    view.gemCostText = &costText;
    // Occupies the same spot as the cost plate. LightningCell shows one of them at a time,
    // depending on whether the boost is in use.
    view.usingText = &Label(w, *buy.looks, "UsingText", {300, 70}, {0, 4}, "사용중", 42, kBrownInk);
    // Half the cell's height is 280, and the bubble reaches from 257 to 343, so it straddles the
    // upper edge.
    Piece bubble(w, "Bubble", cell.transform(), {240, 86}, {0, 300});
    bubble.Picture("Sprites/Velk/Hud/rent_bubble");
    // LightningCell::PreInit takes the parent of this text as the bubble. An extra object between
    // the two would make it switch the wrong one.
    view.matchCountText =
        &Label(w, bubble.transform(), "MatchCountText", {220, 56}, {0, 8}, "", 30, kBrownInk);
    return view;
}

InsuranceCell& BuildInsuranceCell(World& w, Transform& parent, ItemSection& section) {
    Piece cell(w, "InsuranceCell", parent, {420, 560}, {0, 0});
    InsuranceCell& view = cell.object().AddComponent<InsuranceCell>();
    cell.Picture("Sprites/Velk/Cells/shop_cell");
    view.topText = &Label(w, cell.transform(), "TopText", {380, 60}, {0, 200}, "", 42, kBrownInk);
    Piece(w, "Icon", cell.transform(), {190, 190}, {0, 50}).Picture("Sprites/Velk/Hud/icon_insurance");
    // Left empty like the top text; InsuranceCell::Init writes the number of days into both from
    // the settings table.
    view.periodText = &Label(w, cell.transform(), "PeriodText", {380, 56}, {0, -90}, "", 40, kBrownInk);
    ScaleButtonParts buy =
        ScaleButtonTo(w, "BuyButton", cell.transform(), {340, 96}, {0, -200},
                      "Sprites/Velk/Buttons/button_yellow", view, &InsuranceCell::OnPressedBuyButton);
    view.buyButton = buy.button;
    view.buttonBg = buy.bg;
    Label(w, *buy.looks, "Label", {300, 70}, {0, 4}, "자세히 보기", 40, kBrownInk);
    (void)section;
    return view;
}

ItemSection& BuildItemSection(World& w, Transform& sectionRoot) {
    ItemSection& section = sectionRoot.gameObject().AddComponent<ItemSection>();
    section.insuranceCell = &BuildInsuranceCell(w, sectionRoot, section);
    // Three cells in boost order, since UpdateCells matches a cell with the table by position. A
    // fourth boost in the table would be reported there and not shown until another cell is added
    // here.
    for (int i = 0; i < 3; ++i) {
        section.cellArr.emplace_back(&BuildLightningCell(w, sectionRoot, i));
    }
    // Created after the cells so that it lies over them.
    Piece toast(w, "Toast", sectionRoot, {760, 110}, {0, -20});
    toast.Picture("Sprites/Velk/Hud/top_section_bg");
    auto& toastView = toast.object().AddComponent<PopupToast>();
    toastView.mustShowSec = 0.5f;
    toastView.showingSec = 2.0f;
    toastView.toastText = &Label(w, toast.transform(), "Text", {720, 80}, {0, 0},
                                 "이미 다른 부스터를 사용 중입니다", 40, kWhite);
    // Scaled to nothing but left active, so it is out of sight until its scale is raised.
    toast.transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    section.toast = &toastView;
    return section;
}

// ---- the carousel's pages -----------------------------------------------------------------------------

constexpr Vector2 kPageSize{1260.0f, 740.0f};

void PageFrame(World& w, GameObject& root, const std::string& title, const std::string& subtitle) {
    Runtime::RectTransform& rt = *root.rectTransform();
    // Anchor and pivot both sit at the middle of the left edge, so a page's x is the place where
    // it begins. Pages 1260 wide can then stand side by side at multiples of that width.
    rt.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt.SetPivot({0.0f, 0.5f});
    rt.SetSizeDelta(kPageSize);
    // Smaller than the page by 40 and 20, giving 1220 by 720, which leaves a gap of 40 between the
    // frames of neighbouring pages. The name is what FrameOf searches for.
    Piece frame(w, "Frame", root.transform(), {kPageSize.x - 40, kPageSize.y - 20}, {0, 0});
    frame.object().rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frame.Picture("Sprites/Velk/Cells/shop_cell");
    Label(w, frame.transform(), "Title", {1000, 90}, {0, 280}, title, 68, {0.55f, 0.12f, 0.05f, 1.0f});
    Label(w, frame.transform(), "Subtitle", {1100, 50}, {0, 205}, subtitle, 34, kBrownInk);
}

Transform& FrameOf(GameObject& root) {
    // The result is dereferenced at once, so PageFrame must have run on this root and the name
    // "Frame" must match there.
    return *root.transform().Find("Frame");
}

void Reward(World& w, Transform& frame, const std::string& name, Vector2 centre, const std::string& sprite,
            Vector2 iconSize, const std::string& text) {
    // A box 420 wide. Two of them, at -240 and 240, leave 60 between them; a page with a single
    // reward puts it at 0.
    Piece box(w, name, frame, {420, 300}, centre);
    box.Picture("Sprites/Velk/Hud/top_section_bg");
    Piece(w, "Icon", box.transform(), iconSize, {0, 40}).Picture(sprite);
    Label(w, box.transform(), "Text", {400, 60}, {0, -105}, text, 44, kWhite);
}

template <class Page>
Page& OfferPage(World& w, GameObject& root, const std::string& title, const std::string& subtitle,
                const std::string& buttonLabel, Color labelColor = kWhite) {
    // Has to come first, because the button below is attached to the frame it creates.
    PageFrame(w, root, title, subtitle);
    Page& page = root.AddComponent<Page>();
    // The cast to EventContent makes the component's type agree with the method pointer, which the
    // template requires. Each page type reaches its own behaviour through this one handler.
    ScaleButtonParts buy =
        ScaleButtonTo(w, "BuyButton", FrameOf(root), {440, 110}, {0, -270}, "Sprites/Velk/Buttons/button_red",
                      static_cast<EventContent&>(page), &EventContent::OnPressedBuyButton);
    page.buyButton = buy.button;
    page.buttonBg = buy.bg;
    // Holds the label alone, apart from the picture behind it, so it can be animated without the
    // button's background.
    Piece common(w, "Common", *buy.looks, {420, 90}, {0, 4});
    common.Words(buttonLabel, 48, labelColor);
    page.commonObj = &common.object();
    // The pulse swells the label: a sliced frame drawn at a fractional scale shows its seams.
    Runtime::Animator& pulse = common.object().AddComponent<Runtime::Animator>();
    // Without a controller the page still works, with a label that does not pulse. With one it
    // rests in Idle at scale 1; the Show state goes from 1 to 1.07 at 0.6 seconds and back to 1 at
    // 1.2, then repeats.
    if (auto controller = Controller("offer button", kPulseAnimation)) {
        pulse.SetController(controller);
    }
    page.buyButtonAnimator = &pulse;
    return page;
}

std::string DailyPackText(int packIndex) {
    const auto setting = Setting();
    // An empty text when the table is missing or too short, so the page can still be built. A
    // negative index is not caught; the callers pass 0 and 1.
    if (!setting || packIndex >= static_cast<int>(setting->efpInfos.size())) {
        return "";
    }
    // The text joins the shortened daily amount and the number of days: with 30 days it ends in "x
    // 30일".
    const Velk::Sdb::EfpInfo& info = setting->efpInfos[static_cast<std::size_t>(packIndex)];
    return "매일 " + info.dailyMoneyAmount.GetShortenMoney(true, false) + " x " +
           std::to_string(info.dailyMaxDays) + "일";
}

std::string InstantPackText(int packIndex) {
    const auto setting = Setting();
    if (!setting || packIndex >= static_cast<int>(setting->efpInfos.size())) {
        return "";
    }
    const Velk::Sdb::EfpInfo& info = setting->efpInfos[static_cast<std::size_t>(packIndex)];
    // Reads moneyAmount, the part named as immediate on the page, where DailyPackText reads
    // dailyMoneyAmount of the same pack.
    return "즉시 " + info.moneyAmount.GetShortenMoney(true, false);
}

void BuildHeader(World& w, GameObject& root) {
    Runtime::RectTransform& rt = *root.rectTransform();
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetSizeDelta({300, 170});
    EventHeader& header = root.AddComponent<EventHeader>();
    // The picture goes on the prefab's root itself and not on a child made by Piece, so the button
    // added later shares its object, and being a touch target is set explicitly.
    header.headerBg = &root.AddComponent<Runtime::Image>();
    header.headerBg->SetRaycastTarget(true);
    // The view picks these by position, so yellow has to stay first and beige second.
    header.headerSprites = {w.Resources().Load<Runtime::Sprite>("Sprites/Velk/Buttons/button_yellow"),
                            w.Resources().Load<Runtime::Sprite>("Sprites/Velk/Buttons/button_beige")};
    header.headerText = &Label(w, root.transform(), "HeaderText", {280, 120}, {0, 0}, "", 40, kBrownInk);
    Piece tag(w, "NewTag", root.transform(), {90, 44}, {118, 70});
    tag.Picture("Sprites/Velk/Hud/top_section_bg").SetColor({0.85f, 0.15f, 0.1f, 1.0f});
    Label(w, tag.transform(), "Text", {80, 40}, {0, 0}, "NEW", 28, kWhite);
    // Kept as an object so that the tag and its text are switched together.
    header.newTag = &tag.object();
    header.button = &root.AddComponent<Runtime::Button>();
    Bind(*header.button, header, &EventHeader::OnPressedHeader);
}

}  // namespace

void RegisterOfferTemplates(World& w) {
    // The builders registered here hold the world by reference and run after this function may
    // have returned, so the world must outlive the store's use of them.
    Runtime::ResourceStore& store = w.Resources();
    store.RegisterPrefab(std::string(kOffers) + "EventHeader",
                         [&w](GameObject& root) { BuildHeader(w, root); });
    store.RegisterPrefab(std::string(kOffers) + "StarterContent", [&w](GameObject& root) {
        auto& page =
            OfferPage<StarterContent>(w, root, "스타터 패키지", "처음 오신 분께 드리는 선물", "무료로 받기");
        // The rewards of this page, the promotion and the insurance are written out as text. A
        // change to what these offers give has to be repeated here, while the two gold
        // subscriptions read theirs from the table.
        Reward(w, FrameOf(root), "Gold", {-240, 20}, "Sprites/Velk/Hud/icon_gold", {170, 170},
               "9억 4000만냥");
        Reward(w, FrameOf(root), "Gems", {240, 20}, "Sprites/Velk/Gems/gem_00", {170, 170}, "보석 10개");
        (void)page;
    });
    store.RegisterPrefab(std::string(kOffers) + "SpecialPromoContent", [&w](GameObject& root) {
        OfferPage<SpecialPromoContent>(w, root, "스페셜 프로모션", "한 번만 받을 수 있는 특별 혜택",
                                       "무료로 받기");
        Reward(w, FrameOf(root), "Gems", {-240, 20}, "Sprites/Velk/Gems/gem_03", {170, 170}, "보석 120개");
        Reward(w, FrameOf(root), "Gold", {240, 20}, "Sprites/Velk/Hud/icon_gold", {170, 170}, "5000만냥");
    });
    store.RegisterPrefab(std::string(kOffers) + "InsuranceContent", [&w](GameObject& root) {
        auto& page = OfferPage<InsuranceContent>(w, root, "올인 보험", "가진 돈을 모두 잃어도 안심",
                                                 "보험 들기", kBrownInk);
        Reward(w, FrameOf(root), "Insurance", {0, 20}, "Sprites/Velk/Hud/icon_insurance", {170, 170},
               "올인 보험 30일");
        // Shares the line of the main button at -270. The main button ends at 220 and this one
        // begins at 300, so they do not overlap.
        Piece detail(w, "DetailButton", FrameOf(root), {240, 80}, {420, -270});
        detail.Picture("Sprites/Velk/Buttons/button_beige", true);
        Label(w, detail.transform(), "Label", {220, 60}, {0, 2}, "보장 내용", 34, kBrownInk);
        // Needs no cast, unlike the main button: the page variable already has the type whose
        // method is bound.
        Bind(detail.object().AddComponent<Runtime::Button>(), page,
             &InsuranceContent::OnPressedInsuranceDetailButton);
    });
    store.RegisterPrefab(std::string(kOffers) + "GoldPlusContent", [&w](GameObject& root) {
        OfferPage<GoldPlusContent>(w, root, "골드 플러스", "30일 동안 매일 골드가 들어옵니다", "구독 받기");
        Reward(w, FrameOf(root), "Instant", {-240, 20}, "Sprites/Velk/Packs/money_icon_3", {170, 170},
               InstantPackText(0));
        // Read from the table when the page is built, not when it is registered, so a table loaded
        // in between is still used. Pack 0 belongs to this page and pack 1 to the larger
        // subscription.
        Reward(w, FrameOf(root), "Daily", {240, 20}, "Sprites/Velk/Packs/daily_money_0", {190, 190},
               DailyPackText(0));
    });
    store.RegisterPrefab(std::string(kOffers) + "SuperGoldPlusContent", [&w](GameObject& root) {
        OfferPage<SuperGoldPlusContent>(w, root, "슈퍼 골드 플러스", "골드 플러스보다 다섯 배 큰 구독",
                                        "구독 받기");
        Reward(w, FrameOf(root), "Instant", {-240, 20}, "Sprites/Velk/Packs/money_icon_5", {170, 170},
               InstantPackText(1));
        Reward(w, FrameOf(root), "Daily", {240, 20}, "Sprites/Velk/Packs/daily_money_1", {190, 190},
               DailyPackText(1));
    });
    store.RegisterPrefab(std::string(kOffers) + "InviteEventContent", [&w](GameObject& root) {
        auto& page = OfferPage<InviteEventContent>(w, root, "친구 초대", "친구에게 잔포벨크를 소개해 주세요",
                                                   "초대하기");
        // The yellow words of the description need the dark box behind them.
        Piece box(w, "Reward", FrameOf(root), {1000, 260}, {0, 25});
        box.Picture("Sprites/Velk/Hud/top_section_bg");
        Piece(w, "Icon", box.transform(), {150, 150}, {-380, 0}).Picture("Sprites/Velk/Hud/icon_gold");
        page.topDescText = &Label(w, box.transform(), "TopDescText", {740, 200}, {80, 0}, "", 50, kWhite);
    });
}

// ---- the shop -----------------------------------------------------------------------------------------

ShopPopup& BuildShopPopup(World& w, Transform& popupRoot, const ShopBuildOptions& options) {
    auto& popup = UiPieces::FramedPopup<ShopPopup>(w, popupRoot, {1860.0f, 860.0f}, -90.0f, 0.6f);
    // OnPressedSectionTitle is given a number, and these two sprites are the popup's means of
    // marking which title is active.
    popup.activeSectionBg = w.Resources().Load<Runtime::Sprite>("Sprites/Velk/Buttons/button_orange");
    popup.inactiveSectionBg = w.Resources().Load<Runtime::Sprite>("Sprites/Velk/Buttons/button_beige");
    Transform& panel = DEZoveDaz::UI::PanelOf(popup);

    struct Tab {
        ShopSectionType type;
        const char* title;
        const char* object;
    };
    const Tab tabs[] = {{ShopSectionType::EffectivePack, "골드", "EffectivePackSection"},
                        {ShopSectionType::CapsuleGacha, "캡슐", "CapsuleGachaSection"},
                        {ShopSectionType::Gems, "보석", "GemSection"},
                        {ShopSectionType::Items, "아이템", "ItemSection"}};
    for (const Tab& tab : tabs) {
        // The enum value does three jobs: it places the title, is passed to the click handler and
        // orders the tabs. The order of the tabs array has no influence on the position.
        const int i = static_cast<int>(tab.type);
        // Titles stand 420 apart and are 400 wide, which leaves 20 between them. Value 0 gives
        // -630, 1 gives -210, 2 gives 210 and 3 gives 630, a row centred on the panel.
        Piece title(w, std::string("Tab_") + tab.object, panel, {400, 96}, {-630.0f + 420.0f * i, 350});
        ShopSectionData data;
        data.sectionBg = &title.Picture("Sprites/Velk/Buttons/button_beige", true);
        data.sectionTitle = &Label(w, title.transform(), "Title", {380, 80}, {0, 4}, tab.title, 46, kWhite);
        Runtime::Button& button = title.object().AddComponent<Runtime::Button>();
        const Runtime::Ref<ShopPopup> ref(&popup);
        // Captures i by value, as it changes with each turn of the loop, and the popup through a
        // Ref, so a late click on a destroyed popup does nothing.
        button.onClick.AddListener([ref, i] {
            if (ShopPopup* shop = ref.Get()) {
                shop->OnPressedSectionTitle(i);
            }
        });
        // All sections share the same area of the panel and are stored as objects, so the popup
        // can show one in place of another.
        Piece section(w, tab.object, panel, {1800, 640}, {0, -70});
        data.sectionObj = &section.object();
        switch (tab.type) {
            case ShopSectionType::EffectivePack: {
                auto& s = section.object().AddComponent<EffectivePackSection>();
                s.efpGridAdapter = &GridOf<EfpGridAdapter>(w, section.transform(), {1780, 600}, BuildEfpCell);
                break;
            }
            case ShopSectionType::Gems: {
                auto& s = section.object().AddComponent<GemSection>();
                // GridOf returns the adapter with its grid set. GemSection reaches it through this
                // reference and passes it the money bar and the show calls; an empty reference
                // would turn those into no-ops.
                s.gemGridAdapter = &GridOf<GemGridAdapter>(w, section.transform(), {1780, 600}, BuildGemCell);
                break;
            }
            case ShopSectionType::Items:
                BuildItemSection(w, section.transform());
                break;
            case ShopSectionType::CapsuleGacha:
                // The capsule tab is filled by the caller through an option. Without it the title
                // and an empty section still exist, so the dictionary has an entry for this tab as
                // well.
                if (options.buildCapsuleSection) {
                    options.buildCapsuleSection(w, section.transform());
                }
                break;
        }
        // Stored after the switch, when the background, title and section object have been set;
        // data itself ends with this turn of the loop.
        popup.shopSectionDictionary[tab.type] = data;
    }
    Runtime::Button* close = nullptr;
    popup.closeButton = &CloseButton(w, panel, {880, 400}, close);
    Bind(*close, popup, &ShopPopup::OnPressedCloseButton);
    return popup;
}

// ---- the carousel -------------------------------------------------------------------------------------

StartEventPopup& BuildStartEventPopup(World& w, Transform& popupRoot) {
    // Must come before the header prefab is loaded below, since this call is what puts it into the
    // store.
    RegisterOfferTemplates(w);
    auto& popup = UiPieces::FramedPopup<StartEventPopup>(w, popupRoot, {1720.0f, 900.0f}, -40.0f, 0.7f);
    Transform& panel = DEZoveDaz::UI::PanelOf(popup);
    popup.headerTemplate = w.Resources().Load<Runtime::Prefab>(std::string(kOffers) + "EventHeader");

    // A column 300 wide on the left of the panel, as wide as the header prefab, whose instances
    // get it as their parent.
    Piece headers(w, "HeaderRoot", panel, {300, 800}, {-700, 0});
    popup.headerRoot = &headers.transform();

    // The pages in a snap pager: the content hangs from the view's left edge.
    Piece view(w, "Pages", panel, kPageSize, {140, 20});
    // Alpha 0 gives the view a graphic that is not seen, while the mask on the same object clips
    // the neighbouring pages.
    view.Picture("", true).SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    view.object().AddComponent<Runtime::RectMask2D>();
    Piece content(w, "Content", view.transform(), kPageSize, {0, 0});
    Runtime::RectTransform& crt = *content.object().rectTransform();
    // Matches the anchoring that PageFrame gives the pages: x runs from the left edge in both, so
    // page and scroll positions can be compared directly.
    crt.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    crt.SetPivot({0.0f, 0.5f});
    crt.SetAnchoredPosition({0, 0});
    auto& scroll = view.object().AddComponent<Runtime::ScrollRect>();
    scroll.content = &crt;
    scroll.viewport = view.object().rectTransform();
    scroll.vertical = false;
    // The scroll must not coast on after a drag, because the pager decides which page the content
    // comes to rest on.
    scroll.inertia = false;
    scroll.movementType = Runtime::ScrollRect::MovementType::Elastic;
    auto& pager = view.object().AddComponent<DEZoveDaz::UI::HorizontalSnapScrollView>();
    pager.scrollRect = &scroll;
    // The pager, the scroll and the popup are given the same content object. If one of them
    // pointed elsewhere, added pages would not be scrolled or counted with the rest.
    pager.contentRoot = &crt;
    pager.dotSpace = 48.0f;
    pager.highlightDotColor = {0.55f, 0.12f, 0.05f, 1.0f};
    pager.commonDotColor = {1.0f, 0.97f, 0.88f, 1.0f};
    Piece dots(w, "Dots", panel, {600, 40}, {140, -395});
    pager.dotsRoot = &dots.transform();
    Piece dot(w, "DotTemplate", dots.transform(), {26, 26}, {0, 0});
    pager.dotTemplate = &dot.Picture("Sprites/Velk/Hud/noti_dot");
    // Hidden because it serves as the pattern for the dots and must not appear as a dot itself.
    dot.object().SetActive(false);
    popup.contentRoot = &crt;
    popup.pager = &pager;

    Runtime::Button* close = nullptr;
    // The returned object is not needed here, unlike in the shop, which stores it in closeButton.
    CloseButton(w, panel, {820, 410}, close);
    Bind(*close, popup, &StartEventPopup::OnPressedCloseButton);

    // The payout table of the insurance, over the pages.
    Piece table(w, "TablePopup", panel, {1000, 620}, {140, 20});
    table.Picture("Sprites/UI/popup_panel", true);
    Label(w, table.transform(), "Title", {900, 80}, {0, 220}, "올인 보험 보장 내용", 54,
          {0.55f, 0.12f, 0.05f, 1.0f});
    Label(w, table.transform(), "Body", {880, 300}, {0, 0},
          "보험 기간 동안 가진 돈을 모두 잃으면\n보험금이 지급됩니다.\n보험은 30일 동안 유지됩니다.", 38,
          kBrownInk)
        .SetLineSpacing(1.3f);
    Label(w, table.transform(), "Hint", {880, 50}, {0, -240}, "닫기 버튼을 누르면 돌아갑니다", 30, kBrownInk);
    // Starts hidden. The popup keeps the object so that it can be opened later over the page that
    // is showing.
    table.object().SetActive(false);
    popup.tablePopup = &table.object();

    // The close confirmation over everything.
    Piece recheck(w, "ReCheckSection", panel, {1920, 1080}, {0, 40});
    recheck.object().AddComponent<Runtime::CanvasGroup>();
    auto& root = recheck.object().AddComponent<DEZoveDaz::UI::CanvasRootObject>();
    recheck.Picture("", true).SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    auto& section = recheck.object().AddComponent<ReCheckSection>();
    // The section is tied to the canvas root on its own object, so the dimming and the box inside
    // it appear and vanish as one.
    section.rootObject = &root;
    Piece box(w, "Popup", recheck.transform(), {860, 460}, {0, 0});
    box.Picture("Sprites/UI/popup_panel");
    Label(w, box.transform(), "Text", {780, 200}, {0, 70},
          "정말 닫으시겠어요?\n지금만 받을 수 있는 혜택이에요!", 42, kBrownInk)
        .SetLineSpacing(1.3f);
    // This button confirms closing and the orange one returns to the offers. They go to the
    // section's two handlers, not directly to the popup, which holds the section through
    // reCheckSection.
    PressingButtonTo(w, "OkButton", box.transform(), {300, 100}, {-170, -130},
                     "Sprites/Velk/Buttons/button_beige", "닫기", section,
                     &ReCheckSection::OnPressedOkButton);
    PressingButtonTo(w, "CancelButton", box.transform(), {300, 100}, {170, -130},
                     "Sprites/Velk/Buttons/button_orange", "계속 보기", section,
                     &ReCheckSection::OnPressedCancelButton);
    popup.reCheckSection = &section;
    return popup;
}

ShopPopups BuildShopPopups(World& w, Transform& popupRoot, const ShopBuildOptions& options) {
    ShopPopups popups;
    // The shop is built first and the carousel second under the same root, which sets their order
    // as siblings. Both pointers refer to components owned by their objects, so the result must
    // not be used after the popups are destroyed.
    popups.shop = &BuildShopPopup(w, popupRoot, options);
    popups.startEvent = &BuildStartEventPopup(w, popupRoot);
    return popups;
}

}  // namespace Velk::Popup
