#pragma once

#include <utility>

namespace DEZoveDaz::Data {

// One scalar field of a save record, written as {"val":...}. A stored text that lacks the field, or
// holds null for it, gets the default record's wrapper when the save store loads it.
template <class T>
class SaveType {
public:
    T val{};

    SaveType() = default;
    explicit SaveType(T defaultValue) : val(std::move(defaultValue)) {}

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("val", self.val);
    }

    friend bool operator==(const SaveType&, const SaveType&) = default;
};

}  // namespace DEZoveDaz::Data
