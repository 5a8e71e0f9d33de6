/*
 * Assembles the object trees of three profile popups and stores the created parts in the popups'
 * fields, so that their own code reaches them without searching. Texts and portraits that depend
 * on the player start empty and are filled when a popup is prepared, updated or shown. One
 * template lays out both referral rewards. The profile popup also gets its portrait picker here,
 * with a factory function for the picker's buttons and a callback that refreshes the hub's profile
 * button.
 */
#include "hub/profile/ProfileBuilder.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/ui/InputField.h"
#include "hub/hud/ViewKit.h"
#include "hub/popupkit/PopupKit.h"

namespace Velk::Popup {

using namespace Velk::PopupKit;
using Runtime::GameObject;
using Runtime::Transform;
using Runtime::World;

namespace {

constexpr Runtime::Color kFieldInk{0.20f, 0.13f, 0.09f, 1.0f};
constexpr Runtime::Color kHintInk{0.62f, 0.55f, 0.48f, 1.0f};

// Serves as the picker's button template: PortraitBubble::CreatePortraits calls it once per
// portrait with the bubble as parent, then moves the result into place. The width of 150 has to
// agree with kPortraitButtonWidth, which spaces the row.
PortraitButton& BuildPortraitButton(GameObject& bubble) {
    Runtime::Image& frame =
        Picture(bubble, "PortraitButton", {0, 0}, {150, 150}, "Sprites/Velk/Hud/profile_frame", true);
    PortraitButton& button = frame.gameObject().AddComponent<PortraitButton>();
    Bind(frame.gameObject().AddComponent<Runtime::Button>(), button,
         &PortraitButton::OnPressedPortraitButton);
    button.portraitImage = &Picture(frame.gameObject(), "Portrait", {0, 0}, {124, 124}, "");
    Runtime::Image& mark =
        Picture(frame.gameObject(), "Selected", {48, -48}, {56, 56}, "Sprites/Velk/UI/radio_on");
    // The mark starts hidden; UpdatePortraits turns it on for the button whose index is the saved
    // one.
    mark.gameObject().SetActive(false);
    button.selectedImage = &mark;
    return button;
}

// A popup of the panel with a description, the amount on a plate and the claim button.
template <class P>
P& RewardPopup(World& w, Transform& popupRoot, const std::string& title) {
    // P has to offer descText, rewardPriceText and OnPressedClaimButton. Both texts stay empty
    // until the popup's update method fills them.
    P& popup = PanelPopup<P>(w, popupRoot, {1000, 620}, title);
    GameObject& panel = PanelObject(popup);
    Picture(panel, "Coin", {0, 110}, {170, 170}, "Sprites/Velk/Rewards/reward_coin_big");
    popup.descText = &Label(panel, "DescText", {0, -20}, {900, 70}, "", 40);
    Runtime::Image& plate =
        Picture(panel, "PricePlate", {0, -110}, {600, 90}, "Sprites/Velk/Hud/top_section_bg");
    popup.rewardPriceText = &Label(plate.gameObject(), "RewardPriceText", {0, 0}, {560, 70}, "", 44, kGold);
    BoundButton(panel, "ClaimButton", {0, -230}, {360, 110}, "Sprites/Velk/Buttons/button_green", "받기",
                popup, &P::OnPressedClaimButton);
    return popup;
}

}  // namespace

ProfileEditPopup& BuildProfileEditPopup(World& w, Transform& popupRoot) {
    ProfileEditPopup& popup = PanelPopup<ProfileEditPopup>(w, popupRoot, {1200, 760}, "프로필");
    GameObject& panel = PanelObject(popup);
    // The title is part of the panel and is found by its path, which has to match the names
    // PanelPopup gives its children.
    popup.titleText = panel.transform().Find("Title/Text")->gameObject().GetComponent<Runtime::Text>();
    popup.closeObject =
        &CloseButton(panel, {560, 340}, popup, &ProfileEditPopup::OnPressedBackKey).gameObject();

    // The portrait, which opens the picker.
    Runtime::Image& frame =
        Picture(panel, "PortraitFrame", {-330, 80}, {280, 280}, "Sprites/Velk/Hud/profile_frame", true);
    Bind(frame.gameObject().AddComponent<Runtime::Button>(), popup,
         &ProfileEditPopup::OnPressedPortraitButton);
    // No sprite yet: as the picker's selectedPortrait, this image gets the saved portrait from
    // UpdatePortraits.
    Runtime::Image& portrait = Picture(frame.gameObject(), "Portrait", {0, 0}, {236, 236}, "");
    Label(panel, "PortraitHint", {-330, -100}, {360, 50}, "사진을 눌러 바꾸기", 30, kHintInk);

    // The nickname field.
    Label(panel, "NicknameLabel", {170, 190}, {560, 56}, "닉네임", 40);
    Runtime::Image& box =
        Picture(panel, "NicknameInput", {170, 110}, {600, 100}, "Sprites/Velk/Buttons/button_beige", true);
    GameObject& text = Box(box.gameObject(), "Text", {0, 0}, {540, 80});
    Runtime::Text& typed = Velk::ViewKit::AddText(text, "", 44, kFieldInk);
    GameObject& hint = Box(box.gameObject(), "Placeholder", {0, 0}, {540, 80});
    Runtime::Text& placeholder = Velk::ViewKit::AddText(hint, "", 44, kHintInk);
    Runtime::InputField& input = box.gameObject().AddComponent<Runtime::InputField>();
    // Typed text and placeholder are two separate labels. The popup keeps the placeholder as well,
    // because OfferName writes the proposed nickname there.
    input.textComponent = &typed;
    input.placeholder = &placeholder;
    popup.nicknameInput = &input;
    popup.placeholderText = &placeholder;
    popup.editIcon =
        &Picture(box.gameObject(), "EditIcon", {270, 0}, {48, 48}, "Sprites/Velk/Hud/icon_settings")
             .gameObject();

    // One description per DescType.
    popup.descObjects.emplace_back(
        &Label(panel, "Desc_Normal", {170, -10}, {620, 110},
               "한글 6자, 영문 12자까지 쓸 수 있어요.\n닉네임은 처음 한 번만 정할 수 있어요.", 30)
             .gameObject());
    // SetDescType shows the entry whose index equals the DescType value, so the order of these
    // additions has to follow the enum.
    popup.descObjects.emplace_back(&Label(panel, "Desc_Error", {170, -10}, {620, 110},
                                          "이미 쓰이고 있는 닉네임이에요.\n새 닉네임을 입력해 주세요.", 30,
                                          {0.80f, 0.18f, 0.12f, 1.0f})
                                        .gameObject());
    // The normal description is the visible one until SetDescType is called.
    popup.descObjects.back()->SetActive(false);

    BoundButton(panel, "ConfirmButton", {0, -270}, {360, 110}, "Sprites/Velk/Buttons/button_green", "확인",
                popup, &ProfileEditPopup::OnPressedConfirmButton);

    // The error toast over the field.
    Runtime::Image& toast =
        Picture(panel, "NicknameCheckToast", {0, -150}, {880, 130}, "Sprites/Velk/Hud/top_section_bg");
    popup.nicknameCheckToast = &toast.gameObject().AddComponent<Runtime::CanvasGroup>();
    popup.errorToastText =
        &Label(toast.gameObject(), "Text", {0, 0}, {840, 110}, "", 34, Runtime::Color::White());

    // The picker over the popup.
    GameObject& bubbleObject = Box(panel, "PortraitBubble", {0, 380}, {1460, 10});
    // The background and the portrait buttons are children of the bubble, so scaling that one
    // object shows or hides them together. The y of -120 equals kPortraitRowY, which lines the row
    // up with the background.
    Picture(bubbleObject, "Background", {0, -120}, {1460, 210}, "Sprites/Velk/Hud/profile_panel", true);
    PortraitBubble& bubble = bubbleObject.AddComponent<PortraitBubble>();
    bubble.createButton = BuildPortraitButton;
    bubble.selectedPortrait = &portrait;
    // The callback is stored in the bubble, so it holds the popup by Ref and tests it before use.
    // It reads profileButton at the time of the call, because that field is still unset while the
    // layout is built.
    const Runtime::Ref<ProfileEditPopup> ref(&popup);
    bubble.onPortraitChanged = [ref] {
        if (ProfileEditPopup* p = ref.Get()) {
            if (Velk::UI::ProfileButton* button = p->profileButton.Get()) {
                button->UpdateProfileButton();
            }
        }
    };
    popup.portraitBubble = &bubble;
    return popup;
}

InviteRewardPopup& BuildInviteRewardPopup(World& w, Transform& popupRoot) {
    return RewardPopup<InviteRewardPopup>(w, popupRoot, "추천인 선물");
}

InvitedRewardPopup& BuildInvitedRewardPopup(World& w, Transform& popupRoot) {
    return RewardPopup<InvitedRewardPopup>(w, popupRoot, "추천인 선물");
}

HubProfilePopups BuildHubProfilePopups(World& w, Transform& popupRoot) {
    HubProfilePopups popups;
    popups.profileEdit = &BuildProfileEditPopup(w, popupRoot);
    popups.inviteReward = &BuildInviteRewardPopup(w, popupRoot);
    popups.invitedReward = &BuildInvitedRewardPopup(w, popupRoot);
    return popups;
}

}  // namespace Velk::Popup
