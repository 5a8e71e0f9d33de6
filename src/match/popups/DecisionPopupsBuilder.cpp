/*
 * Builds the widget trees of the four decision popups and hands each popup the references it later
 * fills. Every builder starts from a titled panel, adds its content under that panel and binds the
 * buttons to the popup's answer methods. Texts and images that depend on the question are
 * placeholders until the popup's UpdateData runs. AskKookjinPopup takes no data, so its content is
 * final here.
 */
#include "match/popups/DecisionPopupsBuilder.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "match/popups/MatchPopupParts.h"

namespace Zanpo::UI::Popup {

using namespace Runtime;
using namespace Parts;

namespace {

// "예" (yellow) and "아니오" (red) side by side at the height.
template <class P>
void YesNoButtons(World& w, Transform& panel, float y, P& popup) {
    // P must have OnPressedYes and OnPressedNo. The buttons are 420 apart and 380 wide, which
    // leaves a gap of 40.
    BoundButton(w, "YesButton", panel, {380, 128}, {-210, y}, true, "예", popup, &P::OnPressedYes);
    BoundButton(w, "NoButton", panel, {380, 128}, {210, y}, false, "아니오", popup, &P::OnPressedNo);
}

}  // namespace

AskGoAndStopPopup& BuildAskGoAndStopPopup(World& w, Transform& popupRoot) {
    auto& popup = TitledPopup<AskGoAndStopPopup>(w, popupRoot, {1040.0f, 680.0f}, 0.6f, "고 / 스톱",
                                                 PanelTransitions::Decision);
    Transform& panel = PanelOf(popup);

    // Both labels start empty because their amounts are known only to UpdateData.
    popup.goAskText = &Label(w, "GoAskText", panel, {960, 96}, {0, 200}, "", 68, kInk);
    popup.stopSignText = &Label(w, "StopSignText", panel, {960, 64}, {0, 118}, "", 44, kBrown);

    // 540 is also the width UpdateData falls back to. Its widest setting, 900, still fits the
    // panel's 1040.
    GameObject& warning = Box(w, "StopWarning", panel, {540, 128}, {0, 8});
    AddImage(warning, S(w, "Sprites/MatchPopups/warning_box"));
    popup.stopWarningObject = &warning;
    popup.stopWarningTrs = warning.rectTransform();
    GameObject& desc = Box(w, "Desc", warning.transform(), {500, 110}, {0, 0});
    Text& descText = AddText(desc, "", 30, kCream, false);
    descText.SetLineSpacing(1.15f);
    // With overflow both ways, lines break only where the texts contain a line break, and nothing
    // is cut off at the 500 x 110 box.
    descText.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    descText.SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    popup.stopWarningObjectText = &descText;
    ContentSizeFitter& fitter = desc.AddComponent<ContentSizeFitter>();
    // Only the width follows the text; the height stays at 110.
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    popup.descFitter = &fitter;

    GameObject& slider = Box(w, "TimeSlider", panel, {860, 34}, {0, -104});
    AddImage(slider, S(w, "Sprites/MatchPopups/gauge_back"));
    GameObject& fillArea = Box(w, "FillArea", slider.transform(), {0, 0}, {0, 0});
    fillArea.rectTransform()->StretchToParent();
    // On a stretched rect the size delta is added to the parent's size: 860 x 34 becomes 852 x 26,
    // a rim of 4 on each side for the gauge back.
    fillArea.rectTransform()->SetSizeDelta({-8, -8});
    GameObject& fill = Box(w, "Fill", fillArea.transform(), {0, 0}, {0, 0});
    fill.rectTransform()->SetAnchors({0, 0}, {1, 1});
    fill.rectTransform()->SetSizeDelta({0, 0});
    AddImage(fill, S(w, "Sprites/UI/gauge_bar"));
    Slider& timeSlider = slider.AddComponent<Slider>();
    timeSlider.fillRect = fill.rectTransform();
    // The slider only displays the countdown. It is not interactable, so the user cannot drag the
    // time, and without a transition that state does not change its look.
    timeSlider.transition = Selectable::Transition::None;
    timeSlider.SetInteractable(false);
    timeSlider.SetValueWithoutNotify(1.0f);
    popup.timeSlider = &timeSlider;

    Text* goCaption = nullptr;
    BoundButton(w, "GoButton", panel, {400, 132}, {-225, -232}, true, "고", popup,
                &AskGoAndStopPopup::OnPressedGo, &goCaption);
    // The caption is kept because UpdateData replaces it with the count, such as "3고". The stop
    // button's caption stays fixed and is not kept.
    popup.goText = goCaption;
    BoundButton(w, "StopButton", panel, {400, 132}, {225, -232}, false, "스톱", popup,
                &AskGoAndStopPopup::OnPressedStop);
    return popup;
}

AskKookjinPopup& BuildAskKookjinPopup(World& w, Transform& popupRoot) {
    auto& popup = TitledPopup<AskKookjinPopup>(w, popupRoot, {1040.0f, 600.0f}, 0.6f, "국진",
                                               PanelTransitions::Decision);
    Transform& panel = PanelOf(popup);

    GameObject& card = Box(w, "KookjinCard", panel, {150, 240}, {-300, 48});
    AddImage(card, S(w, "Sprites/Cards/card_08_0")).SetType(Image::Type::Simple);
    Label(w, "Question", panel, {600, 150}, {110, 92}, "국진을 쌍피로\n사용하시겠습니까?", 54, kInk)
        .SetLineSpacing(1.15f);
    Label(w, "Hint", panel, {600, 60}, {110, -20}, "아니오를 고르면 열끗으로 남아요", 32, kBrown, false);
    YesNoButtons(w, panel, -190, popup);
    return popup;
}

AskShakingPopup& BuildAskShakingPopup(World& w, Transform& popupRoot) {
    auto& popup = TitledPopup<AskShakingPopup>(w, popupRoot, {1040.0f, 720.0f}, 0.6f, "흔들기",
                                               PanelTransitions::Decision);
    Transform& panel = PanelOf(popup);

    GameObject& cards = Box(w, "Cards", panel, {600, 260}, {0, 120});
    // Three images, so UpdateData needs three sprites; sprite i goes into image i of this row.
    popup.cardSlots = CardRow(w, cards.transform(), 3, {150, 240}, 180, {0, 0});
    Label(w, "Question", panel, {900, 80}, {0, -72}, "흔드시겠습니까?", 56, kInk);
    YesNoButtons(w, panel, -232, popup);
    return popup;
}

ChoiceCardPopup& BuildChoiceCardPopup(World& w, Transform& popupRoot) {
    auto& popup = TitledPopup<ChoiceCardPopup>(w, popupRoot, {900.0f, 680.0f}, 0.6f, "카드 선택",
                                               PanelTransitions::Decision);
    Transform& panel = PanelOf(popup);
    Label(w, "Desc", panel, {820, 70}, {0, 216}, "가져갈 카드를 선택하세요", 44, kInk);

    for (int i = 0; i < 2; ++i) {
        GameObject& slot =
            Box(w, "CardButton" + std::to_string(i), panel, {200, 320}, {i == 0 ? -170.0f : 170.0f, -56});
        // The outline is 40 larger than the card in both directions, a rim of 20 on each side.
        GameObject& outline = Box(w, "OutLine", slot.transform(), {240, 360}, {0, 0});
        Image& outlineImage = AddImage(outline, S(w, "Sprites/sp_ingame/card_outline"));
        Image& cardImage = AddImage(slot, S(w, "Sprites/Cards/card_back"), true);
        cardImage.SetType(Image::Type::Simple);
        popup.slots.emplace_back(&cardImage);
        popup.slotOutLines.emplace_back(&outlineImage);
        // The bound index must match the position in slots and slotOutLines: OnChoiceCard(i)
        // lights outline i and reports i, while UpdateData puts card i + 1 into slot i. The two
        // lists therefore grow together in this loop.
        Bind(slot.AddComponent<Button>(), popup, &ChoiceCardPopup::OnChoiceCard, i);
    }
    return popup;
}

}  // namespace Zanpo::UI::Popup
