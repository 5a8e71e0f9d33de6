/*
 * Builds the object trees of the capsule opening popup, the free-capsule offer and the shop's
 * capsule section, and wires them to their classes. Each builder creates the boxes, pictures and
 * labels, stores pointers to the parts that change at run time in the component's public fields,
 * and binds the buttons to its OnPressed methods. Prices, the opened capsule's picture and the
 * free button's state are left for the components to fill in, so a built section shows blank
 * prices until its PreInit runs.
 */
#include "hub/popups/CapsulePopupsBuilder.h"

#include <string>

#include "engine/Canvas.h"
#include "hub/popups/HubPopupClips.h"
#include "hub/popups/HubPopupParts.h"

namespace Velk::Popup {

using namespace Runtime;
using namespace Parts;
using Velk::Sdb::ButtonColor;

namespace {

// A capsule picture on a holder that rocks while it shows ("Show").
Animator& RockingCapsule(World& w, Transform& parent, Vector2 at, const std::string& sprite, float scale) {
    // The holder carries the animator while the child image carries the size, so the scale passed
    // in stays apart from the object the clip is attached to. The returned animator is what
    // callers store in order to play "Show".
    GameObject& holder = Box(w, "Capsule", parent, {160.0f, 170.0f}, at);
    GameObject& image = Box(w, "Image", holder.transform(), {160.0f, 170.0f}, {0.0f, 0.0f});
    Picture(image, Art(w, sprite)).SetNativeSize();
    image.transform().SetLocalScale({scale, scale, 1.0f});
    return AddClips(holder, "a capsule", Clips::kCapsuleShow);
}

// A gem-priced buy button: the count, the gem icon and the price text.
Text& PriceButton(World& w, CapsuleGachaSection& section, Transform& parent, Vector2 at, int count,
                  void (CapsuleGachaSection::*buy)(int)) {
    // Makes a pill button whose press calls the given section method with count, so one function
    // serves gold and VIP, single and tenfold. The returned price label is empty; the caller must
    // put it in the section's cost texts for PreInit to write it.
    Button& button = PillButton(w, "Buy" + std::to_string(count), parent, {380.0f, 100.0f}, at,
                                ButtonColor::Yellow, std::to_string(count) + "개");
    Transform& b = button.transform();
    // The caption moves left to make room for the icon and the price. Taking positions as centres,
    // the caption spans -170 to -20, the icon -3 to 53 and the price 55 to 175, all inside the 380
    // wide button.
    b.Find("Caption")->gameObject().rectTransform()->SetAnchoredPosition({-95.0f, 3.0f});
    b.Find("Caption")->gameObject().rectTransform()->SetSizeDelta({150.0f, 76.0f});
    Picture(Box(w, "GemIcon", b, {56.0f, 56.0f}, {25.0f, 2.0f}), Art(w, "Sprites/Velk/UI/icon_gem"));
    Text& price = Label(w, "Price", b, {120.0f, 76.0f}, {115.0f, 3.0f}, "", 40, kBrown);
    Bind(button, section, buy, count);
    return price;
}

}  // namespace

OpenCapsulePopup& BuildOpenCapsulePopup(World& w, Transform& popupRoot) {
    auto& popup = DEZoveDaz::UI::BuildPopup<OpenCapsulePopup>(w, popupRoot, OpenOptions(0.8f));
    Transform& panel = PanelOf(popup);
    // The panel's own image gives up pointer hits, while the skip button's picture below is
    // explicitly made a raycast target so that it can be pressed.
    panel.gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    Ray(w, "Glow", panel, {0.0f, 40.0f}, 760.0f);

    GameObject& capsule = Box(w, "Capsule", panel, {320.0f, 340.0f}, {0.0f, 40.0f});
    capsule.AddComponent<CanvasGroup>();
    GameObject& image = Box(w, "Image", capsule.transform(), {160.0f, 170.0f}, {0.0f, 0.0f});
    // No sprite is given because one popup serves all three kinds; ShowWill sets the picture for
    // the capsule being opened. At scale 2 the 160 by 170 box covers the 320 by 340 holder.
    popup.capsuleImage = &Picture(image, nullptr);
    image.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& tag = Box(w, "TenCountTag", capsule.transform(), {170.0f, 84.0f}, {170.0f, 150.0f});
    Picture(tag, ButtonArt(w, ButtonColor::Red));
    Label(w, "Count", tag.transform(), {150.0f, 70.0f}, {0.0f, 3.0f}, "x10", 50, kWhite);
    popup.tenCountTag = &tag;
    for (const char* name : {"VipSparkles", "VipCoins"}) {
        // The fourth letter of the name picks the art: 'S' in "VipSparkles" gives the sparkle, 'C'
        // in "VipCoins" the coin. Renaming either one can therefore change its picture.
        ParticleSystem& ps =
            Burst(w, name, panel, {0.0f, 40.0f},
                  Art(w, name[3] == 'S' ? "Sprites/Velk/Map/buy_sparkle" : "Sprites/Velk/Map/coin"), 24,
                  800.0f, 48.0f);
        ps.shape.radius = 120.0f;
        // OnStartVipEffect plays whatever is in this list, so a burst left out of it would not
        // start with the VIP effect.
        popup.vipPsArray.emplace_back(&ps);
    }

    GameObject& skip = Box(w, "SkipButton", panel, {260.0f, 100.0f}, {780.0f, -450.0f});
    skip.AddComponent<CanvasGroup>();
    Picture(skip, ButtonArt(w, ButtonColor::Beige)).SetRaycastTarget(true);
    Label(w, "Caption", skip.transform(), {230.0f, 80.0f}, {0.0f, 3.0f}, "건너뛰기", 40, kBrown);
    Bind(skip.AddComponent<Button>(), popup, &OpenCapsulePopup::OnPressedSkip);
    // The clips go on the popup's own object, the one that carries the component whose
    // OnAnimationEvent matches the event names.
    AddClips(popup.gameObject(), "OpenCapsulePopup", Clips::kOpenCapsule);
    return popup;
}

CapsuleEventPopup& BuildCapsuleEventPopup(World& w, Transform& popupRoot) {
    const Vector2 size{900.0f, 660.0f};
    auto& popup = DEZoveDaz::UI::BuildPopup<CapsuleEventPopup>(w, popupRoot, PanelOptions(w, size, 0.7f));
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::ScaleUp;
    // OutBack runs a little past the final size before settling, which gives the scale-up a slight
    // bounce.
    popup.showEase = Runtime::Ease::OutBack;
    Transform& panel = PanelOf(popup);
    // The plate's height follows from the panel size: 660 / 2 - 6 = 324, just under the top edge
    // at 330, so it moves along when the size is changed.
    TitlePlate(w, panel, {0.0f, size.y / 2.0f - 6.0f}, 480.0f, "무료 캡슐");
    Ray(w, "Glow", panel, {0.0f, 95.0f}, 420.0f).gameObject().GetComponent<Image>()->SetAlpha(0.6f);
    popup.freeGachaAnimator =
        &RockingCapsule(w, panel, {0.0f, 95.0f}, "Sprites/Velk/Capsules/capsule_free", 1.5f);
    Label(w, "Desc", panel, {760.0f, 120.0f}, {0.0f, -100.0f}, "동영상을 보고\n무료 캡슐을 열어 보세요!", 42,
          kBrown);
    Button& free =
        BoundPill(w, "FreeGachaButton", panel, {440.0f, 130.0f}, {0.0f, -245.0f}, ButtonColor::Green,
                  "무료로 열기", popup, &CapsuleEventPopup::OnPressedFreeGachaButton);
    // The whole button is the pulsing part, so its background and caption grow and shrink together
    // when ShowWill starts the tween.
    popup.buttonAnimation = &free.transform();
    CloseButton(w, panel, size, popup, &CapsuleEventPopup::OnPressedCloseButton);
    return popup;
}

CapsuleGachaSection& BuildCapsuleGachaSection(World& w, Transform& parent) {
    GameObject& root = Box(w, "CapsuleGachaSection", parent, {1560.0f, 720.0f}, {0.0f, -40.0f});
    CapsuleGachaSection& section = root.AddComponent<CapsuleGachaSection>();
    struct Column {
        const char* name;
        const char* title;
        const char* sprite;
    };
    // The order matters, because the loop tells the columns apart by index: 0 gets the video
    // button, 1 the gold methods and prices, 2 the VIP ones.
    const Column columns[3] = {{"Free", "무료 캡슐", "Sprites/Velk/Capsules/capsule_free"},
                               {"Gold", "골드 캡슐", "Sprites/Velk/Capsules/capsule_gold"},
                               {"Vip", "VIP 캡슐", "Sprites/Velk/Capsules/capsule_vip"}};
    for (int i = 0; i < 3; ++i) {
        // Centres fall at -520, 0 and 520. With cells 480 wide that leaves gaps of 40, and the
        // outer edges at -760 and 760 stay within the 1560 wide root.
        GameObject& cell = Box(w, std::string(columns[i].name) + "Cell", root.transform(), {480.0f, 700.0f},
                               {-520.0f + 520.0f * static_cast<float>(i), 0.0f});
        Picture(cell, Art(w, "Sprites/Velk/Cells/shop_cell"));
        Transform& c = cell.transform();
        Label(w, "Name", c, {420.0f, 80.0f}, {0.0f, 285.0f}, columns[i].title, 48, kBrown);
        Ray(w, "Glow", c, {0.0f, 80.0f}, 380.0f).gameObject().GetComponent<Image>()->SetAlpha(0.5f);
        section.capsuleAnimators.emplace_back(&RockingCapsule(w, c, {0.0f, 80.0f}, columns[i].sprite, 1.5f));
        if (i == 0) {
            Button& ad =
                PillButton(w, "AdButton", c, {380.0f, 120.0f}, {0.0f, -235.0f}, ButtonColor::Yellow, "");
            Transform& b = ad.transform();
            // SetAdButton changes these four parts when the video's readiness changes. The
            // background is the button object's own Image, so swapping its sprite recolours the
            // button itself.
            section.adButton = &ad;
            section.adButtonBg = b.gameObject().GetComponent<Image>();
            b.Find("Caption")->gameObject().rectTransform()->SetAnchoredPosition({40.0f, 3.0f});
            section.adButtonText = b.Find("Caption")->gameObject().GetComponent<Text>();
            section.adButtonText->SetText("무료");
            section.adButtonText->SetFontSize(50);
            section.adButtonIcon = &Picture(Box(w, "Icon", b, {96.0f, 96.0f}, {-110.0f, 4.0f}),
                                            Art(w, "Sprites/Velk/Hud/icon_free_capsule"));
            Bind(ad, section, &CapsuleGachaSection::OnPressedFreeCapsule);
        } else {
            auto buy = i == 1 ? &CapsuleGachaSection::OnPressedGoldCapsule
                              : &CapsuleGachaSection::OnPressedVipCapsule;
            auto& prices = i == 1 ? section.goldCapsuleCostText : section.vipCapsuleCostText;
            // The single price must be added before the tenfold one: PreInit writes gemPrice into
            // the first text and ten times that into the second, so swapping these lines would put
            // each price on the wrong button.
            prices.emplace_back(&PriceButton(w, section, c, {0.0f, -175.0f}, 1, buy));
            prices.emplace_back(&PriceButton(w, section, c, {0.0f, -285.0f}, 10, buy));
        }
    }
    return section;
}

}  // namespace Velk::Popup
