#pragma once

#include <string>

namespace Runtime::Sdl {

// Puts text on the desktop's clipboard through SDL's video. False, with the reason, when no SDL video runs
// (headless and in tests) or SDL refuses.
bool SetClipboardText(const std::string& text, std::string* reason);

}  // namespace Runtime::Sdl
