/*
 * Builds the object tree of each announcement popup and stores the images and texts in the fields
 * that its UpdateData fills later, which is why those labels start empty. The shaken-cards and
 * first-bonus popups finish in AnnouncementLayout, which hands their look to an animator. The
 * others take their timing from the panel options or from values set here.
 */
#include "match/popups/AnnouncementPopupsBuilder.h"

#include <string>

#include "match/popups/MatchPopupParts.h"

namespace Zanpo::UI::Popup {

using namespace Runtime;
using namespace Parts;

namespace {

// The animator is added last, when the objects its curves name exist.
void AnnouncementLayout(DEZoveDaz::UI::AnimatorPopup& popup, const std::string& controller) {
    // The animator's in-state is the entrance, so the popup's own transitions are off and showing
    // takes no time. That lets the self-hiding timer begin as the animation does.
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::None;
    popup.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::None;
    popup.showingTime = 0.0f;
    popup.hidingTime = 0.2f;
    popup.popupAnimator = &AddAnimator(popup.gameObject(), controller);
}

// P has to derive from FirstBonusPopup, since moneyText is set here and AnnouncementLayout needs
// an AnimatorPopup.
template <class P>
P& BuildFirstBonusPopup(World& w, Transform& popupRoot, const std::string& title,
                        const std::string& caption) {
    auto& popup = TitledPopup<P>(w, popupRoot, {860.0f, 400.0f}, 0.4f, title, PanelTransitions::AsBuilt);
    Transform& panel = PanelOf(popup);
    Label(w, "Caption", panel, {780, 60}, {0, 70}, caption, 40, kBrown);
    Text& money = Label(w, "MoneyText", panel, {800, 120}, {0, -56}, "", 84, kRed);
    popup.moneyText = &money;
    // Both first-turn popups share this controller, so any object its curves name must exist under
    // the same name in each.
    AnnouncementLayout(popup, "Animations/Match/FirstBonusPopup");
    return popup;
}

}  // namespace

ShookCardPopup& BuildShookCardPopup(World& w, Transform& popupRoot) {
    auto& popup = TitledPopup<ShookCardPopup>(w, popupRoot, {860.0f, 400.0f}, 0.4f, "흔들기!",
                                              PanelTransitions::AsBuilt);
    Transform& panel = PanelOf(popup);
    GameObject& cards = Box(w, "Cards", panel, {600, 250}, {0, -20});
    popup.cardSlots = CardRow(w, cards.transform(), 3, {140, 224}, 170, {0, 0});
    AnnouncementLayout(popup, "Animations/Match/ShookCardPopup");
    return popup;
}

ChongTongPopup& BuildChongTongPopup(World& w, Transform& popupRoot) {
    // This popup is a plain PopupBase without an animator, so it cannot go through
    // AnnouncementLayout. Its closing time comes from the fixed wait in its own routine.
    auto& popup =
        TitledPopup<ChongTongPopup>(w, popupRoot, {980.0f, 520.0f}, 0.5f, "총통", PanelTransitions::Decision);
    Transform& panel = PanelOf(popup);
    GameObject& cards = Box(w, "Cards", panel, {700, 230}, {0, 44});
    popup.cardSlots = CardRow(w, cards.transform(), 4, {130, 208}, 160, {0, 0});
    popup.descText = &Label(w, "DescText", panel, {900, 80}, {0, -158}, "", 54, kInk);
    return popup;
}

// The two bonus popups differ only in text, yet need separate types because popups are hidden by
// class name.
FirstPpukPopup& BuildFirstPpukPopup(World& w, Transform& popupRoot) {
    return BuildFirstBonusPopup<FirstPpukPopup>(w, popupRoot, "첫뻑!", "첫뻑 보너스");
}

FirstDdadakPopup& BuildFirstDdadakPopup(World& w, Transform& popupRoot) {
    return BuildFirstBonusPopup<FirstDdadakPopup>(w, popupRoot, "첫따닥!", "첫따닥 보너스");
}

OtherWaitingPopup& BuildOtherWaitingPopup(World& w, Transform& popupRoot) {
    PopupLayoutOptions o = PanelOptions(w, {1160.0f, 150.0f}, 0.0f);
    // The sprite must be replaced before BuildPopup, which takes the options.
    o.panelSprite = S(w, "Sprites/MatchPopups/bubble");
    auto& popup = DEZoveDaz::UI::BuildPopup<OtherWaitingPopup>(w, popupRoot, o);
    popup.showingTime = 0.15f;
    popup.hidingTime = 0.15f;
    // This overrides the default in the class, so changing the range there alone has no effect on
    // the popup built here.
    popup.randomDecideRange = {0.6f, 1.2f};
    Transform& panel = PanelOf(popup);
    popup.descText = &Label(w, "DescText", panel, {1100, 110}, {0, 0}, "", 42, kCream);
    return popup;
}

// Has no labels and no timer of its own, so it stays up until the match controller hides it.
AiComeWaitingPopup& BuildAiComeWaitingPopup(World& w, Transform& popupRoot) {
    auto& popup = DEZoveDaz::UI::BuildPopup<AiComeWaitingPopup>(w, popupRoot,
                                                                InvisiblePanelOptions({10.0f, 10.0f}, 0.5f));
    popup.showingTime = 0.2f;
    popup.hidingTime = 0.2f;
    return popup;
}

}  // namespace Zanpo::UI::Popup
