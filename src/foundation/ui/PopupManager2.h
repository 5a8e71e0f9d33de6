#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/TypeName.h"
#include "foundation/patterns/Singleton.h"
#include "foundation/ui/PopupBase.h"

namespace ZIDer::Popup {

enum class PopupAction { Show = 0, Hide = 1, PopHide = 2 };

struct PopupActionData {
    PopupAction actionType = PopupAction::Show;
    std::string popupName;
    float delay = 0.0f;  // seconds to wait before the action runs (0 still lasts a frame)
};

struct PopupManagerSettings2 {
    bool isOnlyOnePopup = false;
    float dimmingTime = 0.1f;  // handed to every popup's PreInit
    bool isPortrait = false;   // not used
    std::function<void(const std::vector<std::string>&)> onChangedPopupList;
};

// The app-wide popup queue. Popups are registered under their object name (the popup class's short
// name); every show and hide is queued as an action and run by one processing routine, so transitions
// never overlap. Popups that should open one after another wait in the waiting list and open only when
// no popup shows. Popups are held as checked handles: a popup of an unloaded scene reads as gone, and
// an action naming a popup that is not (or no longer) registered is logged and dropped.
//
//     auto* popup = ZIDer::Popup::PopupManager2::Instance()->ShowPopup<RewardCoinPopup>(0);
//     if (popup != nullptr) popup->UpdateData(...);   // filled now, shown a frame or more later
class PopupManager2 : public BV_Patterns::Singleton<PopupManager2> {
public:
    void PreInit(const std::vector<Runtime::RectTransform*>& popupRoots, PopupManagerSettings2 settings2);

    void ShowPopup(const std::string& showingPopup, float delay);
    template <class T>
    T* ShowPopup(float delay) {
        const std::string n = Runtime::ShortTypeName<T>();
        ShowPopup(n, delay);
        return dynamic_cast<T*>(Find(n));
    }
    void HidePopup(const std::string& hidingPopup, float delay);
    // Hides the top popup.
    void PopHidePopup(float delay);

    void AddWaitingPopupQueue(const std::string& waitPopupName, float delay);
    template <class T>
    T* AddWaitingPopupQueue(float delay) {
        const std::string n = Runtime::ShortTypeName<T>();
        AddWaitingPopupQueue(n, delay);
        return dynamic_cast<T*>(Find(n));
    }
    // Inserts a Show entry at index (clamped to the list) and returns the popup.
    DEZoveDaz::UI::PopupBase* InsertWaitingPopupQueue(const std::string& waitPopupName, int index,
                                                      float delay);
    // Appends the name to the showing list without showing anything and without the change notice.
    DEZoveDaz::UI::PopupBase* AddLastPopupStack(const std::string& insertPopup, float delay);

    // The registered popup of that name, or nullptr (also once its scene is gone).
    DEZoveDaz::UI::PopupBase* Find(const std::string& popupName) const;
    // The top showing popup, or nullptr when none shows.
    DEZoveDaz::UI::PopupBase* TopShowingPopup() const;

    std::map<std::string, Runtime::Ref<DEZoveDaz::UI::PopupBase>> PopupDic;
    std::vector<std::string> showingPopupList;       // bottom first; the last one is on top
    std::vector<PopupActionData> waitingPopupQueue;  // first entry first
    const std::deque<PopupActionData>& PendingActions() const { return _popupActions; }
    // True while an action waits in the queue or runs (its delay and its transition included).
    bool IsBusy() const { return !_popupActions.empty() || _actionInFlight; }

protected:
    // Restarts the processing routine if a popup went away in the middle of its transition (the
    // routine ends with it).
    void Update() override;

private:
    Runtime::Routine ProcessLoop();
    Runtime::Routine RunAction(PopupActionData action);
    Runtime::Routine ShowRoutine(std::string popupName);
    Runtime::Routine HideRoutine(std::string popupName);
    DEZoveDaz::UI::PopupBase* Registered(const std::string& popupName, const char* action) const;
    void NotifyChanged();
    void StartLoop();

    std::vector<Runtime::Ref<Runtime::RectTransform>> _popupRoots;
    PopupManagerSettings2 _settings2;
    std::deque<PopupActionData> _popupActions;
    std::function<void(const std::vector<std::string>&)> _popupChangedAction;
    Runtime::RoutineHandle _loop;
    bool _isStarted = false;
    std::string _runningAction;
    bool _actionInFlight = false;
};

}  // namespace ZIDer::Popup
