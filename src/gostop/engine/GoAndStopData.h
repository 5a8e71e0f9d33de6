#pragma once

#include <string>
#include <vector>

namespace Zanpo::UI::Popup {

// The answer of a go/stop decision, with the reasoning lines of a brain (none from the user).
struct GoAndStopData {
    bool isGo = false;
    std::vector<std::string> logArray;
};

}  // namespace Zanpo::UI::Popup
