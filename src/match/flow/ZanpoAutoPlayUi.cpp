/*
 * Showing or hiding the overlay sets the global auto-play flag and card count first, so both are
 * already current when its canvas group changes.
 */
#include "match/flow/ZanpoAutoPlayUi.h"

#include "records/ZanpoGlobalValue.h"

namespace Zanpo::Ingame {

void ZanpoAutoPlayUi::ShowAutoPlayUi() {
    ZanpoGlobalValue::isAutoPlaying = true;
    ZanpoGlobalValue::autoPutCardCount = 2;
    SetActiveCanvasGroup(true, 0.0f);
}

void ZanpoAutoPlayUi::HideAutoPlayUi() {
    ZanpoGlobalValue::isAutoPlaying = false;
    ZanpoGlobalValue::autoPutCardCount = 0;
    SetActiveCanvasGroup(false, 0.0f);
}

}  // namespace Zanpo::Ingame
