#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"

namespace Engine {

// A list of listeners called in the order added.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        const auto copy = listeners_;  // a listener may change the list
        for (const auto& l : copy) {
            l(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

// A control that can be switched off; it takes input only while it and every canvas group above it are
// interactable.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;

private:
    bool interactable_ = true;
};

// Calls onClick when it is pressed and released over it while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    Signal<> onClick;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace Engine
