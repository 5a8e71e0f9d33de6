#include "app/AutoplayRun.h"

#include <string>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/ui/PopupManager2.h"
#include "foundation/ui/ScreenManager.h"
#include "hub/lists/BuildingListPopup.h"
#include "hub/lists/SelectMatchPopup.h"
#include "hub/popups/FreeRefillPopup.h"
#include "hub/profile/ProfileEditPopup.h"
#include "hub/scene/AskSyncDataPopup.h"
#include "match/flow/TurnManager.h"
#include "match/popups/GameResultPopup.h"
#include "platform/ads/LocalAdMediation.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "splash/SplashPopups.h"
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

bool AutoplayRun::AtTheStartUp() {
    if (world().Scenes().ActiveSceneName() != "SplashScene")
        return false;
    auto* manager = ZIDer::Popup::PopupManager2::Instance();
    DEZoveDaz::UI::PopupBase* top = manager->TopShowingPopup();
    if (top == nullptr || !top->IsShown || manager->IsBusy())
        return true;
    if (auto* login = dynamic_cast<Splash::Popup::SelectLoginPopup*>(top)) {
        login->OnPressedGuestLoginButton();
    } else if (auto* profile = dynamic_cast<Velk::Popup::ProfileEditPopup*>(top)) {
        // A nickname as a player would type it; a second try after a refusal adds the try's number.
        if (!profile->IsCheckingNickname()) {
            ++_nicknameTries;
            const std::string name = "Auto" + std::to_string(_nicknameTries);
            if (Runtime::InputField* input = profile->nicknameInput.Get())
                input->SetText(name);
            profile->OnEditEndNicknameInput(name);
            profile->OnPressedConfirmButton();
        }
    } else if (auto* invite = dynamic_cast<Splash::Popup::InviteUserInputPopup*>(top)) {
        if (!invite->IsChecking())
            invite->OnPressedNoneButton();
    } else if (auto* ask = dynamic_cast<Velk::Popup::AskSyncDataPopup*>(top)) {
        ask->OnPressedNo();
    }
    return true;
}

bool AutoplayRun::AtTheHub() {
    if (world().Scenes().ActiveSceneName() != "VelkScene")
        return false;
    auto* manager = ZIDer::Popup::PopupManager2::Instance();
    const bool done = gamesToPlay > 0 && tally.games >= gamesToPlay;
    if (done) {
        // Back at the hub after the last game: the run is over.
        if (!_quitAsked) {
            _quitAsked = true;
            SavedMoney(tally.moneyAfter);
            Runtime::Application::Quit();
        }
        return true;
    }
    if (!manager->PendingActions().empty())
        return true;
    if (DEZoveDaz::UI::PopupBase* top = manager->TopShowingPopup()) {
        if (!top->IsShown)
            return true;
        if (auto* stakes = dynamic_cast<Velk::Popup::SelectMatchPopup*>(top)) {
            // The highest grade the money opens, as a press on its cell.
            auto* grid = stakes->matchCellGridAdapter.Get();
            if (grid == nullptr || grid->IsChangingScene())
                return true;
            bool pressed = false;
            for (auto it = grid->Data.rbegin(); it != grid->Data.rend() && !pressed; ++it) {
                if (it->isOpen && it->onPressedAction) {
                    it->onPressedAction(it->bettingInfo);
                    pressed = true;
                }
            }
            if (!pressed && !_quitAsked) {
                // No grade is open to this money (and no refill was left): the run cannot go on.
                DEZoveDaz::Util::Log::Error("autoplay: the money opens no stake grade; the run ends after " +
                                            std::to_string(tally.games) + " games");
                _quitAsked = true;
                ranOutOfMoney = true;
                SavedMoney(tally.moneyAfter);
                Runtime::Application::Quit();
            }
        } else if (auto* list = dynamic_cast<Velk::Popup::BuildingListPopup*>(top);
                   list != nullptr && list->IsTutorialPlaying()) {
            // The building tutorial asks for the first building: its cell is pressed.
            for (auto* cell : world().FindObjectsOfType<Velk::Popup::BuildingCell>()) {
                if (cell->Model().cellType == Velk::UI::BuildingCellType::CanBuy && cell->button) {
                    cell->button->onClick.Invoke();
                    break;
                }
            }
        } else if (auto* ask = dynamic_cast<Velk::Popup::AskSyncDataPopup*>(top)) {
            ask->OnPressedNo();
        } else if (auto* refill = dynamic_cast<Velk::Popup::FreeRefillPopup*>(top)) {
            // Out of money: the day's free refill is taken.
            refill->OnPressedClaimButton();
        } else if (top->gameObject().name() != "LoadingPopup") {
            // A gift or an offer of the hub's show: closed as its back key closes it.
            top->OnPressedBackKey();
        }
        return true;
    }
    auto* screens = DEZoveDaz::UI::ScreenManager::Instance();
    if (screens->CurScreenType() != "VelkScreen" || screens->IsTransitioning() ||
        !manager->waitingPopupQueue.empty())
        return true;  // the gifts and offers of the show come first
    // The play button; while the building tutorial holds it off, the building-list button it points at.
    Runtime::Button* play = nullptr;
    Runtime::Button* buildings = nullptr;
    for (Runtime::Button* b : world().FindObjectsOfType<Runtime::Button>()) {
        if (!b->IsInteractable())
            continue;
        if (b->gameObject().name() == "PlayButton")
            play = b;
        else if (b->gameObject().name() == "BuildingListButton")
            buildings = b;
    }
    if (play != nullptr)
        play->onClick.Invoke();
    else if (buildings != nullptr)
        buildings->onClick.Invoke();
    return true;
}

void AutoplayRun::Update() {
    // A full-screen ad of the local overlay: closed as soon as its close button shows.
    static const std::string kAdClose =
        std::string(Platform::LocalAdMediation::kOverlayName) + "/Panel/CloseButton";
    if (Runtime::GameObject* close = world().FindByPath(kAdClose, false);
        close != nullptr && close->activeInHierarchy()) {
        if (Runtime::Button* b = close->GetComponent<Runtime::Button>())
            b->onClick.Invoke();
        return;
    }
    if (!tally.sawMoneyBefore && SavedMoney(tally.moneyBefore))
        tally.sawMoneyBefore = true;
    if (AtTheStartUp() || AtTheHub())
        return;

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
    if (DEZoveDaz::UI::PopupBase* top = manager->TopShowingPopup();
        top != nullptr && top->IsShown && manager->PendingActions().empty()) {
        // The coin offer between two opponents: declined as its back key declines it.
        const std::string& name = top->gameObject().name();
        if (name == "CoinEventPopup" || name == "CoinEventClaimPopup") {
            top->OnPressedBackKey();
            return;
        }
    }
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
