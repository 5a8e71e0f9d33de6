/*
 * Builds the hub's two list popups, the building shop and the stake list, object by object, and
 * hands each view references to the pieces it will fill or switch later. A popup gets its frame
 * first, then its title and close button, then a horizontal grid with an adapter on the same
 * object. The grid is given a function that makes a cell on demand, so no cell is built up front.
 * Pieces made later lie over earlier ones, which is why the toast and the loading cover come after
 * the grid.
 */
#include "hub/lists/HubListsBuilder.h"

#include <memory>
#include <string>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RectMask2D.h"
#include "foundation/ui/PopupLayout.h"
#include "hub/lists/UiPieces.h"

namespace Velk::Popup {

using DEZoveDaz::Util::Log;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::Transform;
using Runtime::Vector2;
using Runtime::World;

namespace {

using UiPieces::Controller;
using UiPieces::HorizontalGrid;
using UiPieces::kBrownInk;
using UiPieces::kCream;
using UiPieces::kWhite;
using UiPieces::Piece;
using UiPieces::Press;

constexpr Color kSlateGrey{0.55f, 0.55f, 0.58f, 1.0f};

// The stake list's title grows in; "Reset" puts it back small and clear for the next show.
constexpr const char* kTitleAnimation = R"({
  "defaultState": "Reset",
  "states": [{"name": "Reset", "clip": "Reset"}, {"name": "In", "clip": "In"}],
  "clips": {
    "Reset": {"curves": [{"property": "scale", "keys": [[0, 0.6]]}, {"property": "alpha", "keys": [[0, 0]]}]},
    "In": {"length": 0.4, "curves": [
      {"property": "scale", "keys": [[0, 0.6], [0.28, 1.08, "OutQuad"], [0.4, 1, "InOutSine"]]},
      {"property": "alpha", "keys": [[0, 0], [0.2, 1]]}]}
  }
})";

// The loading cover fades in; its coin turns for as long as it shows.
constexpr const char* kCoverAnimation = R"({
  "defaultState": "In",
  "states": [{"name": "In", "clip": "In"}],
  "clips": {"In": {"length": 0.25, "curves": [{"property": "alpha", "keys": [[0, 0], [0.25, 1]]}]}}
})";
// The last keys match the first, as -360 degrees is the same angle as 0 and the scale is back at
// 1, so the loop repeats without a jump.
constexpr const char* kCoinAnimation = R"({
  "defaultState": "Spin",
  "states": [{"name": "Spin", "clip": "Spin"}],
  "clips": {"Spin": {"length": 1.2, "loop": true, "curves": [
    {"property": "rotation", "keys": [[0, 0], [1.2, -360]]},
    {"property": "scale", "keys": [[0, 1], [0.6, 1.12, "InOutSine"], [1.2, 1, "InOutSine"]]}]}}
})";

// When no controller comes out of the JSON, the animator is still added and returned, so the
// caller gets a valid reference either way; the object then just keeps the look it was built with.
Runtime::Animator& Animate(GameObject& object, const std::string& name, const char* json) {
    Runtime::Animator& animator = object.AddComponent<Runtime::Animator>();
    if (auto controller = Controller(name, json)) {
        animator.SetController(controller);
    }
    return animator;
}

// The grid of an adapter, its cells made by `makeCell` on demand.
template <class Adapter, class MakeCell>
Adapter& AdapterGrid(World& w, Transform& parent, Vector2 viewSize, Vector2 centre, float cellHeight,
                     MakeCell makeCell) {
    // The spacing comes from the adapter's own constants. BuildingListGridAdapter passes the same
    // ones to ListGrid::CentreCell, so the place it scrolls to fits the cells as they are laid
    // out.
    Runtime::RecyclingGridScrollView& grid =
        HorizontalGrid(w, parent, viewSize, centre, {Adapter::kCellSize, cellHeight}, Adapter::kCellMargin,
                       static_cast<int>(Adapter::kCellPadding));
    // The function is kept by the grid and runs after this call has returned, so `makeCell` is
    // copied into it. The world is held by reference and has to outlive the grid.
    grid.createCell = [&w, makeCell](Transform& content) -> GameObject& {
        return makeCell(w, content).gameObject();
    };
    Adapter& adapter = grid.gameObject().AddComponent<Adapter>();
    // BuildingListGridAdapter::PreInit binds the cells through this reference and skips the
    // binding when it is empty, so it has to be set before the popup's PreInit runs.
    adapter.grid = &grid;
    return adapter;
}

// The round close button of a popup, calling its close function.
template <class P>
GameObject& CloseButton(World& w, Transform& panel, Vector2 centre, P& popup,
                        Runtime::Button** buttonOut = nullptr) {
    Piece close(w, "CloseButton", panel, {96, 96}, centre);
    close.Picture("Sprites/UI/btn_close", true);
    Runtime::Button& button = Press(close.object(), popup, &P::OnPressedCloseButton);
    // The building list needs the button itself, to switch it off during the tutorial, and asks
    // for it here; the stake list keeps just the object.
    if (buttonOut != nullptr) {
        *buttonOut = &button;
    }
    return close.object();
}

}  // namespace

// ---- the building list --------------------------------------------------------------------------------

BuildingCell& BuildBuildingCell(World& w, Transform& parent) {
    // The height of 600 is given again where the grid of this list is made, and the two have to
    // change together.
    Piece cell(w, "BuildingCell", parent, {BuildingListGridAdapter::kCellSize, 600.0f}, {0.0f, 0.0f});
    BuildingCell& view = cell.object().AddComponent<BuildingCell>();
    view.cellBg = &cell.Picture("Sprites/Velk/Cells/building_cell_locked", true);
    view.button = &Press(cell.object(), view, &BuildingCell::OnPressedBuildingCell);
    view.button->colors.disabledColor = kWhite;  // an owned or locked cell keeps its frame's look

    view.buildingNameText =
        &Piece(w, "NameText", cell.transform(), {340, 64}, {0, 248}).Words("", 46, kBrownInk);

    // The picture is drawn at 0.95 of its native size; the table's shadow offsets are in its units.
    Piece picture(w, "Picture", cell.transform(), {320, 320}, {0, 40});
    picture.transform().SetLocalScale({0.95f, 0.95f, 1.0f});
    // The shadow, the building and the dark copy are children of the picture, so they share its
    // 0.95 scale. They are made from back to front: the shadow lowest, the copy on top.
    Runtime::Image& shadow = Piece(w, "Shadow", picture.transform(), {300, 80}, {0, -118})
                                 .Picture("Sprites/Velk/Map/building_shadow");
    shadow.SetColor({1.0f, 1.0f, 1.0f, 0.4f});
    view.buildingShadowImage = &shadow;
    // BuildingCell::Init sets the sprite of this image and of the dark copy, with the native size
    // and the table's scale, so 320 by 320 holds just until then.
    view.buildingImage = &Piece(w, "Building", picture.transform(), {320, 320}, {0, 0}).Picture("");
    Runtime::Image& dimming = Piece(w, "Dimming", picture.transform(), {320, 320}, {0, 0}).Picture("");
    // Black and fully clear at first. Init changes the alpha alone, so the black chosen here is
    // what darkens a locked building.
    dimming.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    view.buildingDimmingImage = &dimming;

    Piece bubble(w, "NewBubble", cell.transform(), {190, 78}, {86, 176});
    bubble.Picture("Sprites/Velk/Hud/rent_bubble");
    Piece(w, "Label", bubble.transform(), {170, 50}, {0, 8})
        .Words("구매 가능", 30, {0.80f, 0.18f, 0.12f, 1.0f});
    view.newBubbleObj = &bubble.object();

    Piece rent(w, "RentPlate", cell.transform(), {330, 84}, {0, -130});
    rent.Picture("Sprites/Velk/Hud/top_section_bg");
    view.earnMoneyText =
        &Piece(w, "EarnMoneyText", rent.transform(), {300, 56}, {0, 0}).Words("", 34, kWhite);

    // One footer per BuildingCellType, in the enumeration's order.
    struct Footer {
        const char* name;
        const char* sprite;
        Color tint;
        const char* caption;
    };
    const Footer footers[] = {
        {"Footer_CanBuy", "Sprites/Velk/Buttons/button_green", kWhite, ""},
        {"Footer_Having", "Sprites/Velk/Buttons/button_brown", kWhite, "보유중"},
        {"Footer_Locked", "Sprites/Velk/Buttons/button_brown", kSlateGrey, ""},
    };
    // The footers are all built at the same spot; BuildingCell::Init then leaves active the one
    // that matches the cell's type.
    for (const Footer& f : footers) {
        Piece footer(w, f.name, cell.transform(), {330, 96}, {0, -230});
        footer.Picture(f.sprite).SetColor(f.tint);
        // The buyable and locked footers have no caption because the price tag lies there. The tag
        // is hidden once the building is owned, and the caption takes its place.
        if (*f.caption != '\0') {
            Piece(w, "Caption", footer.transform(), {300, 70}, {0, 4}).Words(f.caption, 44, kCream);
        }
        view.bottomObjects.emplace_back(&footer.object());
    }
    // Made after the footers so that it is drawn over them, 4 units above their centre.
    Piece price(w, "PriceTag", cell.transform(), {300, 80}, {0, -226});
    Piece(w, "Bolt", price.transform(), {64, 64}, {-44, 0}).Picture("Sprites/Velk/UI/icon_lightning");
    Runtime::Text& priceText =
        Piece(w, "LightningPriceText", price.transform(), {150, 70}, {78, 2}).Words("", 50, kWhite);
    // Aligned to the left, so the price starts beside the bolt and grows to the right, whether it
    // has one digit or three.
    priceText.SetAlignment(Runtime::Text::Alignment::MiddleLeft);
    view.lightningPriceText = &priceText;
    view.priceTag = &price.object();
    return view;
}

BuildingListPopup& BuildBuildingListPopup(World& w, Transform& popupRoot) {
    // The panel sits under the currency bar.
    auto& popup = UiPieces::FramedPopup<BuildingListPopup>(w, popupRoot, {1780.0f, 820.0f}, -80.0f, 0.6f);
    Transform& panel = DEZoveDaz::UI::PanelOf(popup);

    // The panel is 820 high, so its top edge is at 410. The plate, 104 high and centred at 404,
    // reaches from 352 to 456 and stands 46 units over that edge.
    Piece title(w, "TitlePlate", panel, {520, 104}, {0, 404});
    title.Picture("Sprites/MatchPopups/title_plate");
    Piece(w, "Title", title.transform(), {460, 80}, {0, 4}).Words("건물 구매", 52, kWhite);
    Piece(w, "Hint", panel, {1400, 50}, {0, 322})
        .Words("번개를 모아 건물을 차례대로 지어 보세요. 건물마다 임대료가 들어옵니다.", 32, kBrownInk);

    Runtime::Button* closeButton = nullptr;
    CloseButton(w, panel, {852, 372}, popup, &closeButton);
    popup.closeButton = closeButton;

    // The view holds four whole cells: 4 * 380 + 3 * 30 + 20 of padding is 1630 of its 1700 units.
    // Its height of 640 leaves 40 units beyond the cells' 600.
    BuildingListGridAdapter& adapter =
        AdapterGrid<BuildingListGridAdapter>(w, panel, {1700, 640}, {0, -40}, 600.0f, BuildBuildingCell);
    popup.buildingScrollView = &adapter;

    Piece toast(w, "NotEnoughToast", panel, {760, 110}, {0, -300});
    toast.Picture("Sprites/Velk/Hud/top_section_bg");
    PopupToast& toastView = toast.object().AddComponent<PopupToast>();
    toastView.mustShowSec = 0.5f;
    toastView.showingSec = 2.0f;
    toastView.toastText =
        &Piece(w, "Text", toast.transform(), {700, 80}, {0, 0}).Words("번개가 부족합니다", 44, kWhite);
    // At zero scale the toast is active but cannot be seen until it is shown.
    toast.transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    adapter.notEnoughToast = &toastView;
    return popup;
}

// ---- the stake list -----------------------------------------------------------------------------------

MatchCell& BuildMatchCell(World& w, Transform& parent) {
    // The height of 560 is repeated in the call that makes the stake list's grid; change both
    // together.
    Piece cell(w, "MatchCell", parent, {MatchCellGridAdapter::kCellSize, 560.0f}, {0.0f, 0.0f});
    MatchCell& view = cell.object().AddComponent<MatchCell>();
    view.cellBg = &cell.Picture("Sprites/Velk/Cells/match_cell_disable", true);
    view.cellButton = &Press(cell.object(), view, &MatchCell::OnPressedMatchCell);
    view.cellButton->colors.disabledColor = kWhite;  // a locked cell has its own frame

    view.gradeText = &Piece(w, "GradeText", cell.transform(), {340, 110}, {0, 172}).Words("", 80, kBrownInk);
    view.centerLine = &Piece(w, "CenterLine", cell.transform(), {260, 8}, {0, 94}).Picture("");
    Piece(w, "StakeCaption", cell.transform(), {300, 50}, {0, 36}).Words("점당", 36, kBrownInk);
    view.bettingPriceText =
        &Piece(w, "BettingPriceText", cell.transform(), {340, 90}, {0, -30}).Words("", 68, kBrownInk);

    Runtime::Image& choice = Piece(w, "Choice", cell.transform(), {128, 128}, {0, -170}).Picture("");
    view.choiceImage = &choice;
    // The lock plate has the same centre as the choice picture and is made after it, so it covers
    // the picture's middle while it is active.
    Piece lock(w, "Lock", cell.transform(), {220, 84}, {0, -170});
    lock.Picture("Sprites/Velk/Hud/top_section_bg");
    Piece(w, "Label", lock.transform(), {200, 64}, {0, 0}).Words("잠김", 40, {0.85f, 0.83f, 0.80f, 1.0f});
    view.lockObject = &lock.object();
    return view;
}

SelectMatchPopup& BuildSelectMatchPopup(World& w, Transform& popupRoot) {
    DEZoveDaz::UI::PopupLayoutOptions o;
    // The panel fills the 1920 by 1080 layout and is fully clear, so the title and the cells seem
    // to float on the dark green dimming.
    o.panelSize = {1920.0f, 1080.0f};
    o.dimmingColor = {0.02f, 0.06f, 0.04f, 0.82f};
    o.panelColor = {1.0f, 1.0f, 1.0f, 0.0f};
    auto& popup = DEZoveDaz::UI::BuildPopup<SelectMatchPopup>(w, popupRoot, o);
    // The popup has no transition of its own; the movement at opening is left to the title's
    // animator.
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::None;
    popup.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::None;
    popup.showingTime = 0.2f;
    popup.hidingTime = 0.2f;
    Transform& panel = DEZoveDaz::UI::PanelOf(popup);

    Piece logo(w, "Logo", panel, {600, 116}, {0, 318});
    // The title's clips have an alpha curve, and the group lets it fade the plate and the words on
    // it together.
    logo.object().AddComponent<Runtime::CanvasGroup>();
    logo.Picture("Sprites/MatchPopups/title_plate");
    Piece(w, "Title", logo.transform(), {540, 90}, {0, 4}).Words("판 선택", 60, kWhite);
    popup.logoAnimator = &Animate(logo.object(), "stake list title", kTitleAnimation);
    Piece(w, "Hint", panel, {1400, 50}, {0, 232})
        .Words("보유 머니의 등급과 그 아래 두 등급의 판에 앉을 수 있습니다.", 34, kCream);

    popup.closeObject = &CloseButton(w, panel, {860, 318}, popup);

    // This view is as wide as the panel, so the cells scroll out at the panel's edges and not
    // inside a frame.
    MatchCellGridAdapter& adapter =
        AdapterGrid<MatchCellGridAdapter>(w, panel, {1920, 600}, {0, -80}, 560.0f, BuildMatchCell);
    popup.matchCellGridAdapter = &adapter;

    // The loading cover takes every touch while the card table loads.
    Piece cover(w, "LoadingCover", panel, {1920, 1080}, {0, 0});
    // As with the title, the group makes the dark sheet, the coin and the words fade in as one.
    cover.object().AddComponent<Runtime::CanvasGroup>();
    cover.Picture("", true).SetColor({0.0f, 0.0f, 0.0f, 0.88f});
    Piece coin(w, "Coin", cover.transform(), {128, 128}, {0, 60});
    coin.Picture("Sprites/Velk/UI/icon_gold");
    // The coin has an animator of its own because its clip loops, while the cover's fade runs for
    // 0.25 s and has no loop set.
    Animate(coin.object(), "loading coin", kCoinAnimation);
    Piece(w, "LoadingText", cover.transform(), {900, 70}, {0, -70}).Words("판에 입장하는 중...", 48, kCream);
    adapter.loadingObj = &cover.object();
    adapter.loadingAnimator = &Animate(cover.object(), "loading cover", kCoverAnimation);
    return popup;
}

HubListPopups BuildHubListPopups(World& w, Transform& popupRoot) {
    HubListPopups popups;
    popups.buildingList = &BuildBuildingListPopup(w, popupRoot);
    // Made last under the shared root, so the stake list lies over the building list if both are
    // shown.
    popups.selectMatch = &BuildSelectMatchPopup(w, popupRoot);
    return popups;
}

}  // namespace Velk::Popup
