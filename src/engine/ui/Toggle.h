#pragma once

#include <vector>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Object.h"

namespace Runtime {

class ToggleGroup;

// An on/off switch: a click flips it and onValueChanged tells the new value; its graphic (the check
// mark) is drawn only while it is on. In a group only one toggle is on at a time.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override { ShowGraphic(); }
    void Start() override { ShowGraphic(); }

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Runtime
