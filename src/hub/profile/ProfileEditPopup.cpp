/*
 * Runs the profile popup: picking a portrait, entering a nickname and having the backend accept
 * it. PreInit loads the tables, builds the picker and listens to the input field; ShowWill then
 * prepares a showing from the save, so the description and the new-user state have to be set
 * before it. The end of editing filters the entry into _filteredEntry, _willSaveNickname and
 * _isError, and confirming works from those. Confirming either finishes at once or starts a
 * routine that waits for the backend's answer. A portrait is saved as soon as it is picked,
 * without confirming.
 */
#include "hub/profile/ProfileEditPopup.h"

#include <utility>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "foundation/extensions/MathUtil.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/profile/NicknameFilter.h"
#include "platform/backend/IGameBackend.h"
#include "playerdata/GameUtil.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"

namespace Velk::Popup {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using Zanpo::ServerResponse;
using ZIDer::Popup::PopupManager2;

namespace {

constexpr float kPortraitButtonWidth = 150.0f;
constexpr float kPortraitMargin = 25.0f;
constexpr float kPortraitRowY = -120.0f;
constexpr const char* kInviteUserInputPopup = "InviteUserInputPopup";

std::shared_ptr<Runtime::Sprite> PortraitSprite(const Velk::Sdb::VelkGameResources* resources, int index) {
    // A player who has no portrait yet has index -1, which ends here without a sprite, as does a
    // missing table. The range test has to come before the cast below, since -1 would turn into a
    // huge index.
    if (resources == nullptr || index < 0 || index >= static_cast<int>(resources->portraitSprites.size())) {
        return nullptr;
    }
    return Runtime::Resources::Load<Runtime::Sprite>(
        resources->portraitSprites[static_cast<std::size_t>(index)]);
}

}  // namespace

// ---- portrait button ----------------------------------------------------------------------------------

void PortraitButton::PreInit(std::shared_ptr<Runtime::Sprite> portraitSprite, int index,
                             std::function<void(int)> action) {
    if (Runtime::Image* image = portraitImage.Get()) {
        image->SetSprite(std::move(portraitSprite));
    }
    _portraitIndex = index;
    _pressedAction = std::move(action);
}

void PortraitButton::OnPressedPortraitButton() {
    if (_pressedAction) {
        _pressedAction(_portraitIndex);
    }
}

// ---- portrait picker ----------------------------------------------------------------------------------

void PortraitBubble::CreatePortraits() {
    _resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    // Earlier buttons go first, so a repeated call does not double the row and a failed one leaves
    // it empty.
    for (const auto& old : _portraitButtonList) {
        if (PortraitButton* b = old.Get()) {
            b->gameObject().world().Destroy(b->gameObject());
        }
    }
    _portraitButtonList.clear();
    if (!_resources) {
        Log::Error(
            "ProfileEditPopup: the hub resources table (VelkGameResources) is not loaded; no portrait");
        return;
    }
    if (!createButton) {
        Log::Error("ProfileEditPopup: the portrait picker has no button template");
        return;
    }
    const int count = static_cast<int>(_resources->portraitSprites.size());
    // The buttons' actions outlive this loop, so they hold the picker by Ref and test it at the
    // press.
    const Runtime::Ref<PortraitBubble> self(this);
    for (int i = 0; i < count; ++i) {
        PortraitButton& button = createButton(gameObject());
        button.gameObject().rectTransform()->SetAnchoredPosition(
            {DEZoveDaz::Util::MathUtil::GetDividePos(kPortraitButtonWidth, kPortraitMargin, count, i, true),
             kPortraitRowY});
        button.PreInit(PortraitSprite(_resources.get(), i), i, [self](int index) {
            if (PortraitBubble* bubble = self.Get()) {
                bubble->ChangePortraitIndex(index);
            }
        });
        _portraitButtonList.emplace_back(&button);
    }
}

void PortraitBubble::Show() {
    // A running tween is stopped first, or a closing one would go on shrinking the picker while it
    // opens. The scale then starts from zero, and OutBack takes it slightly past 1 before it
    // settles.
    _scaleTween.Kill();
    transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    _scaleTween = Runtime::Tweens::Scale(transform(), 1.0f, 0.3f).SetEase(Runtime::Ease::OutBack);
    UpdatePortraits();
    IsShowing = true;
}

// Hiding shrinks the picker to zero and leaves the object active. IsShowing turns false at once,
// not at the tween's end, so a press on the portrait during the 0.2 seconds opens the picker
// again. A time of 0 skips the tween, which PreInit uses for the starting state.
void PortraitBubble::Hide(float time) {
    _scaleTween.Kill();
    if (time <= 0.0f) {
        transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    } else {
        _scaleTween = Runtime::Tweens::Scale(transform(), 0.0f, time);
    }
    IsShowing = false;
}

void PortraitBubble::UpdatePortraits() {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    // Without a record, -1 matches no button, so the marks go off and the large portrait gets no
    // sprite.
    const int chosen = user ? user->portraitIndex.val : -1;
    for (const auto& ref : _portraitButtonList) {
        if (PortraitButton* b = ref.Get()) {
            if (Runtime::Image* mark = b->selectedImage.Get()) {
                mark->gameObject().SetActive(b->PortraitIndex() == chosen);
            }
        }
    }
    if (Runtime::Image* image = selectedPortrait.Get()) {
        image->SetSprite(PortraitSprite(_resources.get(), chosen));
    }
}

void PortraitBubble::ChangePortraitIndex(int newIndex) {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!user) {
        Log::Error("ProfileEditPopup: no save record is held; the portrait is not changed");
        return;
    }
    // The record is written before the refresh, because UpdatePortraits reads the index back from
    // it.
    user->portraitIndex.val = newIndex;
    GameDataManager2::SaveData<Data::UserData>(true);
    UpdatePortraits();
    if (onPortraitChanged) {
        onPortraitChanged();
    }
    Hide(0.2f);
}

// ---- the popup ----------------------------------------------------------------------------------------

void ProfileEditPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    _setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    _resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    if (!_setting) {
        Log::Error(
            "ProfileEditPopup: the hub settings table (VelkSetting) is not loaded; a nickname holds one "
            "character");
    }
    if (PortraitBubble* bubble = portraitBubble.Get()) {
        bubble->CreatePortraits();
        bubble->Hide(0.0f);
    }
    if (Runtime::InputField* input = nicknameInput.Get()) {
        const Runtime::Ref<ProfileEditPopup> self(this);
        input->onEndEdit.AddListener([self](const std::string& text) {
            if (ProfileEditPopup* popup = self.Get()) {
                popup->OnEditEndNicknameInput(text);
            }
        });
    }
    ReleaseErrorToast();
}

void ProfileEditPopup::SetTitle(const std::string& title) {
    if (Runtime::Text* t = titleText.Get()) {
        t->SetText(title);
    }
}

void ProfileEditPopup::SetDescType(DescType descType) {
    _descType = descType;
    for (std::size_t i = 0; i < descObjects.size(); ++i) {
        if (Runtime::GameObject* g = descObjects[i].Get()) {
            g->SetActive(static_cast<int>(i) == static_cast<int>(descType));
        }
    }
}

void ProfileEditPopup::SetBackendEnable(ServerResponse backendResponse) {
    _isEnableBackend = backendResponse == ServerResponse::Success;
}

// The offered name becomes both the placeholder and the name to save, so confirming an untouched
// field keeps it. OnEditEndNicknameInput falls back to the same name when an entry filters to
// nothing, for example one of spaces.
void ProfileEditPopup::OfferName(const std::string& name) {
    _placeholderUserName = name;
    _willSaveNickname = name;
    if (Runtime::Text* p = placeholderText.Get()) {
        p->SetText(name);
    }
}

void ProfileEditPopup::ShowWill() {
    PopupBase::ShowWill();
    const auto user = GameDataManager2::GetData<Data::UserData>();
    std::string offered;
    // The Normal description gives a player defaults: a random portrait while the index is still
    // -1, and a generated nickname when none is stored. With another description, or without a
    // record, the offer is empty and the placeholder is blank.
    if (_descType == DescType::Normal && user) {
        const int portraits = _resources ? static_cast<int>(_resources->portraitSprites.size()) : 0;
        if (user->portraitIndex.val == -1 && portraits > 0) {
            user->portraitIndex.val = DEZoveDaz::Util::EngineRandom::Range(0, portraits);
        }
        if (user->userName.val.empty()) {
            user->userName.val = Zanpo::Util::GameUtil::GenerateRandomUserNickname();
        }
        GameDataManager2::SaveData<Data::UserData>(false);
        offered = user->userName.val;
    }
    OfferName(offered);
    _isError = false;
    // Cleared along with the field so that the two agree; a confirm right after showing then finds
    // nothing to filter and keeps the offered name.
    _filteredEntry.clear();
    if (Runtime::InputField* input = nicknameInput.Get()) {
        input->SetTextWithoutNotify("");
        input->SetInteractable(_isNewUser);
    }
    if (Runtime::GameObject* icon = editIcon.Get()) {
        icon->SetActive(_isNewUser);
    }
    // The close button is hidden for a new user, and OnPressedBackKey ignores them too, so neither
    // leaves the popup before a nickname is confirmed.
    if (Runtime::GameObject* close = closeObject.Get()) {
        close->SetActive(!_isNewUser);
    }
    if (PortraitBubble* bubble = portraitBubble.Get()) {
        bubble->UpdatePortraits();
    }
}

void ProfileEditPopup::OnPressedBackKey() {
    if (!_isNewUser) {
        PopupManager2::Instance()->HidePopup(kName, 0.0f);
    }
}

void ProfileEditPopup::OnEditEndNicknameInput(const std::string& newNickName) {
    const int korean = _setting ? _setting->userNameLimitKoreanLength : 1;
    const int english = _setting ? _setting->userNameLimitEnglishLength : 1;
    const NicknameFilterResult filtered = FilterNickname(newNickName, korean, english);
    // _isError holds until the next filtering or showing, so confirming the same text again is
    // refused again.
    _isError = filtered.isError;
    if (filtered.text.empty()) {
        _willSaveNickname = _placeholderUserName;
    } else {
        _willSaveNickname = filtered.text;
    }
    _filteredEntry = filtered.text;
    if (Runtime::InputField* input = nicknameInput.Get()) {
        input->SetTextWithoutNotify(filtered.text);
    }
    if (_isError) {
        Log::Info("ProfileEditPopup: the nickname entry holds characters that are not allowed");
        ShowErrorToast("");
    }
}

void ProfileEditPopup::OnPressedConfirmButton() {
    // An entry the end of editing has not filtered yet (the field still had the keyboard) is filtered
    // now, so that only a filtered name is ever kept.
    if (Runtime::InputField* input = nicknameInput.Get(); input != nullptr && _isNewUser) {
        // With "abc" filtered and "abcd" now in the field, the texts differ and the filter runs.
        // It writes its result back to the field, so a further press skips this.
        if (input->text() != _filteredEntry) {
            OnEditEndNicknameInput(input->text());
        }
    }
    if (_isError) {
        ShowErrorToast("");
        return;
    }
    if (_isNewUser && _isEnableBackend) {
        // A press while an answer is awaited does nothing, so one nickname request runs at a time.
        if (!_checkNicknameRoutine.IsRunning()) {
            _checkNicknameRoutine = StartRoutine(CheckNickname());
        }
        return;
    }
    if (!_isNewUser) {
        if (Velk::UI::ProfileButton* button = profileButton.Get()) {
            button->UpdateProfileButton();
        }
    }
    // Reached by a known user, or by a new one without the backend. A known user's field is
    // locked, so _willSaveNickname is still what ShowWill offered.
    ReleaseErrorToast();
    FinishNickname();
    Zanpo::ZanpoGlobalValue::isDoneNicknameChecking = true;
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

void ProfileEditPopup::FinishNickname() {
    if (const auto user = GameDataManager2::GetData<Data::UserData>()) {
        user->userName.val = _willSaveNickname;
    } else {
        Log::Error("ProfileEditPopup: no save record is held; the nickname is not kept");
    }
}

Runtime::Routine ProfileEditPopup::CheckNickname() {
    // Set before the request, because an answer given inside the call would otherwise be
    // overwritten and the wait below would not end.
    _nicknameAnswer = ServerResponse::Waiting;
    if (_isEnableBackend) {
        const Runtime::Ref<ProfileEditPopup> self(this);
        Platform::Service<Platform::IGameBackend>::Current().SendQueue().UpdateNickname(
            _willSaveNickname, [self](const Platform::BackendResult& result) {
                if (ProfileEditPopup* popup = self.Get()) {
                    if (!result.IsSuccess()) {
                        Log::Info("[RX] UpdateNickname failed: " + result.Describe());
                    }
                    popup->_nicknameAnswer =
                        result.IsSuccess() ? ServerResponse::Success : ServerResponse::Fail;
                }
            });
    } else {
        _nicknameAnswer = ServerResponse::Success;
    }
    co_await Runtime::WaitWhile([this] { return _nicknameAnswer == ServerResponse::Waiting; });
    // A refusal leaves the popup open with a fresh random name as placeholder and as the name to
    // save; the next confirm starts a new request.
    if (_nicknameAnswer == ServerResponse::Fail) {
        ShowErrorToast(kDuplicatedText);
        OfferName(Zanpo::Util::GameUtil::GenerateRandomUserNickname());
        co_return;
    }
    FinishNickname();
    ReleaseErrorToast();
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
    // For these cases the nickname step ends here and the flag says so. Otherwise the invite-input
    // popup follows and the flag is left as it was.
    if (!_isEnableBackend || _isGuest || _descType == DescType::Error) {
        Zanpo::ZanpoGlobalValue::isDoneNicknameChecking = true;
    } else {
        PopupManager2::Instance()->ShowPopup(kInviteUserInputPopup, 0.0f);
    }
}

void ProfileEditPopup::OnPressedPortraitButton() {
    if (PortraitBubble* bubble = portraitBubble.Get()) {
        if (bubble->IsShowing) {
            bubble->Hide(0.2f);
        } else {
            bubble->Show();
        }
    }
}

void ProfileEditPopup::ShowErrorToast(const std::string& message) {
    // With isEditNickname off no toast appears, but the callers still refuse the entry.
    if (!isEditNickname) {
        return;
    }
    if (Runtime::Text* t = errorToastText.Get()) {
        // An empty message selects the default text, which is how the callers report a forbidden
        // character.
        t->SetText(message.empty() ? kDefaultErrorText : message);
    }
    if (Runtime::CanvasGroup* toast = nicknameCheckToast.Get()) {
        _toastFlash.Play(*toast);
    }
}

void ProfileEditPopup::ReleaseErrorToast() {
    if (Runtime::CanvasGroup* toast = nicknameCheckToast.Get()) {
        _toastFlash.Release(*toast);
    }
}

}  // namespace Velk::Popup
