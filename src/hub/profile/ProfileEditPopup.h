#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/InputField.h"
#include "foundation/ui/PopupBase.h"
#include "hub/hud/ProfileButton.h"
#include "hub/popupkit/PopupKit.h"
#include "hub/staticdata/VelkGameResources.h"
#include "hub/staticdata/VelkSetting.h"
#include "records/ServerResponse.h"

namespace Velk::Popup {

// The description the profile popup shows: a first profile, or a nickname the backend refused.
enum class DescType { Normal = 0, Error = 1 };

// One portrait of the picker; a press hands its index to the picker.
class PortraitButton : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Image> portraitImage;
    Runtime::Ref<Runtime::Image> selectedImage;

    void PreInit(std::shared_ptr<Runtime::Sprite> portraitSprite, int index, std::function<void(int)> action);
    void OnPressedPortraitButton();
    int PortraitIndex() const { return _portraitIndex; }
    std::string ToString() const override { return "PortraitButton"; }

private:
    int _portraitIndex = -1;
    std::function<void(int)> _pressedAction;
};

// The portrait picker over the profile popup: one button per portrait of the hub's resources table in a
// row, the chosen one marked; choosing saves the save's portrait at once.
class PortraitBubble : public Runtime::Component {
public:
    // Set in the scene: makes one portrait button under the bubble (the button template).
    std::function<PortraitButton&(Runtime::GameObject& bubble)> createButton;
    Runtime::Ref<Runtime::Image> selectedPortrait;
    // What a portrait choice tells the rest of the popup (the hub's profile button).
    std::function<void()> onPortraitChanged;

    bool IsShowing = false;

    void CreatePortraits();
    void Show();
    void Hide(float time);
    void UpdatePortraits();
    void ChangePortraitIndex(int newIndex);
    const std::vector<Runtime::Ref<PortraitButton>>& Buttons() const { return _portraitButtonList; }
    std::string ToString() const override { return "PortraitBubble"; }

private:
    std::vector<Runtime::Ref<PortraitButton>> _portraitButtonList;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
    Runtime::TweenHandle _scaleTween;
};

// The player's profile, "ProfileEditPopup": the nickname entry (typed only for a new profile, filtered
// at the end of each edit and, with the backend, checked for uniqueness) and the portrait picker.
class ProfileEditPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "ProfileEditPopup";
    static constexpr const char* kDefaultErrorText = "사용할 수 없는 닉네임 입니다.\n다시 입력해 주세요.";
    static constexpr const char* kDuplicatedText = "중복된 닉네임이 존재합니다.\n다시 입력해 주세요.";

    // Set in the scene.
    Runtime::Ref<Runtime::Text> titleText;
    Runtime::Ref<Runtime::InputField> nicknameInput;
    Runtime::Ref<Runtime::Text> placeholderText;  // the input's placeholder
    Runtime::Ref<Runtime::Text> errorToastText;
    Runtime::Ref<PortraitBubble> portraitBubble;
    Runtime::Ref<Runtime::GameObject> editIcon;
    Runtime::Ref<Runtime::GameObject> closeObject;        // shown only for a profile that is not new
    Runtime::Ref<Velk::UI::ProfileButton> profileButton;  // the hub's; none at start-up
    Runtime::Ref<Runtime::CanvasGroup> nicknameCheckToast;
    bool isEditNickname = true;
    std::vector<Runtime::Ref<Runtime::GameObject>> descObjects;  // by DescType

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void OnPressedBackKey() override;

    void SetNewUserPopup(bool isNewUser) { _isNewUser = isNewUser; }
    void SetTitle(const std::string& title);
    void SetDescType(DescType descType);
    void SetBackendEnable(Zanpo::ServerResponse backendResponse);
    void SetIsGuest(bool isGuest) { _isGuest = isGuest; }

    void OnEditEndNicknameInput(const std::string& newNickName);
    void OnPressedConfirmButton();
    void OnPressedPortraitButton();
    void ShowErrorToast(const std::string& message);
    void ReleaseErrorToast();

    // For the start-up scene and tests.
    const std::string& WillSaveNickname() const { return _willSaveNickname; }
    const std::string& PlaceholderUserName() const { return _placeholderUserName; }
    bool IsError() const { return _isError; }
    bool IsNewUser() const { return _isNewUser; }
    bool IsCheckingNickname() const { return _checkNicknameRoutine.IsRunning(); }
    std::string ToString() const override { return kName; }

private:
    Runtime::Routine CheckNickname();
    void FinishNickname();
    void OfferName(const std::string& name);

    std::string _willSaveNickname;
    std::string _placeholderUserName;
    std::string _filteredEntry;  // the field's text as the last filtering left it
    bool _isNewUser = false;
    bool _isError = false;
    bool _isEnableBackend = false;
    DescType _descType = DescType::Normal;
    bool _isGuest = false;
    Zanpo::ServerResponse _nicknameAnswer = Zanpo::ServerResponse::Waiting;
    Runtime::RoutineHandle _checkNicknameRoutine;
    std::shared_ptr<Velk::Sdb::VelkSetting> _setting;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
    Velk::PopupKit::Flash _toastFlash;
};

}  // namespace Velk::Popup
