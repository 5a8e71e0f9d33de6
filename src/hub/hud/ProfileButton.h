#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Runtime {
class ContentSizeFitter;
class Image;
class Text;
}  // namespace Runtime

namespace Velk::UI {

// The player's portrait, stake grade and nickname in the hub's top corner; a press opens the profile.
class ProfileButton : public Runtime::Component {
public:
    Runtime::Ref<Runtime::Image> portraitIcon;
    Runtime::Ref<Runtime::Text> gradeText;
    Runtime::Ref<Runtime::Text> nicknameText;
    Runtime::Ref<Runtime::ContentSizeFitter> userNameFitter;
    // The button was pressed: the screen shows the profile popup (its OnPressedProfileButton).
    std::function<void()> onPressed;

    // The save's portrait (index -1 shows the first portrait; an index the table lacks does too, with a
    // warning), the grade of the player's money in the rules table, the nickname (shown as typed, never
    // read as colour tags) scaled into 220 units (0.6 to 1).
    void UpdateProfileButton();

protected:
    void Awake() override;
};

}  // namespace Velk::UI
