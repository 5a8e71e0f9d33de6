/*
 * Builds the object trees of the reward popups in code and wires them to the popups' public
 * fields. BuildReward makes the common part for a given popup type and reports its pieces through
 * a RewardFrame; each builder then assigns those pieces to its own popup's fields. The money popup
 * also gets ten slots for several amounts. Adding the clips is each builder's last step, after
 * every object they may move exists.
 */
#include "hub/popups/RewardPopupsBuilder.h"

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "hub/popups/HubPopupClips.h"
#include "hub/popups/HubPopupParts.h"

namespace Velk::Popup {

using namespace Runtime;
using namespace Parts;
using Velk::Sdb::ButtonColor;

namespace {

constexpr float kDimming = 0.78f;

// What every reward popup has, on the dark screen without a panel: the title plate, the reward group
// ("Reward") with its ray, an icon and the amount's plate, the OK button, the bursts of coins and
// sparkles, and its animator.
struct RewardFrame {
    // Plain pointers to objects just built in the world; the frame owns none of them and serves
    // only until the builder has copied them into the popup.
    Transform* panel = nullptr;
    Text* title = nullptr;
    Transform* reward = nullptr;
    Transform* ray = nullptr;
    Image* icon = nullptr;
    Text* amount = nullptr;
    std::vector<Ref<ParticleSystem>> bursts;
};

// The caller adds the popup's clips once its own objects are built (the animator finds them then).
template <class P>
P& BuildReward(World& w, Transform& popupRoot, const std::string& title, float iconScale, RewardFrame& f) {
    auto& popup = DEZoveDaz::UI::BuildPopup<P>(w, popupRoot, OpenOptions(kDimming));
    f.panel = &PanelOf(popup);
    // The panel's image lets touches pass, while the OK button's image below is set to receive
    // them.
    f.panel->gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    GameObject& reward = Box(w, "Reward", *f.panel, {900.0f, 560.0f}, {0.0f, 10.0f});
    reward.AddComponent<CanvasGroup>();
    f.reward = &reward.transform();
    f.ray = &Ray(w, "Ray", reward.transform(), {0.0f, 60.0f}, 620.0f);
    GameObject& holder = Box(w, "IconHolder", reward.transform(), {200.0f, 180.0f}, {0.0f, 60.0f});
    // The scale sits on the holder, which leaves the icon's own scale free. RewardGemPopup sets
    // that one at each show and the two multiply: a holder at 1.5 and an icon at 1.2 display at
    // 1.8.
    holder.transform().SetLocalScale({iconScale, iconScale, 1.0f});
    f.icon = &Picture(Box(w, "Icon", holder.transform(), {200.0f, 180.0f}, {0.0f, 0.0f}), nullptr);
    GameObject& plate = Box(w, "AmountPlate", reward.transform(), {640.0f, 120.0f}, {0.0f, -190.0f});
    Picture(plate, Art(w, "Sprites/Velk/Hud/top_section_bg"));
    f.amount = &Label(w, "Amount", plate.transform(), {580.0f, 100.0f}, {0.0f, 2.0f}, "", 64, kGold);
    f.bursts.emplace_back(&Burst(w, "Coins", reward.transform(), {0.0f, 60.0f},
                                 Art(w, "Sprites/Velk/Map/coin"), 26, 900.0f, 52.0f));
    f.bursts.emplace_back(&Burst(w, "Sparkles", reward.transform(), {0.0f, 60.0f},
                                 Art(w, "Sprites/Velk/Map/buy_sparkle"), 14, 600.0f, 44.0f));
    f.title = &TitlePlate(w, *f.panel, {0.0f, 400.0f}, 640.0f, title);
    // The button hangs on the panel and not on the reward group, so fading or scaling the group
    // doesn't touch it.
    GameObject& ok = Box(w, "OkButton", *f.panel, {360.0f, 120.0f}, {0.0f, -440.0f});
    ok.AddComponent<CanvasGroup>();
    Picture(ok, ButtonArt(w, ButtonColor::Yellow)).SetRaycastTarget(true);
    Label(w, "Caption", ok.transform(), {320.0f, 96.0f}, {0.0f, 3.0f}, "확인", 50, kBrown);
    // P must offer a public OnPressedOkButton; RewardPopupBase declares none, so the handler is
    // bound on the concrete type.
    Bind(ok.AddComponent<Button>(), popup, &P::OnPressedOkButton);
    return popup;
}

}  // namespace

RewardCoinPopup& BuildRewardCoinPopup(World& w, Transform& popupRoot) {
    RewardFrame f;
    // topMoneyBar is not set by this builder. Until someone assigns it, the refresh calls find no
    // bar and do nothing.
    auto& popup = BuildReward<RewardCoinPopup>(w, popupRoot, "축하합니다!", 1.7f, f);
    popup.congTitleText = f.title;
    popup.coinRayTrs = f.ray;
    popup.coinIconImage = f.icon;
    popup.coinText = f.amount;
    popup.psArr = f.bursts;

    // Ten slots in two rows under the total; the clips fade "Ten" in, the popup switches "Ten/Slots".
    GameObject& ten = Box(w, "Ten", *f.panel, {1400.0f, 460.0f}, {0.0f, -165.0f});
    ten.AddComponent<CanvasGroup>();
    GameObject& slots = Box(w, "Slots", ten.transform(), {1400.0f, 460.0f}, {0.0f, 0.0f});
    // tenLayout is the inner object, so the popup's switching it on and off never collides with
    // the fade of the outer "Ten".
    popup.tenLayout = &slots;
    // Each pass adds one ray, one icon and one text, so index k means the same slot in all three
    // arrays, as ShowWill expects when it fills them.
    for (int k = 0; k < 10; ++k) {
        // Columns are 260 apart and centred on 0, five to a row: slot 0 lies at (-520, 110), slot
        // 4 at (520, 110) and slot 7, third in the lower row, at (0, -110).
        const Vector2 at{-520.0f + 260.0f * static_cast<float>(k % 5), k < 5 ? 110.0f : -110.0f};
        GameObject& slot = Box(w, "Slot" + std::to_string(k), slots.transform(), {200.0f, 200.0f}, at);
        Transform& ray = Ray(w, "Ray", slot.transform(), {0.0f, 10.0f}, 250.0f);
        ray.gameObject().GetComponent<Image>()->SetAlpha(0.45f);
        popup.tenCoinRayTrsArr.emplace_back(&ray);
        Picture(Box(w, "Cell", slot.transform(), {200.0f, 200.0f}, {0.0f, 0.0f}),
                Art(w, "Sprites/Velk/Cells/shop_cell"));
        GameObject& holder = Box(w, "IconHolder", slot.transform(), {200.0f, 180.0f}, {0.0f, 22.0f});
        // At 0.55 the 200 by 180 icon measures 110 by 99, small enough for the 200 wide cell and
        // its amount line.
        holder.transform().SetLocalScale({0.55f, 0.55f, 1.0f});
        popup.coinIcons.emplace_back(
            &Picture(Box(w, "Icon", holder.transform(), {200.0f, 180.0f}, {0, 0}), nullptr));
        popup.coinTexts.emplace_back(
            &Label(w, "Amount", slot.transform(), {190.0f, 56.0f}, {0.0f, -62.0f}, "", 34, kBrown));
    }
    // These bursts are children of the slots object, so they are inactive together with it when a
    // single amount shows.
    popup.tenPsArr.emplace_back(&Burst(w, "TenSparkles", slots.transform(), {0.0f, 0.0f},
                                       Art(w, "Sprites/Velk/Map/buy_sparkle"), 30, 700.0f, 40.0f));
    // Only the sparkles get this wide radius, which spreads them over the slot rows; the coins
    // added next keep the radius Burst gave them.
    popup.tenPsArr.back()->shape.radius = 400.0f;
    popup.tenPsArr.emplace_back(&Burst(w, "TenCoins", slots.transform(), {0.0f, 0.0f},
                                       Art(w, "Sprites/Velk/Map/coin"), 24, 800.0f, 44.0f));
    // This popup needs its own clip set, since its ShowWill asks for "In" or "In_Ten"; the other
    // two share Clips::kReward.
    AddClips(popup.gameObject(), "RewardCoinPopup", Clips::kRewardCoin);
    return popup;
}

RewardGemPopup& BuildRewardGemPopup(World& w, Transform& popupRoot) {
    RewardFrame f;
    auto& popup = BuildReward<RewardGemPopup>(w, popupRoot, "축하합니다!", 1.5f, f);
    popup.gemRayTrs = f.ray;
    popup.gemIconImage = f.icon;
    popup.gemText = f.amount;
    popup.psArr = f.bursts;
    AddClips(popup.gameObject(), "RewardGemPopup", Clips::kReward);
    return popup;
}

RewardItemPopup& BuildRewardItemPopup(World& w, Transform& popupRoot) {
    RewardFrame f;
    // The title starts empty because the title plate serves as the head line, which ShowWill
    // writes from the fill.
    auto& popup = BuildReward<RewardItemPopup>(w, popupRoot, "", 1.6f, f);
    popup.headText = f.title;
    popup.boostRayTrs = f.ray;
    popup.boostIconImage = f.icon;
    popup.boostText = f.amount;
    // Smaller than the common 64, as this plate carries a line of text and not just an amount.
    f.amount->SetFontSize(52);
    popup.psArr = f.bursts;
    AddClips(popup.gameObject(), "RewardItemPopup", Clips::kReward);
    return popup;
}

}  // namespace Velk::Popup
