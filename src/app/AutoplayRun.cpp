#include "app/AutoplayRun.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/ui/PopupManager2.h"
#include "match/flow/TurnManager.h"
#include "match/popups/GameResultPopup.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "table/board/HwatooBoard.h"

namespace Zanpo::App {

std::string AutoplayTally::SummaryLine() const {
    return "games " + std::to_string(games) + " wins " + std::to_string(wins) + " losses " +
           std::to_string(losses) + " draws " + std::to_string(draws) + " money-before " +
           moneyBefore.ToDecimalString() + " money-after " + moneyAfter.ToDecimalString();
}

bool AutoplayRun::SavedMoney(Data::Money& out) {
    const auto userData = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    if (!userData || !userData->gameMoney)
        return false;
    out = *userData->gameMoney;
    return true;
}

void AutoplayRun::Update() {
    if (!tally.sawMoneyBefore && SavedMoney(tally.moneyBefore))
        tally.sawMoneyBefore = true;

    // The table's auto-play button, once the deal has shown it.
    if (!ZanpoGlobalValue::isAutoPlaying) {
        if (auto* board = world().FindObjectOfType<Ingame::Client::HwatooBoard>()) {
            Runtime::GameObject* button = board->autoPlayButtonObj.Get();
            if (button != nullptr && button->activeInHierarchy()) {
                if (Runtime::Button* b = button->GetComponent<Runtime::Button>())
                    b->onClick.Invoke();
            }
        }
    }

    auto* manager = ZIDer::Popup::PopupManager2::Instance();
    auto* result = dynamic_cast<UI::Popup::GameResultPopup*>(manager->Find("GameResultPopup"));
    const bool showing =
        result != nullptr && manager->TopShowingPopup() == result && result->IsShown && !result->IsSelected();
    if (!showing) {
        _resultCounted = false;
        return;
    }
    if (_resultCounted)
        return;
    _resultCounted = true;
    ++tally.games;
    switch (result->ResultType()) {
        case Ingame::Engine::GameResultType::Win:
            ++tally.wins;
            break;
        case Ingame::Engine::GameResultType::Lose:
            ++tally.losses;
            break;
        case Ingame::Engine::GameResultType::Draw:
            ++tally.draws;
            break;
    }
    if (gamesToPlay > 0 && tally.games >= gamesToPlay) {
        SavedMoney(tally.moneyAfter);
        result->OnPressedExit();
    } else {
        result->OnPressedContinue();
    }
}

}  // namespace Zanpo::App
