/*
 * Builds the object trees of five hub popups in code and wires their buttons to member functions
 * of the popup components. A builder starts from the kit's titled panel, hangs pictures, labels
 * and buttons under the object that PanelObject returns, and stores in the component's fields the
 * parts it refers to later. The two out-of-money offers swap the kit's scaling transitions for an
 * Animator, while the insurance and remove-ads popups keep them. The confirmation and the payout
 * table are full-panel covers that start inactive and must be the last children of the panel, so
 * that they lie over everything else in it.
 */
#include "hub/offers/OffersBuilder.h"

#include <string>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "hub/hud/ViewKit.h"
#include "hub/popupkit/PopupKit.h"

namespace Velk::Popup {

using namespace Velk::PopupKit;
using DEZoveDaz::Util::Log;
using Runtime::GameObject;
using Runtime::Transform;
using Runtime::Vector2;
using Runtime::World;

namespace {

constexpr const char* kPanelBg = "Sprites/Velk/Hud/profile_panel";

// The offers' panel grows in ("In", or one clip per rebirth case) and is put back small at each show.
constexpr const char* kOfferAnimation = R"({
  "defaultState": "Reset",
  "states": [{"name": "Reset", "clip": "Reset"}, {"name": "In", "clip": "In"},
             {"name": "In_Case_1", "clip": "In"}, {"name": "In_Case_2", "clip": "InCase2"}],
  "clips": {
    "Reset": {"curves": [{"path": "Popup", "property": "scale", "keys": [[0, 0.6]]},
                         {"path": "Popup", "property": "alpha", "keys": [[0, 0]]}]},
    "In": {"length": 0.4, "curves": [
      {"path": "Popup", "property": "scale", "keys": [[0, 0.6], [0.28, 1.06, "OutQuad"], [0.4, 1, "InOutSine"]]},
      {"path": "Popup", "property": "alpha", "keys": [[0, 0], [0.2, 1]]}]},
    "InCase2": {"length": 0.5, "curves": [
      {"path": "Popup", "property": "scale", "keys": [[0, 0.4], [0.35, 1.08, "OutQuad"], [0.5, 1, "InOutSine"]]},
      {"path": "Popup", "property": "alpha", "keys": [[0, 0], [0.25, 1]]}]}
  }
})";

// The Animator goes on the popup object and not on the panel, because the clips address the panel
// by the child path "Popup". In_Case_1 shares the clip of In: scale 0.6 rises to 1.06 at 0.28 s
// and settles at 1 at 0.4 s. In_Case_2 has its own, slightly longer clip. If the JSON is refused,
// the popup is still built but gets no Animator.
void Animate(GameObject& popupObject) {
    std::string error;
    auto controller = Runtime::AnimatorController::FromJson(kOfferAnimation, {}, &error);
    if (!controller) {
        Log::Error("Hub offers: the animation is refused: " + error);
        return;
    }
    popupObject.AddComponent<Runtime::Animator>().SetController(controller);
}

template <class P>
P& OfferPopup(World& w, Transform& popupRoot, Vector2 size, const std::string& title) {
    // PanelPopup sets ScaleUp and ScaleDown, so the two None values have to be assigned after it.
    // With the kit's transitions left on, they would run alongside the clips, which also drive the
    // scale.
    P& popup = PanelPopup<P>(w, popupRoot, size, title);
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::None;
    popup.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::None;
    Animate(popup.gameObject());
    return popup;
}

// A pack card: the amounts and its grant button.
template <class P>
Runtime::Button& PackCard(GameObject& parent, const std::string& name, Vector2 at, const OutOfMoneyPack& pack,
                          P& popup, void (P::*fn)()) {
    // Everything below is placed from the card's centre. The card is 460 high, so its lower edge
    // is at -230, and the button at -160 with height 104 ends at -212, just inside it.
    Runtime::Image& card = Picture(parent, name, at, {520, 460}, kPanelBg);
    GameObject& c = card.gameObject();
    Picture(c, "Coin", {0, 110}, {150, 150}, "Sprites/Velk/Rewards/reward_coin_big");
    Label(c, "MoneyText", {0, 0}, {480, 70}, pack.money.GetShortenMoney(true, false), 46, kGold);
    // The label exists even for a pack without gems, but is empty then; a pack with 5 gems reads
    // "+ 보석 5개".
    Label(c, "GemText", {0, -60}, {480, 56},
          pack.gems > 0 ? "+ 보석 " + std::to_string(pack.gems) + "개" : "", 36, kCream);
    return BoundButton(c, "BuyButton", {0, -160}, {320, 104}, kGreenButton, "받기", popup, fn);
}

// The confirmation over an offer: hidden until the first close.
Offers::ReCheckSection& ReCheck(GameObject& panel) {
    // The cover is stretched over the panel and carries the component itself, so both buttons can
    // be bound to `check` directly. The green button on the left keeps the offer open, and the
    // brown one on the right goes on to leave it.
    GameObject& cover = Velk::ViewKit::Stretch(panel, "ReCheckSection");
    cover.AddComponent<Runtime::Image>().SetColor({0, 0, 0, 0.75f});
    // As a raycast target the dark image catches touches over the whole panel, so the pack buttons
    // underneath can't be pressed while the question is open.
    cover.GetComponent<Runtime::Image>()->SetRaycastTarget(true);
    Offers::ReCheckSection& check = cover.AddComponent<Offers::ReCheckSection>();
    Label(cover, "Text", {0, 80}, {1000, 160}, "정말 닫을까요?\n이 혜택은 지금만 받을 수 있어요.", 44,
          kCream);
    BoundButton(cover, "CancelButton", {-200, -120}, {340, 104}, kGreenButton, "계속 보기", check,
                &Offers::ReCheckSection::OnPressedCancelButton);
    BoundButton(cover, "OkButton", {200, -120}, {340, 104}, kBrownButton, "닫기", check,
                &Offers::ReCheckSection::OnPressedOkButton);
    cover.SetActive(false);
    return check;
}

// The payout table over an insurance popup, hidden until its detail button.
GameObject& PayoutTable(GameObject& panel, Runtime::Text** textOut) {
    // The rows label is created empty and handed back through `textOut`, which must not be null;
    // the caller fills it in.
    GameObject& table = Velk::ViewKit::Stretch(panel, "TablePopup");
    table.AddComponent<Runtime::Image>().SetColor({0.12f, 0.08f, 0.06f, 0.92f});
    table.GetComponent<Runtime::Image>()->SetRaycastTarget(true);
    Label(table, "Title", {0, 280}, {900, 70}, "판별 보험금", 44, kGold);
    *textOut = &Label(table, "Rows", {0, -30}, {900, 480}, "", 32, kCream);
    table.SetActive(false);
    return table;
}

}  // namespace

// The two 520-wide cards sit at x -290 and 290, which leaves a gap of 60 between them and 100 to
// either side of the 1300-wide panel.
AngelEventPopup& BuildAngelEventPopup(World& w, Transform& popupRoot) {
    AngelEventPopup& popup = OfferPopup<AngelEventPopup>(w, popupRoot, {1300, 800}, "천사의 선물");
    GameObject& panel = PanelObject(popup);
    Label(panel, "Desc", {0, 280}, {1100, 70}, "돈이 다 떨어졌어요! 천사가 꾸러미를 하나 골라 드려요.", 38);
    popup.promo01Button = &PackCard(panel, "Promo01", {-290, -40}, AngelEventPopup::kPromo01, popup,
                                    &AngelEventPopup::OnPressedPromo01BuyButton);
    popup.promo02Button = &PackCard(panel, "Promo02", {290, -40}, AngelEventPopup::kPromo02, popup,
                                    &AngelEventPopup::OnPressedPromo02BuyButton);
    // The button is bound to the back key's handler, so both ways of closing run the same code.
    // Its centre lies 40 in from the panel's right and top edges: 650 - 40 = 610 and 400 - 40 =
    // 360. At 96 wide it sticks out by 8, and the other popups here follow the same rule.
    CloseButton(panel, {610, 360}, popup, &AngelEventPopup::OnPressedBackKey);
    // Made after the cards and the close button, so that it covers them as the last child.
    popup.reCheckSection = &ReCheck(panel);
    return popup;
}

RebirthEventPopup& BuildRebirthEventPopup(World& w, Transform& popupRoot) {
    RebirthEventPopup& popup = OfferPopup<RebirthEventPopup>(w, popupRoot, {1300, 800}, "다시 일어서기");
    GameObject& panel = PanelObject(popup);
    Label(panel, "Desc", {0, 280}, {1100, 70}, "빈손으로 끝낼 순 없죠! 꾸러미를 하나 골라 다시 시작하세요.",
          38);
    // The index ties the pieces together: c = 0 gives "Case_1", caseGroups[0], the case01 buttons
    // and the kCase01 packs, and c = 1 their case 2 counterparts. Pack and handler are picked
    // separately, so a change to one needs the matching change to the other, or a card would show
    // amounts that its button doesn't stand for.
    for (int c = 0; c < 2; ++c) {
        GameObject& group = Velk::ViewKit::Stretch(panel, "Case_" + std::to_string(c + 1));
        popup.caseGroups.emplace_back(&group);
        auto& buttons = c == 0 ? popup.case01PromoButtons : popup.case02PromoButtons;
        const OutOfMoneyPack& first =
            c == 0 ? RebirthEventPopup::kCase01Promo01 : RebirthEventPopup::kCase02Promo01;
        const OutOfMoneyPack& second =
            c == 0 ? RebirthEventPopup::kCase01Promo02 : RebirthEventPopup::kCase02Promo02;
        auto fn1 = c == 0 ? &RebirthEventPopup::OnPressedCase01Promo01BuyButton
                          : &RebirthEventPopup::OnPressedCase02Promo01BuyButton;
        auto fn2 = c == 0 ? &RebirthEventPopup::OnPressedCase01Promo02BuyButton
                          : &RebirthEventPopup::OnPressedCase02Promo02BuyButton;
        buttons.emplace_back(&PackCard(group, "Promo01", {-290, -40}, first, popup, fn1));
        buttons.emplace_back(&PackCard(group, "Promo02", {290, -40}, second, popup, fn2));
        // Both groups use the same card positions, so they would overlap if they were active
        // together; the first is the one left on.
        group.SetActive(c == 0);
    }
    CloseButton(panel, {610, 360}, popup, &RebirthEventPopup::OnPressedCloseButton);
    popup.reCheckSection = &ReCheck(panel);
    return popup;
}

namespace {

// An insurance popup: the icon, its description and text, the detail button and the payout table.
template <class P>
P& InsurancePopup(World& w, Transform& popupRoot, const std::string& desc, Runtime::Text** textOut) {
    // P needs a `tablePopup` field and an OnPressedBackKey function, which the shared layout uses
    // for either insurance popup. The period label is created empty and returned through
    // `textOut`, as its use differs between the two.
    P& popup = PanelPopup<P>(w, popupRoot, {1200, 760}, "올인 보험");
    GameObject& panel = PanelObject(popup);
    Picture(panel, "Icon", {0, 170}, {200, 200}, "Sprites/Velk/Rewards/reward_item_insurance");
    Label(panel, "Desc", {0, 0}, {1000, 130}, desc, 38);
    *textOut = &Label(panel, "PeriodText", {0, -90}, {1000, 60}, "", 38, {0.80f, 0.18f, 0.12f, 1});
    CloseButton(panel, {560, 340}, popup, &P::OnPressedBackKey);
    Runtime::Text* rows = nullptr;
    popup.tablePopup = &PayoutTable(panel, &rows);
    // The text is taken once, during the build, so the rules table has to be available by then for
    // rows to appear here.
    rows->SetText(InsurancePayoutTableText());
    return popup;
}

}  // namespace

InsuranceDetailPopup& BuildInsuranceDetailPopup(World& w, Transform& popupRoot) {
    Runtime::Text* note = nullptr;
    auto& popup = InsurancePopup<InsuranceDetailPopup>(
        w, popupRoot, "30일 동안, 돈을 모두 잃고 돌아오면\n마지막 판의 등급에 맞는 보험금을 드려요.", &note);
    GameObject& panel = PanelObject(popup);
    // The shared layout always makes the period label, but this popup offers an insurance and has
    // no end date to show.
    note->gameObject().SetActive(false);
    BoundButton(panel, "DetailButton", {-220, -240}, {360, 104}, kOrangeButton, "보험금 표", popup,
                &InsuranceDetailPopup::OnPressedDetailButton);
    BoundButton(panel, "InsuranceBuyButton", {220, -240}, {360, 104}, kGreenButton, "가입하기", popup,
                &InsuranceDetailPopup::OnPressedInsuranceBuyButton);
    // The buttons were added after the shared layout had made the table, so they would lie over
    // it. Moving the table to the end puts it back on top; a child added to the panel later
    // belongs above this line.
    popup.tablePopup->transform().SetAsLastSibling();
    return popup;
}

InsuranceInfoPopup& BuildInsuranceInfoPopup(World& w, Transform& popupRoot) {
    Runtime::Text* period = nullptr;
    auto& popup = InsurancePopup<InsuranceInfoPopup>(w, popupRoot, "보험에 가입되어 있어요.", &period);
    popup.periodText = period;
    BoundButton(PanelObject(popup), "DetailButton", {0, -240}, {360, 104}, kOrangeButton, "보험금 표", popup,
                &InsuranceInfoPopup::OnPressedDetailButton);
    // Needed for the same reason as in the detail popup: the detail button was added after the
    // table.
    popup.tablePopup->transform().SetAsLastSibling();
    return popup;
}

RemoveAdsPopup& BuildRemoveAdsPopup(World& w, Transform& popupRoot) {
    RemoveAdsPopup& popup = PanelPopup<RemoveAdsPopup>(w, popupRoot, {1000, 620}, "광고 제거");
    GameObject& panel = PanelObject(popup);
    Picture(panel, "Icon", {0, 120}, {160, 160}, "Sprites/Velk/Hud/icon_remove_ads");
    Label(panel, "Desc", {0, -30}, {880, 110},
          "전면 광고와 배너 광고가 영원히 사라져요.\n보상형 광고는 그대로 볼 수 있어요.", 34);
    Runtime::Button& buy = BoundButton(panel, "BuyButton", {0, -200}, {420, 110}, kOrangeButton,
                                       "광고 제거하기", popup, &RemoveAdsPopup::OnPressedRemoveAdsButton);
    popup.buyButton = &buy;
    // MakeButton puts the Button on the same object as its picture, so the background is found
    // there and not on a child.
    popup.buyButtonBg = buy.gameObject().GetComponent<Runtime::Image>();
    CloseButton(panel, {460, 270}, popup, &RemoveAdsPopup::OnPressedBackKey);
    return popup;
}

// No state is kept between calls, so each call builds a new set of popups; call it once for a
// popup root.
HubOfferPopups BuildHubOfferPopups(World& w, Transform& popupRoot) {
    HubOfferPopups popups;
    popups.angel = &BuildAngelEventPopup(w, popupRoot);
    popups.rebirth = &BuildRebirthEventPopup(w, popupRoot);
    popups.insuranceDetail = &BuildInsuranceDetailPopup(w, popupRoot);
    popups.insuranceInfo = &BuildInsuranceInfoPopup(w, popupRoot);
    popups.removeAds = &BuildRemoveAdsPopup(w, popupRoot);
    return popups;
}

}  // namespace Velk::Popup
