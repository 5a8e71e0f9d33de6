/*
 * Works through queued popup shows and hides one at a time. The show and hide calls only append to
 * _popupActions; ProcessLoop takes the front action, waits out its delay and its transition, and
 * then moves on. RunAction keeps showingPopupList up to date, and ShowRoutine and HideRoutine read
 * the last name in that list to find the popup being covered or uncovered. PreInit must come
 * first, because it registers the popups and starts the loop; calling it again discards the
 * earlier queues and registrations.
 */
#include "foundation/ui/PopupManager2.h"

#include <algorithm>
#include <exception>

#include "base/Log.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "foundation/extensions/DeviceUtil.h"

namespace ZIDer::Popup {

using DEZoveDaz::UI::PopupBase;
using DEZoveDaz::Util::Log;

void PopupManager2::PreInit(const std::vector<Runtime::RectTransform*>& popupRoots,
                            PopupManagerSettings2 settings2) {
    _popupRoots.clear();
    for (Runtime::RectTransform* root : popupRoots) {
        _popupRoots.emplace_back(root);
    }
    _settings2 = std::move(settings2);
    PopupDic.clear();
    showingPopupList.clear();
    waitingPopupQueue.clear();
    _popupActions.clear();
    _popupChangedAction = _settings2.onChangedPopupList;

    for (Runtime::RectTransform* root : popupRoots) {
        if (root == nullptr) {
            continue;
        }
        // The loop runs over its own copy of the list, so a change to the root's children during a
        // popup's PreInit does not disturb it.
        const std::vector<Runtime::Transform*> children = root->Children();
        for (Runtime::Transform* child : children) {
            PopupBase* popup = child->gameObject().GetComponent<PopupBase>();
            if (popup == nullptr) {
                continue;
            }
            const std::string& popupName = child->gameObject().name();
            if (PopupDic.count(popupName) != 0) {
                Log::Error("PopupManager2: a second popup named \"" + popupName + "\" is left out");
                continue;
            }
            // Registered under the object's name, which is the key that the show and hide calls
            // must use. The first popup of a name wins, and a later one is not prepared.
            PopupDic.emplace(popupName, Runtime::Ref<PopupBase>(popup));
            child->gameObject().SetActive(true);
            popup->PreInit(*root, _settings2.dimmingTime);
        }
        Runtime::CanvasScaler* scaler = root->gameObject().GetComponent<Runtime::CanvasScaler>();
        if (scaler == nullptr) {
            scaler = root->gameObject().GetComponentInParent<Runtime::CanvasScaler>();
        }
        if (scaler != nullptr) {
            scaler->SetMatchWidthOrHeight(DEZoveDaz::Util::DeviceUtil::GetScaleMatch());
        }
    }

    // A loop left from an earlier PreInit is stopped before the new one starts; two loops would
    // take actions from the same queue and overlap their transitions.
    StopAllRoutines();
    _isStarted = true;
    StartLoop();
}

void PopupManager2::StartLoop() {
    _runningAction.clear();
    _actionInFlight = false;
    _loop = StartRoutine(ProcessLoop());
}

void PopupManager2::Update() {
    // ProcessLoop has no way out of its endless loop, so a loop that no longer runs was ended from
    // outside. The action it was working on is not repeated; the new loop goes on with the next
    // one in the queue.
    if (_isStarted && !_loop.IsRunning()) {
        Log::Error("PopupManager2: the popup of \"" + _runningAction +
                   "\" went away during its transition; the queue goes on");
        StartLoop();
    }
}

void PopupManager2::ShowPopup(const std::string& showingPopup, float delay) {
    _popupActions.push_back(PopupActionData{PopupAction::Show, showingPopup, delay});
}

void PopupManager2::HidePopup(const std::string& hidingPopup, float delay) {
    _popupActions.push_back(PopupActionData{PopupAction::Hide, hidingPopup, delay});
}

void PopupManager2::PopHidePopup(float delay) {
    _popupActions.push_back(PopupActionData{PopupAction::PopHide, std::string(), delay});
}

void PopupManager2::AddWaitingPopupQueue(const std::string& waitPopupName, float delay) {
    waitingPopupQueue.push_back(PopupActionData{PopupAction::Show, waitPopupName, delay});
}

PopupBase* PopupManager2::InsertWaitingPopupQueue(const std::string& waitPopupName, int index, float delay) {
    const int size = static_cast<int>(waitingPopupQueue.size());
    // In a list of two entries, index 5 becomes 2 (the end) and index -1 becomes 0 (the front).
    const int at = std::clamp(index, 0, size);
    waitingPopupQueue.insert(waitingPopupQueue.begin() + at,
                             PopupActionData{PopupAction::Show, waitPopupName, delay});
    return Find(waitPopupName);
}

PopupBase* PopupManager2::AddLastPopupStack(const std::string& insertPopup, float /*delay*/) {
    PopupBase* popup = Find(insertPopup);
    if (popup == nullptr) {
        // A name nobody can hide would keep the waiting list closed for the rest of the scene.
        Log::Error("PopupManager2: no popup is registered under the name \"" + insertPopup +
                   "\"; it is not put on the stack");
        return nullptr;
    }
    showingPopupList.push_back(insertPopup);
    return popup;
}

PopupBase* PopupManager2::Find(const std::string& popupName) const {
    const auto it = PopupDic.find(popupName);
    return it == PopupDic.end() ? nullptr : it->second.Get();
}

PopupBase* PopupManager2::TopShowingPopup() const {
    return showingPopupList.empty() ? nullptr : Find(showingPopupList.back());
}

PopupBase* PopupManager2::Registered(const std::string& popupName, const char* action) const {
    PopupBase* popup = Find(popupName);
    if (popup == nullptr) {
        Log::Error(std::string("PopupManager2: no popup is registered under the name \"") + popupName +
                   "\"; the " + action + " is dropped");
    }
    return popup;
}

void PopupManager2::NotifyChanged() {
    if (_popupChangedAction) {
        _popupChangedAction(showingPopupList);
    }
}

Runtime::Routine PopupManager2::ProcessLoop() {
    for (;;) {
        if (!_popupActions.empty()) {
            // This must be a copy, because pop_front destroys the queue's own element while the
            // action is still needed through the waits below.
            const PopupActionData action = _popupActions.front();
            _popupActions.pop_front();
            _actionInFlight = true;
            co_await Runtime::WaitSeconds(action.delay);
            // An exception ends only this action. Caught here, it lets the loop clear its state
            // and go on with the next action.
            try {
                co_await RunAction(action);
            } catch (const std::exception& e) {
                Log::Error("PopupManager2: \"" + action.popupName + "\" failed: " + e.what());
            }
            _runningAction.clear();
            _actionInFlight = false;
            co_await Runtime::NextFrame();
        } else {
            // Reached only with no action pending, so one waiting entry at a time becomes an
            // action. Once its popup shows, the list is no longer empty and the next entry waits
            // until that popup is hidden.
            if (showingPopupList.empty() && !waitingPopupQueue.empty()) {
                _popupActions.push_back(waitingPopupQueue.front());
                waitingPopupQueue.erase(waitingPopupQueue.begin());
            }
            co_await Runtime::NextFrame();
        }
    }
}

Runtime::Routine PopupManager2::RunAction(PopupActionData action) {
    const std::string& popupName = action.popupName;
    _runningAction = popupName;
    switch (action.actionType) {
        case PopupAction::Show: {
            if (std::find(showingPopupList.begin(), showingPopupList.end(), popupName) !=
                showingPopupList.end()) {
                Log::Debug("Popup is overlap.. popup: " + popupName);
                co_return;
            }
            PopupBase* popup = Registered(popupName, "show");
            if (popup == nullptr) {
                co_return;
            }
            // ShowPopup returns early for an unprepared popup without setting IsShown, and
            // ShowRoutine would then wait for IsShown and hold up the whole queue.
            if (!popup->IsPrepared()) {
                Log::Error("PopupManager2: \"" + popupName + "\" was not prepared; the show is dropped");
                co_return;
            }
            const Runtime::Ref<PopupBase> shown(popup);
            co_await ShowRoutine(popupName);
            if (shown.IsNone()) {
                co_return;
            }
            // The name joins the list only after the transition. Until then the last name is still
            // the popup below, which ShowRoutine relies on to find the one to cover.
            showingPopupList.push_back(popupName);
            NotifyChanged();
            break;
        }
        case PopupAction::Hide: {
            const auto it = std::find(showingPopupList.begin(), showingPopupList.end(), popupName);
            if (it == showingPopupList.end()) {
                Log::Debug("It Is not have in ShowingPopupList / name: " + popupName);
                co_return;
            }
            // The name leaves the list before the hide, so that HideRoutine finds the popup below
            // at its end. With A and B showing, hiding B leaves A last, and A can be re-opened.
            showingPopupList.erase(it);
            NotifyChanged();
            co_await HideRoutine(popupName);
            break;
        }
        case PopupAction::PopHide: {
            if (showingPopupList.empty()) {
                co_return;
            }
            // Copied before pop_back destroys the element. The action itself carries no name, so
            // the top one is also recorded for the message in Update.
            const std::string top = showingPopupList.back();
            _runningAction = top;
            showingPopupList.pop_back();
            NotifyChanged();
            co_await HideRoutine(top);
            break;
        }
    }
}

// The name is taken by value so that the routine's frame holds its own copy across the waits.
Runtime::Routine PopupManager2::ShowRoutine(std::string popupName) {
    const Runtime::Ref<PopupBase> popup(Find(popupName));
    if (popup.IsNone()) {
        co_return;
    }
    // A temporary hide still running on this popup could otherwise set IsShown back to false
    // during the new show.
    popup->StopTransitions();
    popup->ShowWill();
    if (_settings2.isOnlyOnePopup && !showingPopupList.empty()) {
        if (PopupBase* covered = Find(showingPopupList.back())) {
            covered->BeginTemporaryHide();
        }
    }
    co_await popup->ShowPopup(false);
    // This covers a popup that sets IsShown later than its ShowPopup ends. The check for a
    // destroyed popup keeps the wait from going on forever.
    co_await Runtime::WaitUntil([popup] { return popup.IsNone() || popup->IsShown; });
}

Runtime::Routine PopupManager2::HideRoutine(std::string popupName) {
    const Runtime::Ref<PopupBase> popup(Registered(popupName, "hide"));
    if (popup.IsNone()) {
        co_return;
    }
    // The popup below returns only when nothing else is queued. If B is hidden with a show of C
    // already pending, A stays hidden instead of appearing briefly before C covers it.
    if (_settings2.isOnlyOnePopup && !showingPopupList.empty() && popup->IsShown && _popupActions.empty()) {
        if (PopupBase* below = Find(showingPopupList.back())) {
            below->BeginReOpen();
        }
    }
    // A re-open still running could set IsShown to true after the hide, so it is stopped before
    // HideWill and the transition.
    popup->StopTransitions();
    popup->HideWill();
    co_await popup->HidePopup(false);
}

}  // namespace ZIDer::Popup
