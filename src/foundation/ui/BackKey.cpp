/*
 * Hands a back key press to a single receiver: a showing popup takes it before the screen, and
 * with neither present the press is dropped.
 */
#include "foundation/ui/BackKey.h"

#include "foundation/ui/PopupBase.h"
#include "foundation/ui/PopupManager2.h"
#include "foundation/ui/ScreenBase.h"
#include "foundation/ui/ScreenManager.h"

namespace DEZoveDaz::UI {

void PassBackKey() {
    if (PopupBase* top = ZIDer::Popup::PopupManager2::Instance()->TopShowingPopup()) {
        top->OnPressedBackKey();
        return;
    }
    if (ScreenBase* screen = ScreenManager::Instance()->GetCurrScreen())
        screen->OnPressedBackKey();
}

}  // namespace DEZoveDaz::UI
