/*
 * Keeps the answered flag in step with the popup queue, so that an answer counts only for the
 * showing it belongs to. Derived popups call OpenQuestion for a new question and TakeAnswer before
 * they act on an answer.
 */
#include "match/popups/DecisionPopup.h"

#include <algorithm>
#include <typeinfo>

#include "engine/TypeName.h"
#include "foundation/ui/PopupManager2.h"

namespace Zanpo::UI::Popup {

namespace {

bool IsQueued(ZIDer::Popup::PopupAction action, const std::string& popupName) {
    const auto& pending = ZIDer::Popup::PopupManager2::Instance()->PendingActions();
    return std::any_of(pending.begin(), pending.end(), [&](const ZIDer::Popup::PopupActionData& queued) {
        return queued.actionType == action && queued.popupName == popupName;
    });
}

}  // namespace

std::string DecisionPopup::QueueName() const {
    // typeid on the object yields the derived class, so each popup looks for its own entries in
    // the queue.
    return Runtime::ShortTypeName(typeid(*this));
}

void DecisionPopup::HideWill() {
    PopupBase::HideWill();
    // If question 2 is filled in while the hide of question 1 and a new show are queued, marking
    // it answered here would leave question 2 without an answer.
    if (IsShowOnItsWay()) {
        StopShowingWaits();
        return;
    }
    _isSelected = true;
    StopWaits();
}

void DecisionPopup::OpenQuestion() {
    StopWaits();
    _isSelected = false;
}

bool DecisionPopup::TakeAnswer() {
    if (_isSelected || IsHideOnItsWay() || IsShowOnItsWay()) {
        return false;
    }
    _isSelected = true;
    return true;
}

bool DecisionPopup::IsHideOnItsWay() const {
    return IsQueued(ZIDer::Popup::PopupAction::Hide, QueueName());
}

bool DecisionPopup::IsShowOnItsWay() const {
    return IsQueued(ZIDer::Popup::PopupAction::Show, QueueName());
}

void DecisionPopup::HideByName() const {
    ZIDer::Popup::PopupManager2::Instance()->HidePopup(QueueName(), 0.0f);
}

}  // namespace Zanpo::UI::Popup
