#pragma once

#include <type_traits>

#include "engine/Button.h"
#include "engine/Object.h"

namespace DEZoveDaz::UI {

// The button calls the component's function with the arguments while the component lives (a click after
// the component is gone does nothing).
template <class P, class T, class... A>
void Bind(Runtime::Button& button, P& component, void (T::*fn)(A...), std::type_identity_t<A>... args) {
    const Runtime::Ref<P> ref(&component);
    button.onClick.AddListener([ref, fn, args...] {
        if (P* p = ref.Get()) {
            (p->*fn)(args...);
        }
    });
}

}  // namespace DEZoveDaz::UI
