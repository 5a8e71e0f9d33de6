/*
 * Switches toggles on and off and keeps a group to one that is on. Clicks and setters meet in Set,
 * which asks the group's rule, stores the state, has the group turn the others off, and then
 * updates the graphic and listeners.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Runtime {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    if (!on && group_ && !group_->allowSwitchOff) {
        return;  // the group keeps one toggle on
    }
    // Stored before the group is told, so listeners of the toggles going off already see this one
    // on. Their events come before this one's, and are sent even when this change is silent.
    isOn_ = on;
    if (on && group_) {
        group_->NotifyToggleOn(*this);
    }
    ShowGraphic();
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        g->SetEnabled(isOn_);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->Remove(*this);
    }
    group_ = group;
    if (group != nullptr) {
        group->Add(*this);
        if (isOn_) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void ToggleGroup::Add(Toggle& toggle) {
    // Removing first keeps a toggle from being listed twice.
    Remove(toggle);
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t.IsNone() || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // Walks a copy, because listeners called by SetIsOn may add or remove toggles.
    for (const Ref<Toggle>& rt : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* t = rt.Get();
        if (t != nullptr && t != &on && t->isOn()) {
            const bool keep = allowSwitchOff;
            allowSwitchOff = true;  // let the other one go off
            t->SetIsOn(false);
            allowSwitchOff = keep;
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

}  // namespace Runtime
