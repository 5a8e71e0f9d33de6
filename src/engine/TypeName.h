#pragma once

#include <string>
#include <typeinfo>

namespace Runtime {

// "DEZoveDaz::UI::ScreenManager" for a type of that name.
std::string QualifiedTypeName(const std::type_info& type);
// "ScreenManager": the qualified name without its namespaces.
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace Runtime
