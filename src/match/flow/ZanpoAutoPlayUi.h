#pragma once

#include "foundation/ui/CanvasRootObject.h"

namespace Zanpo::Ingame {

// The auto-play overlay: while it shows, the user's seat is played by the auto-play brain. The table's
// auto-play button shows it, and so does the turn timer picking the user's card in two turns in a row; a
// tap on the overlay hides it. Every game starts with it hidden.
class ZanpoAutoPlayUi : public DEZoveDaz::UI::CanvasRootObject {
public:
    void ShowAutoPlayUi();
    void HideAutoPlayUi();
    void OnPressedAutoPlayUi() { HideAutoPlayUi(); }
    void OnPressedAutoPlayButton() { ShowAutoPlayUi(); }
};

}  // namespace Zanpo::Ingame
