/*
 * Builds the widgets of the first-player draw and hands their addresses to the popup's scene
 * fields. The board is scaled as a whole and holds the card slots, the root of the card views, a
 * parking place for the pick marks and the decorations, in that stacking order. The slot, marks
 * and decoration with the same k serve the same card, so the loops must keep one index order. The
 * card view template is fetched last, by its prefab path.
 */
#include "match/popups/SelectFirstPlayerPopupBuilder.h"

#include <cstddef>
#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "match/popups/MatchPopupParts.h"

namespace Zanpo::UI::Popup {

using namespace Runtime;
using namespace Parts;

SelectFirstPlayerPopup& BuildSelectFirstPlayerPopup(World& w, Transform& popupRoot) {
    auto& popup = TitledPopup<SelectFirstPlayerPopup>(w, popupRoot, {1240.0f, 800.0f}, 0.6f, "선 정하기",
                                                      PanelTransitions::Decision);
    Transform& panel = PanelOf(popup);
    Label(w, "Desc", panel, {1160, 56}, {0, 300}, "카드를 한 장 고르세요. 높은 월을 뽑은 쪽이 선입니다.", 34,
          kBrown, false);
    Label(w, "OtherSide", panel, {300, 56}, {0, 236}, "상대", 40, kRed);
    Label(w, "MySide", panel, {300, 56}, {0, -344}, "나", 40, Color{0.15f, 0.42f, 0.85f, 1.0f});

    // The draw's own table, shown at 1.8 times its design size.
    GameObject& board = Box(w, "Board", panel, {700, 400}, {0, -54});
    board.transform().SetLocalScale({1.8f, 1.8f, 1.0f});
    Transform& b = board.transform();
    // Positions are in board units: at scale 1.8 the outer cards stand 324 panel units from the
    // middle one, and a 70-wide slot becomes 126 wide.
    const float xs[3] = {-180.0f, 0.0f, 180.0f};
    for (int k = 0; k < 3; ++k) {
        GameObject& pos = Box(w, "CardPos" + std::to_string(k), b, {70, 112}, {xs[k], 0});
        // The image is not there to be seen but to give the button a surface to press.
        AddImage(pos, nullptr, true).SetColor(kInvisible);
        Bind(pos.AddComponent<Button>(), popup, &SelectFirstPlayerPopup::OnPressedCard, k);
        popup.cardPosTrsArr[static_cast<std::size_t>(k)] = &pos.transform();
    }
    GameObject& hwatooRoot = Box(w, "HwatooRoot", b, {0, 0}, {0, 0});
    hwatooRoot.rectTransform()->StretchToParent();
    popup.hwatooRoot = &hwatooRoot.transform();
    // The pick backgrounds and outlines wait here until each is put under its card view.
    GameObject& spare = Box(w, "PickMarks", b, {0, 0}, {0, 0});
    for (int k = 0; k < 3; ++k) {
        GameObject& bg = Box(w, "PickBg" + std::to_string(k), spare.transform(), {100, 160}, {0, 0});
        popup.cardChoiceBgArr[static_cast<std::size_t>(k)] =
            &AddImage(bg, S(w, "Sprites/MatchPopups/pick_bg"));
        GameObject& outline = Box(w, "OutLine" + std::to_string(k), spare.transform(), {120, 180}, {0, 0});
        popup.cardOutLineBgArr[static_cast<std::size_t>(k)] =
            &AddImage(outline, S(w, "Sprites/sp_ingame/card_outline"));
    }
    for (int k = 0; k < 3; ++k) {
        GameObject& deco = Box(w, "Decoration" + std::to_string(k), b, {70, 112}, {xs[k], 0});
        // The decoration covers the same 70 x 112 area as the slot's button and lies above it;
        // without this it would take the presses meant for the card.
        deco.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
        FirstCardDecoration& d = deco.AddComponent<FirstCardDecoration>();
        GameObject& box = Box(w, "MonthBox", deco.transform(), {68, 38}, {0, -44});
        AddImage(box, S(w, "Sprites/sp_ingame/month_box"));
        d.monthBoxTrs = &box.transform();
        d.monthText = &Label(w, "MonthText", box.transform(), {64, 32}, {0, 1}, "", 19, kInk);
        // The arrow points down at the card from the opponent's side, and is turned for the user's.
        GameObject& arrow = Box(w, "Arrow", deco.transform(), {30, 35}, {0, 115});
        d.arrowImage = &AddImage(arrow, S(w, "Sprites/sp_ingame/pick_arrow"));
        GameObject& mark = Box(w, "FirstMark", deco.transform(), {42, 42}, {34, 54});
        AddImage(mark, S(w, "Sprites/sp_ingame/first_mark"));
        d.firstMark = &mark;
        popup.firstCardDecorations[static_cast<std::size_t>(k)] = &d;
    }

    // Registers only when the first load finds nothing, so a prefab that is already registered is
    // used as it is.
    std::shared_ptr<Prefab> prefab = w.Resources().Load<Prefab>(Zanpo::Ingame::Client::Hwatoo::kPrefabPath);
    if (!prefab) {
        Zanpo::Ingame::Client::Hwatoo::RegisterPrefab(w.Resources());
        prefab = w.Resources().Load<Prefab>(Zanpo::Ingame::Client::Hwatoo::kPrefabPath);
    }
    // If the prefab is still missing, the popup is returned with its template unset.
    if (prefab) {
        popup.hwatooTemplate = prefab->Template().GetComponent<Zanpo::Ingame::Client::Hwatoo>();
    }
    return popup;
}

}  // namespace Zanpo::UI::Popup
