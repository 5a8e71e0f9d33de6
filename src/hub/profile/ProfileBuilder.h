#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hub/profile/InviteRewardPopups.h"
#include "hub/profile/ProfileEditPopup.h"

// The layouts of the profile popup and the two referral rewards, built in code for the 1920 x 1080
// design under a popup root (a stretched object under a popup canvas). The popup queue registers them by
// name when the scene's root starts it (PopupManager2::PreInit).
namespace Velk::Popup {

struct HubProfilePopups {
    Runtime::Ref<ProfileEditPopup> profileEdit;
    Runtime::Ref<InviteRewardPopup> inviteReward;
    Runtime::Ref<InvitedRewardPopup> invitedReward;
};

// "ProfileEditPopup": the portrait with its picker, the nickname field with its placeholder, the edit
// mark, one description per DescType, the confirm button, the error toast and (in the hub) the close
// button. The hub sets `profileButton` to its profile button afterwards; the start-up scene leaves it.
ProfileEditPopup& BuildProfileEditPopup(Runtime::World& world, Runtime::Transform& popupRoot);
// "InviteRewardPopup" and "InvitedRewardPopup": a description, the amount and the claim button.
InviteRewardPopup& BuildInviteRewardPopup(Runtime::World& world, Runtime::Transform& popupRoot);
InvitedRewardPopup& BuildInvitedRewardPopup(Runtime::World& world, Runtime::Transform& popupRoot);
// All three, for the hub.
HubProfilePopups BuildHubProfilePopups(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Velk::Popup
