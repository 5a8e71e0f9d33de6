/*
 * Builds the objects of six popups: each public function makes the popup through PanelPopup, fills
 * its panel with pictures, labels and buttons, and binds the buttons to the popup's own functions.
 * Texts created empty here are kept by pointer in the popup's fields, so their wording comes from
 * the popup and not from the layout. The two coin offers share CoinOfferLayout, which returns its
 * texts for the caller to store. Positions are offsets from the middle of the parent, so a child
 * moves, tilts and scales with the box that holds it.
 */
#include "hub/popups/GiftPopupsBuilder.h"

#include <string>

#include "engine/Canvas.h"
#include "hub/popups/HubPopupClips.h"
#include "hub/popups/HubPopupParts.h"

namespace Velk::Popup {

using namespace Runtime;
using namespace Parts;
using Velk::Sdb::ButtonColor;

namespace {

// For the small end time line of the daily gift.
constexpr Color kMuted{0.45f, 0.33f, 0.26f, 1.0f};
// For the large percent and multiplier figures.
constexpr Color kRedText{0.82f, 0.19f, 0.18f, 1.0f};

// A popup on the cream panel that scales up to show, with its title plate.
template <class P>
P& PanelPopup(World& w, Transform& popupRoot, Vector2 size, const std::string& title,
              Text** titleOut = nullptr, bool richTitle = false) {
    // The last argument is the alpha of the dark screen behind the panel.
    auto& popup = DEZoveDaz::UI::BuildPopup<P>(w, popupRoot, PanelOptions(w, size, 0.7f));
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::ScaleUp;
    popup.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::ScaleDown;
    // OutBack grows a little past full size and settles back; InBack swells slightly before it
    // shrinks. Both stay brief so that the popup does not hold up the player.
    popup.showEase = Runtime::Ease::OutBack;
    popup.hideEase = Runtime::Ease::InBack;
    popup.showingTime = 0.25f;
    popup.hidingTime = 0.2f;
    // The plate's centre lies 6 units below the panel's top edge, and the plate is 110 high, so it
    // sticks out above the panel. For a height of 720 the centre is at 354 and the plate runs from
    // 299 to 409, past the edge at 360. A rich title gets nearly the whole width: 900 on a panel
    // of 1000, where a plain one gets 520.
    Text& t = TitlePlate(w, PanelOf(popup), {0.0f, size.y / 2.0f - 6.0f},
                         richTitle ? size.x - 100.0f : 520.0f, title, richTitle);
    // Only callers that change the title later ask for it; the others pass nothing.
    if (titleOut != nullptr)
        *titleOut = &t;
    return popup;
}

// A dark plate holding an amount.
Text& AmountPlate(World& w, const std::string& name, Transform& parent, Vector2 at, float width,
                  Color color) {
    // The text is 50 narrower than the plate, which leaves 25 free at each end for long amounts.
    GameObject& plate = Box(w, name, parent, {width, 100.0f}, at);
    Picture(plate, Art(w, "Sprites/Velk/Hud/top_section_bg"));
    return Label(w, "Text", plate.transform(), {width - 50.0f, 84.0f}, {0.0f, 2.0f}, "", 42, color);
}

// What both coin offers show: the tilted tag, the money now and after, the ad button and the close button.
struct CoinOffer {
    // Plain pointers to texts owned by their objects; they serve only to carry the texts from the
    // layout to the popup's fields.
    Text* title = nullptr;
    Text* tag = nullptr;
    Text* prev = nullptr;
    Text* next = nullptr;
};

// A template because the buttons bind to functions of the popup's own class: P must have
// OnPressedShowAdButton and OnPressedBackKey. The popup must already have its title plate, since
// the first step looks it up.
template <class P>
CoinOffer CoinOfferLayout(World& w, P& popup, Vector2 size) {
    CoinOffer o;
    Transform& panel = PanelOf(popup);
    // The path repeats the object names given by TitlePlate, so renaming either object there
    // breaks this lookup.
    o.title = PanelOf(popup).Find("Title/Text")->gameObject().template GetComponent<Text>();
    // Smaller than the 50 that TitlePlate sets, to fit a longer line.
    o.title->SetFontSize(40);
    GameObject& tag = Box(w, "Tag", panel, {220.0f, 130.0f}, {-330.0f, 150.0f});
    Picture(tag, ButtonArt(w, ButtonColor::Red));
    // The tag's text is a child of the box, so it tilts along with it.
    tag.transform().SetLocalEulerAngles({0.0f, 0.0f, 12.0f});
    o.tag = &Label(w, "Text", tag.transform(), {200.0f, 110.0f}, {0.0f, 4.0f}, "", 36, kWhite, true);
    o.prev = &AmountPlate(w, "Prev", panel, {-245.0f, -40.0f}, 360.0f, kWhite);
    // Stands in the gap between the two plates. They are 360 wide and centred at -245 and 245, so
    // their inner edges are at -65 and 65; the turned arrow covers -28 to 28.
    GameObject& arrow = Box(w, "Arrow", panel, {48.0f, 56.0f}, {0.0f, -40.0f});
    Picture(arrow, Art(w, "Sprites/sp_ingame/pick_arrow"));
    arrow.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    o.next = &AmountPlate(w, "Next", panel, {245.0f, -40.0f}, 360.0f, kGold);
    Button& ad = BoundPill(w, "ShowAdButton", panel, {460.0f, 130.0f}, {0.0f, -210.0f}, ButtonColor::Yellow,
                           "광고 보고 받기", popup, &P::OnPressedShowAdButton);
    // Sits at the left end of the pill, covering -220 to -140 where the pill begins at -230. A
    // picture takes no touches, so a press on the icon still reaches the button.
    Picture(Box(w, "Icon", ad.transform(), {80.0f, 80.0f}, {-180.0f, 4.0f}),
            Art(w, "Sprites/Velk/UI/icon_gold"));
    // Shares the back key's function, so both ways of closing run the same code.
    CloseButton(w, panel, size, popup, &P::OnPressedBackKey);
    return o;
}

}  // namespace

DailyGiftPopup& BuildDailyGiftPopup(World& w, Transform& popupRoot) {
    const Vector2 size{900.0f, 720.0f};
    Text* title = nullptr;
    // The title starts empty and is handed out through the pointer, because the popup writes it.
    auto& popup = PanelPopup<DailyGiftPopup>(w, popupRoot, size, "", &title);
    popup.titleText = title;
    Transform& panel = PanelOf(popup);
    GameObject& cell = Box(w, "GiftCell", panel, {420.0f, 320.0f}, {0.0f, 120.0f});
    Picture(cell, Art(w, "Sprites/Velk/Cells/efp_cell_daily"));
    // The shadow, icons and VIP tag below are placed from the middle of the cell, not of the
    // panel.
    Transform& c = cell.transform();
    GameObject& shadow = Box(w, "Shadow", c, {240.0f, 64.0f}, {0.0f, -95.0f});
    popup.shadowIcon = &Picture(shadow, Art(w, "Sprites/Velk/Map/building_shadow"));
    GameObject& gift = Box(w, "GiftIcon", c, {160.0f, 140.0f}, {0.0f, 5.0f});
    // The scale makes the 160 x 140 box appear as 240 x 210.
    gift.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    // Has no sprite yet; the popup holds the image and chooses the picture.
    popup.giftIcon = &Picture(gift, nullptr);
    // The holder carries the 1.5 scale, so the icon inside keeps a scale of 1 of its own. It lies
    // exactly over the gift icon.
    GameObject& holder = Box(w, "GoldPlusHolder", c, {160.0f, 140.0f}, {0.0f, 5.0f});
    holder.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    popup.goldPlusIcon =
        &Picture(Box(w, "GoldPlusIcon", holder.transform(), {160.0f, 140.0f}, {0, 0}), nullptr);
    GameObject& vip = Box(w, "VipIcon", c, {140.0f, 70.0f}, {150.0f, 130.0f});
    popup.vipIcon = &Picture(vip, ButtonArt(w, ButtonColor::Red));
    Label(w, "Text", vip.transform(), {120.0f, 60.0f}, {0.0f, 3.0f}, "VIP", 40, kWhite);
    popup.descText = &Label(w, "Desc", panel, {780.0f, 130.0f}, {0.0f, -120.0f}, "", 60, kBrown);
    popup.endTimeText = &Label(w, "EndTime", panel, {780.0f, 50.0f}, {0.0f, -205.0f}, "", 34, kMuted);
    // The only button of this layout: there is no close button. It reaches down to -355, just
    // inside the panel's lower edge at -360.
    BoundPill(w, "ClaimButton", panel, {380.0f, 120.0f}, {0.0f, -295.0f}, ButtonColor::Yellow, "받기", popup,
              &DailyGiftPopup::OnPressedClaimButton);
    // Loaded while building, so the popup has it at hand without knowing the path.
    popup.insuranceSprite = Art(w, "Sprites/Velk/Rewards/reward_item_insurance");
    return popup;
}

FreeRefillPopup& BuildFreeRefillPopup(World& w, Transform& popupRoot) {
    const Vector2 size{860.0f, 640.0f};
    auto& popup = PanelPopup<FreeRefillPopup>(w, popupRoot, size, "무료 충전");
    Transform& panel = PanelOf(popup);
    // Made before the icon that shares its centre, so that it stays behind. Ray returns the
    // transform, hence the way back through the object to its image to halve the opacity.
    Ray(w, "Glow", panel, {0.0f, 105.0f}, 380.0f).gameObject().GetComponent<Image>()->SetAlpha(0.5f);
    GameObject& icon = Box(w, "Icon", panel, {200.0f, 180.0f}, {0.0f, 105.0f});
    Picture(icon, Art(w, "Sprites/Velk/Rewards/reward_coin_small"));
    icon.transform().SetLocalScale({1.2f, 1.2f, 1.0f});
    popup.descText = &Label(w, "Desc", panel, {760.0f, 130.0f}, {0.0f, -95.0f}, "", 44, kBrown);
    // The pill writes its caption to a plain Text pointer, while the popup's field is a Ref, so
    // the result goes through this local.
    Text* caption = nullptr;
    BoundPill(w, "ClaimButton", panel, {460.0f, 130.0f}, {0.0f, -235.0f}, ButtonColor::Green, "", popup,
              &FreeRefillPopup::OnPressedClaimButton, &caption);
    popup.buttonText = caption;
    CloseButton(w, panel, size, popup, &FreeRefillPopup::OnPressedBackKey);
    return popup;
}

CoinEventPopup& BuildCoinEventPopup(World& w, Transform& popupRoot) {
    const Vector2 size{1000.0f, 680.0f};
    // The title is not asked for here, because CoinOfferLayout finds it itself.
    auto& popup = PanelPopup<CoinEventPopup>(w, popupRoot, size, "", nullptr, true);
    const CoinOffer o = CoinOfferLayout(w, popup, size);
    popup.titleText = o.title;
    popup.tagText = o.tag;
    popup.prevText = o.prev;
    popup.nextText = o.next;
    // Fills the space right of the tilted tag, above the plates with the amounts.
    popup.percentText =
        &Label(w, "Percent", PanelOf(popup), {500.0f, 150.0f}, {40.0f, 130.0f}, "", 120, kRedText);
    return popup;
}

CoinEventClaimPopup& BuildCoinEventClaimPopup(World& w, Transform& popupRoot) {
    const Vector2 size{1000.0f, 680.0f};
    auto& popup = PanelPopup<CoinEventClaimPopup>(w, popupRoot, size, "", nullptr, true);
    const CoinOffer o = CoinOfferLayout(w, popup, size);
    popup.titleText = o.title;
    popup.tagText = o.tag;
    popup.prevText = o.prev;
    popup.nextText = o.next;
    // Takes the place that the percent figure has in the other coin offer; the rest of the two
    // layouts is the same.
    GameObject& coin = Box(w, "Coin", PanelOf(popup), {200.0f, 180.0f}, {40.0f, 125.0f});
    Picture(coin, Art(w, "Sprites/Velk/Rewards/reward_coin_big"));
    return popup;
}

EarnMoneyEventPopup& BuildEarnMoneyEventPopup(World& w, Transform& popupRoot) {
    const Vector2 size{940.0f, 680.0f};
    auto& popup = PanelPopup<EarnMoneyEventPopup>(w, popupRoot, size, "임대료");
    Transform& panel = PanelOf(popup);
    Picture(Box(w, "Icon", panel, {200.0f, 200.0f}, {0.0f, 150.0f}), Art(w, "Sprites/Velk/Hud/earn_button"));
    popup.earnMoneyText = &AmountPlate(w, "EarnMoney", panel, {0.0f, -5.0f}, 480.0f, kGold);
    // Larger than the 42 of an ordinary amount plate, as this is the popup's main figure.
    popup.earnMoneyText->SetFontSize(52);
    // The two pills are 340 wide around -200 and 200, which leaves a gap of 60 between them.
    BoundPill(w, "EarnButton", panel, {340.0f, 120.0f}, {-200.0f, -250.0f}, ButtonColor::Green, "받기", popup,
              &EarnMoneyEventPopup::OnPressedEarnButton);
    BoundPill(w, "AdButton", panel, {340.0f, 120.0f}, {200.0f, -250.0f}, ButtonColor::Yellow, "광고 보기",
              popup, &EarnMoneyEventPopup::OnPressedAdButton);
    // Rests on the ad button: its lower edge is at -122 - 68 = -190, the same as the button's top
    // at -250 + 60. Move the two together.
    GameObject& bubble = Box(w, "Bubble", panel, {320.0f, 136.0f}, {200.0f, -122.0f});
    Picture(bubble, Art(w, "Sprites/Velk/Hud/rent_bubble"));
    popup.multipleText =
        &Label(w, "Text", bubble.transform(), {280.0f, 96.0f}, {0.0f, 12.0f}, "", 32, kBrown);
    // The clips scale the bubble's own object, so the text inside grows with it. The default state
    // has scale 0, which keeps the bubble hidden until "Show" is played.
    popup.bubbleAnimator = &AddClips(bubble, "the rent bubble", Clips::kBubble);
    CloseButton(w, panel, size, popup, &EarnMoneyEventPopup::OnPressedBackKey);
    return popup;
}

SuccessEarnMoneyPopup& BuildSuccessEarnMoneyPopup(World& w, Transform& popupRoot) {
    const Vector2 size{780.0f, 540.0f};
    auto& popup = PanelPopup<SuccessEarnMoneyPopup>(w, popupRoot, size, "축하합니다!");
    Transform& panel = PanelOf(popup);
    Picture(Box(w, "Icon", panel, {200.0f, 180.0f}, {-200.0f, 50.0f}),
            Art(w, "Sprites/Velk/Rewards/reward_coin_big"));
    popup.multipleText = &Label(w, "Multiple", panel, {380.0f, 140.0f}, {130.0f, 50.0f}, "", 80, kRedText);
    // The only way out that this layout offers; it has no close button.
    BoundPill(w, "OkButton", panel, {380.0f, 120.0f}, {0.0f, -170.0f}, ButtonColor::Yellow, "받기", popup,
              &SuccessEarnMoneyPopup::OnPressedOkButton);
    return popup;
}

}  // namespace Velk::Popup
