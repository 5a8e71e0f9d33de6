/*
 * Turns the saved money into a list of stake grades, draws them as cells and loads the card table
 * for the one pressed. When the popup shows, the adapter rebuilds its models from the rules table
 * and the save, and the grid fills its cells from them. A press on an open cell goes through the
 * model's callback back to the adapter. The adapter's changing flag then blocks further presses
 * and the closing of the popup. The adapter's PreInit has to run before the first refresh, because
 * it binds the function that fills the cells.
 */
#include "hub/lists/SelectMatchPopup.h"

#include <algorithm>
#include <string>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/lists/ListGrid.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"

namespace Velk::Popup {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

namespace {

Runtime::Color ToColor(const Velk::Sdb::ResourceColor& c) {
    return {c.r, c.g, c.b, c.a};
}

void SetSpriteByName(Runtime::Image* image, const std::string& name) {
    if (image == nullptr) {
        return;
    }
    std::shared_ptr<Runtime::Sprite> sprite = Runtime::Resources::Load<Runtime::Sprite>(name);
    if (!sprite) {
        Log::Error("SelectMatchPopup: no sprite \"" + name + "\"");
    }
    // After a failed load the image is given null, so a reused cell doesn't keep the sprite of its
    // earlier grade.
    image->SetSprite(std::move(sprite));
}

}  // namespace

// ---- which grades are open --------------------------------------------------------------------------

StakeGrades StakeGrades::For(const Data::Money& money, const Zanpo::Sdb::GameSetting& setting) {
    StakeGrades grades;
    const int count = static_cast<int>(setting.zanpoBettingDictionary.size());
    grades.open.assign(static_cast<std::size_t>(count), false);
    // Leaving here for an empty table keeps count - 1 at 0 or more in the code below.
    if (count == 0) {
        return grades;
    }
    // A zero that carries the minus flag gets no warning; the plain zero check below handles it.
    if (money.isMinus && !money.IsZero()) {
        Log::Warning("SelectMatchPopup: the saved money " + money.ToDecimalString() +
                     " is below zero; it counts as none and no grade is open");
        return grades;
    }
    if (money.IsZero()) {
        return grades;
    }
    int position = 0;
    setting.GetBettingInfoByYourMoney(money, position);
    // Above every grade the lookup answers one past the last: the last grade holds that money.
    position = std::min(position, count - 1);
    // Position 5 opens grades 3, 4 and 5, while position 1 opens just 0 and 1 because the start is
    // held at 0. With 9 grades, a lookup answer of 9 has become 8 and opens 6, 7 and 8.
    for (int i = std::max(0, position - 2); i <= position; ++i) {
        grades.open[static_cast<std::size_t>(i)] = true;
    }
    grades.centre = position;
    return grades;
}

// ---- the cell -----------------------------------------------------------------------------------------

void MatchCell::PreInit(std::shared_ptr<const Velk::Sdb::VelkGameResources> resources) {
    _resources = std::move(resources);
    // BindCells tests this flag and prepares a cell once, so the cell keeps the table it was first
    // given.
    _isPrepared = true;
}

// Works for a cell that showed another grade before: the lock, the button and the choice image are
// set for both the open and the closed state, so nothing of theirs is left over from the earlier
// model.
void MatchCell::Init(const MatchCellModel& model) {
    _model = model;
    const bool open = model.isOpen;
    const int index = model.cellIndex;
    // Without the table the sprites and colours are skipped, but the texts, the lock and the press
    // state still follow the model.
    if (_resources) {
        SetSpriteByName(cellBg.Get(),
                        open ? _resources->GetMatchCellBgSprite(index) : _resources->matchCellDisableSprite);
        if (Runtime::Image* line = centerLine.Get()) {
            line->SetColor(
                ToColor(open ? _resources->GetMatchCellLineColor(index) : _resources->disableCellLineColor));
        }
        if (Runtime::Text* t = gradeText.Get()) {
            t->SetColor(ToColor(open ? _resources->GetMatchCellGradeTextColor(index)
                                     : _resources->disableGradeTextColor));
        }
        if (Runtime::Text* t = bettingPriceText.Get()) {
            t->SetColor(ToColor(_resources->GetMatchCellBettingPriceColor(open)));
        }
        SetSpriteByName(choiceImage.Get(), _resources->GetChoiceBgSprite(index));
    }
    if (Runtime::Image* choice = choiceImage.Get()) {
        choice->gameObject().SetActive(open);
    }
    if (model.bettingInfo) {
        if (Runtime::Text* t = gradeText.Get()) {
            t->SetText(model.bettingInfo->gradeName);
        }
        if (Runtime::Text* t = bettingPriceText.Get()) {
            t->SetText(model.bettingInfo->bettingMoney.GetShortenMoney(false, true));
        }
    }
    if (Runtime::Button* b = cellButton.Get()) {
        b->SetInteractable(open);
    }
    if (Runtime::GameObject* lock = lockObject.Get()) {
        lock->SetActive(!open);
    }
}

void MatchCell::OnPressedMatchCell() {
    // The state is tested here as well as on the button, so a direct call can't choose a closed
    // grade either.
    if (_model.isOpen && _model.onPressedAction) {
        _model.onPressedAction(_model.bettingInfo);
    }
}

// ---- the grid -----------------------------------------------------------------------------------------

void MatchCellGridAdapter::PreInit() {
    Data.clear();
    if (Runtime::GameObject* cover = loadingObj.Get()) {
        cover->SetActive(false);
    }
    if (Runtime::RecyclingGridScrollView* g = grid.Get()) {
        // One binding is enough: the bound function reads Data and the resources table each time
        // it fills a cell, so later refreshes are picked up without binding again.
        ListGrid::BindCells<MatchCell>(*g, *this);
    }
}

void MatchCellGridAdapter::RefreshScrollView() {
    Runtime::RecyclingGridScrollView* g = grid.Get();
    // Stopped here because the early return below never reaches the stop inside CentreCell.
    if (g != nullptr) {
        g->StopMovement();
    }
    Data.clear();
    _resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    const auto setting = SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!setting || !user) {
        Log::Error(
            std::string("SelectMatchPopup: ") +
            (!setting ? "the rules table (GameSetting) is not loaded" : "no save record (UserData) is held") +
            "; no stake grade can be chosen");
        // A count of zero matches the emptied Data.
        if (g != nullptr) {
            g->SetItemCount(0);
        }
        return;
    }
    if (!_resources) {
        Log::Error(
            "SelectMatchPopup: the hub resources table (VelkGameResources) is not loaded; the cells "
            "show no frame and no colours");
    }
    const Data::Money money = user->gameMoney ? *user->gameMoney : Data::Money();
    const StakeGrades grades = StakeGrades::For(money, *setting);
    // The callbacks hold this reference instead of a bare pointer and test it on each press, so a
    // press does nothing once the adapter can no longer be reached.
    const Runtime::Ref<MatchCellGridAdapter> self(this);
    int index = 0;
    // StakeGrades::For sized `open` from this same dictionary, so the running index stays within
    // it and also equals the model's place in Data.
    for (const auto& [key, grade] : setting->zanpoBettingDictionary) {
        MatchCellModel m;
        m.cellIndex = index;
        m.bettingInfo = grade;
        m.isOpen = grades.open[static_cast<std::size_t>(index)];
        m.onPressedAction = [self](const std::shared_ptr<Zanpo::Sdb::BettingInfo>& chosen) {
            if (MatchCellGridAdapter* adapter = self.Get()) {
                adapter->ChangeToZanpoScene(chosen);
            }
        };
        Data.push_back(std::move(m));
        ++index;
    }
    // The index now equals the number of grades. With none, the inner max gives an upper bound of
    // 0 instead of -1, which keeps the clamp's range valid.
    _centredIndex = std::clamp(grades.centre, 0, std::max(0, index - 1));
    if (g != nullptr) {
        // Comes after Data is filled, since the refresh inside it draws the visible cells from
        // these models.
        ListGrid::CentreCell(*g, index, _centredIndex, kCellSize, kCellMargin, kCellPadding);
    }
}

void MatchCellGridAdapter::ChangeToZanpoScene(const std::shared_ptr<Zanpo::Sdb::BettingInfo>& grade) {
    if (_isChanging) {
        Log::Info("SelectMatchPopup: the card table is already loading; the press is ignored");
        return;
    }
    if (!grade) {
        Log::Error("SelectMatchPopup: a cell without a grade was pressed");
        return;
    }
    // Tested before the grade is stored and the flag is set, so a refusal leaves the list open to
    // another press.
    if (!world().Scenes().IsRegistered(kZanpoScene)) {
        Log::Error(std::string("SelectMatchPopup: the scene \"") + kZanpoScene +
                   "\" is not registered; the card table cannot open");
        return;
    }
    // Stored before the routine starts, so the grade is in place by the time the new scene
    // activates.
    Zanpo::ZanpoGlobalValue::curBettingInfo = grade;
    _isChanging = true;
    _sceneChange = StartRoutine(ChangeSceneRoutine());
}

Runtime::Routine MatchCellGridAdapter::ChangeSceneRoutine() {
    const Runtime::SceneLoadOperation load = Runtime::SceneManager::LoadSceneAsync(kZanpoScene);
    // Held back straight after the request, so a quick load can't replace the hub before the
    // minimum wait is over.
    load.SetAllowSceneActivation(false);
    _minimumWait = DEZoveDaz::Util::EngineRandom::Range(kMinWaitFrom, kMinWaitTo);
    const double start = Runtime::Time::UnscaledTimeSinceStart();
    if (Runtime::GameObject* cover = loadingObj.Get()) {
        cover->SetActive(true);
    }
    if (Runtime::Animator* animator = loadingAnimator.Get()) {
        animator->Play("In");
    }
    if (onSceneChangeStart) {
        onSceneChangeStart();
    }
    // The wait counts from the press on the clock that a time scale does not stop, so the card table
    // never opens before it is over; activation then happens at the end of that frame.
    while (true) {
        const double elapsed = Runtime::Time::UnscaledTimeSinceStart() - start;
        if (load.IsDone() && elapsed >= _minimumWait) {
            co_return;
        }
        // With a wait of 2.0 seconds, a load ready after 0.8 is let through on the first frame at
        // or past 2.0. A load that needs 3 seconds has had its permission since then and isn't
        // delayed further.
        if (elapsed >= _minimumWait) {
            load.SetAllowSceneActivation(true);
        }
        co_await Runtime::NextFrame();
    }
}

void MatchCellGridAdapter::Update() {
    if (Runtime::RecyclingGridScrollView* g = grid.Get()) {
        ListGrid::StopFlingOnTouch(*g);
    }
}

// ---- the popup ----------------------------------------------------------------------------------------

void SelectMatchPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    if (MatchCellGridAdapter* adapter = matchCellGridAdapter.Get()) {
        adapter->PreInit();
    }
    // The close button starts hidden; ShowWill turns it on and HidePopup turns it off again.
    if (Runtime::GameObject* close = closeObject.Get()) {
        close->SetActive(false);
    }
}

void SelectMatchPopup::ShowWill() {
    PopupBase::ShowWill();
    if (MatchCellGridAdapter* adapter = matchCellGridAdapter.Get()) {
        adapter->RefreshScrollView();
    }
    if (Runtime::Animator* logo = logoAnimator.Get()) {
        logo->Play("In");
    }
    if (Runtime::GameObject* close = closeObject.Get()) {
        close->SetActive(true);
    }
}

Runtime::Routine SelectMatchPopup::ShowPopup(bool isReOpen) {
    co_await PopupBase::ShowPopup(isReOpen);
    // A reopened list is rebuilt once the base routine has ended, so the open grades and the
    // centring follow the money held at that moment.
    if (isReOpen) {
        if (MatchCellGridAdapter* adapter = matchCellGridAdapter.Get()) {
            adapter->RefreshScrollView();
        }
    }
}

Runtime::Routine SelectMatchPopup::HidePopup(bool isTemporaryHide) {
    // Hidden before the base routine runs, so the button can't be pressed again while the popup is
    // going away.
    if (Runtime::GameObject* close = closeObject.Get()) {
        close->SetActive(false);
    }
    co_await PopupBase::HidePopup(isTemporaryHide);
    if (Runtime::Animator* logo = logoAnimator.Get()) {
        // Played after the base routine has finished, so the title isn't reset while the popup is
        // still hiding.
        logo->Play("Reset");
    }
}

// Takes the same path as the close button, so a running scene change blocks the back key too.
void SelectMatchPopup::OnPressedBackKey() {
    OnPressedCloseButton();
}

void SelectMatchPopup::OnPressedCloseButton() {
    // Once a grade is chosen the list stays until the card table replaces the hub.
    const MatchCellGridAdapter* adapter = matchCellGridAdapter.Get();
    if (adapter != nullptr && adapter->IsChangingScene()) {
        return;
    }
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

}  // namespace Velk::Popup
