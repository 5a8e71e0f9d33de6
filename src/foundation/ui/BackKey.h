#pragma once

namespace DEZoveDaz::UI {

// The back key as a scene passes it on: to the popup in front when one shows, else to the current screen.
void PassBackKey();

}  // namespace DEZoveDaz::UI
