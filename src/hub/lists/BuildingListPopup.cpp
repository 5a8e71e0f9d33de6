/*
 * Runs the building shop: the save's owned indices and the settings table become one cell model
 * per building, and the first building not owned can be bought. Each show of the popup rebuilds
 * the models and centres the grid. A press goes from the cell through its model's action back to
 * the adapter, which checks it against the save before any lightning is spent. A purchase changes
 * the save record, writes it, and then tells the hub through the hooks. PreInit has to run before
 * the first show, since it binds the cells to the grid.
 */
#include "hub/lists/BuildingListPopup.h"

#include <algorithm>
#include <string>

#include "base/DateTime.h"
#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/lists/ListGrid.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/notifications/ILocalNotifications.h"

namespace Velk::Popup {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

namespace {

constexpr const char* kReviewOnceKey = "ReviewOnce";

Runtime::Color ToColor(const Velk::Sdb::ResourceColor& c) {
    return {c.r, c.g, c.b, c.a};
}

void SetAlpha(Runtime::Image* image, float alpha) {
    if (image == nullptr) {
        return;
    }
    Runtime::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

std::shared_ptr<Runtime::Sprite> LoadSprite(const std::string& name) {
    std::shared_ptr<Runtime::Sprite> sprite = Runtime::Resources::Load<Runtime::Sprite>(name);
    if (!sprite) {
        Log::Error("BuildingListPopup: no sprite \"" + name + "\"");
    }
    return sprite;
}

// The store review, asked for once per install (the preference "ReviewOnce").
void RequestStoreReviewOnce() {
    Runtime::PreferenceStore& prefs = Runtime::Preferences::Store();
    if (prefs.GetInt(kReviewOnceKey, 0) == 1) {
        return;
    }
    // The mark is set before the request, so a review that is dismissed or fails is not asked for
    // again.
    prefs.SetInt(kReviewOnceKey, 1);
    Platform::Service<Platform::IStoreReview>::Current().RequestReview();
}

}  // namespace

// ---- owned buildings --------------------------------------------------------------------------------

OwnedBuildings OwnedBuildings::Of(const std::vector<int>& haveBuildingIndexList, int buildingCount) {
    OwnedBuildings o;
    // A negative count would become a huge size in the cast, so it is raised to zero; each saved
    // index then ends up in outsideTable.
    o.owned.assign(static_cast<std::size_t>(std::max(0, buildingCount)), false);
    for (const int index : haveBuildingIndexList) {
        if (index >= 0 && index < buildingCount) {
            // A flag per building counts a repeated index once: saved {0, 0, 2, 7} with 4
            // buildings gives owned {true, false, true, false} and outsideTable {7}, so Count() is
            // 2 and Next() is 1.
            o.owned[static_cast<std::size_t>(index)] = true;
        } else {
            o.outsideTable.push_back(index);
        }
    }
    return o;
}

int OwnedBuildings::Count() const {
    return static_cast<int>(std::count(owned.begin(), owned.end(), true));
}

int OwnedBuildings::Next() const {
    const auto it = std::find(owned.begin(), owned.end(), false);
    return static_cast<int>(it - owned.begin());
}

BuildingCellType OwnedBuildings::CellType(int index) const {
    // With owned {true, false, true, false}, 0 and 2 are Having, 1 is CanBuy and 3 is Locked: a
    // gap in the save is offered before anything after it.
    if (index >= 0 && index < static_cast<int>(owned.size()) && owned[static_cast<std::size_t>(index)]) {
        return BuildingCellType::Having;
    }
    return index == Next() ? BuildingCellType::CanBuy : BuildingCellType::Locked;
}

// ---- the cell -----------------------------------------------------------------------------------------

void BuildingCell::PreInit(std::shared_ptr<const Velk::Sdb::VelkGameResources> resources) {
    _resources = std::move(resources);
    // Set even when the resources are null; Init then leaves out the frame and the text colours
    // and fills in the rest.
    _isPrepared = true;
}

// A recycled cell still carries the look of the building it showed before, so each state is
// written both ways, on and off, instead of being switched on alone.
void BuildingCell::Init(const BuildingCellModel& model) {
    _model = model;
    const BuildingCellType type = model.cellType;
    const bool locked = type == BuildingCellType::Locked;
    const Velk::Sdb::BuildingInfo& info = model.buildingInfo;
    if (Runtime::Button* b = button.Get()) {
        b->SetInteractable(type == BuildingCellType::CanBuy);
    }
    if (_resources) {
        if (Runtime::Image* bg = cellBg.Get()) {
            bg->SetSprite(LoadSprite(_resources->GetBuildingCellBgSprite(type)));
        }
    }
    const std::shared_ptr<Runtime::Sprite> picture = LoadSprite(info.buildingSprite);
    // The dimming image lies over the building with the same sprite, size and scale, so the dark
    // tint follows the building's outline. The native size comes from the sprite, which is why the
    // sprite is set first.
    for (Runtime::Image* image : {buildingImage.Get(), buildingDimmingImage.Get()}) {
        if (image == nullptr) {
            continue;
        }
        image->SetSprite(picture);
        image->SetNativeSize();
        image->transform().SetLocalScale({info.buildingScale, info.buildingScale, 1.0f});
    }
    SetAlpha(buildingImage.Get(), locked ? 0.7f : 1.0f);
    // A locked building is drawn at 0.7 under a half-opaque dark copy; for the other types the
    // copy is still there but fully clear.
    SetAlpha(buildingDimmingImage.Get(), locked ? 0.5f : 0.0f);
    if (Runtime::Image* shadow = buildingShadowImage.Get()) {
        SetAlpha(shadow, locked ? 0.7f : 0.4f);
        Runtime::RectTransform& rt = *shadow->gameObject().rectTransform();
        rt.SetAnchoredPosition({info.shadowLocalPos.x, info.shadowLocalPos.y});
        shadow->transform().SetLocalScale({info.shadowScale.x, info.shadowScale.y, 1.0f});
    }
    if (Runtime::Text* t = buildingNameText.Get()) {
        t->SetText(info.buildingName);
        if (_resources) {
            t->SetColor(ToColor(_resources->GetBuildingNameTextColors(type)));
        }
    }
    if (Runtime::Text* t = earnMoneyText.Get()) {
        t->SetText("임대료 " + info.buildingEarn.GetShortenMoney(true, false));
        if (_resources) {
            t->SetColor(ToColor(_resources->GetBuildingPriceTextColors(type)));
        }
    }
    if (Runtime::Text* t = lightningPriceText.Get()) {
        t->SetText(std::to_string(info.buildingLightningPrice));
    }
    if (Runtime::GameObject* tag = priceTag.Get()) {
        tag->SetActive(type != BuildingCellType::Having);
    }
    for (std::size_t i = 0; i < bottomObjects.size(); ++i) {
        if (Runtime::GameObject* footer = bottomObjects[i].Get()) {
            // A footer shows when its place in the list equals the type's number, so a new order
            // of the enumeration needs the same order in the builder.
            footer->SetActive(static_cast<int>(i) == static_cast<int>(type));
        }
    }
    if (Runtime::GameObject* bubble = newBubbleObj.Get()) {
        bubble->SetActive(type == BuildingCellType::CanBuy);
    }
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void BuildingCell::OnPressedBuildingCell() {
    // A cell that has had no model yet has an empty action, and a press on it does nothing. The
    // price handed on is the one copied into the model at the last refresh.
    if (_model.onPressedAction) {
        _model.onPressedAction(_model.buildingIndex, _model.buildingInfo.buildingLightningPrice);
    }
}

// ---- the grid -----------------------------------------------------------------------------------------

void BuildingListGridAdapter::PreInit() {
    Data.clear();
    _setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    if (Velk::Popup::PopupToast* toast = notEnoughToast.Get()) {
        toast->PreInit();
    }
    if (Runtime::RecyclingGridScrollView* g = grid.Get()) {
        ListGrid::BindCells<BuildingCell>(*g, *this);
    }
}

OwnedBuildings BuildingListGridAdapter::Owned(const Data::UserData& userData) const {
    // Without the settings the count is zero, and each saved index is treated as outside the
    // table.
    const int count = _setting ? static_cast<int>(_setting->buildingInfos.size()) : 0;
    return OwnedBuildings::Of(userData.haveBuildingIndexList, count);
}

// Answers from the save as it is now, not from the models, so it is already right after a
// purchase, before the next refresh. Without a save record the answer is Locked.
BuildingCellType BuildingListGridAdapter::GetBuildingCellType(int index) const {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    return user ? Owned(*user).CellType(index) : BuildingCellType::Locked;
}

void BuildingListGridAdapter::RefreshScrollView() {
    if (Velk::Popup::PopupToast* toast = notEnoughToast.Get()) {
        toast->Hide(0.0f);
    }
    Runtime::RecyclingGridScrollView* g = grid.Get();
    if (g != nullptr) {
        g->StopMovement();
    }
    Data.clear();
    // The tables are fetched again at each refresh, so one that was not loaded at PreInit is
    // picked up here.
    _setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    _resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!_setting || !user) {
        Log::Error(std::string("BuildingListPopup: ") +
                   (!_setting ? "the hub settings table (VelkSetting) is not loaded"
                              : "no save record (UserData) is held") +
                   "; no building can be shown or bought");
        if (g != nullptr) {
            // The models are already cleared, so the grid has to drop to zero cells too, or it
            // would go on showing cells whose models are gone.
            g->SetItemCount(0);
        }
        return;
    }
    if (!_resources) {
        Log::Error(
            "BuildingListPopup: the hub resources table (VelkGameResources) is not loaded; the cells "
            "show no frame and no colours");
    }
    const OwnedBuildings owned = Owned(*user);
    for (const int index : owned.outsideTable) {
        Log::Warning("BuildingListPopup: the saved building index " + std::to_string(index) +
                     " is not in the table; it is left out of the list and kept in the save");
    }
    const Runtime::Ref<BuildingListGridAdapter> self(this);
    for (std::size_t i = 0; i < _setting->buildingInfos.size(); ++i) {
        BuildingCellModel m;
        m.buildingIndex = static_cast<int>(i);
        m.buildingInfo = _setting->buildingInfos[i];
        m.cellType = owned.CellType(static_cast<int>(i));
        // The action holds a reference and tests it, not a bare `this`, so a press that no longer
        // finds the adapter does nothing.
        m.onPressedAction = [self](int index, int price) {
            if (BuildingListGridAdapter* adapter = self.Get()) {
                adapter->OnPressedBuildingCell(index, price);
            }
        };
        Data.push_back(std::move(m));
    }
    const int count = static_cast<int>(Data.size());
    // Next() is the table's size when everything is owned: with 5 buildings that is 5, pulled back
    // to 4. For an empty table the upper bound stays at 0, since clamp needs a low bound that is
    // not above the high one.
    _centredIndex = std::clamp(owned.Next(), 0, std::max(0, count - 1));
    if (g != nullptr) {
        ListGrid::CentreCell(*g, count, _centredIndex, kCellSize, kCellMargin, kCellPadding);
    }
}

void BuildingListGridAdapter::OnPressedBuildingCell(int buildingCellIndex, int lightningPrice) {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!user || !_setting) {
        Log::Error("BuildingListPopup: no save record or no hub settings; the purchase is refused");
        return;
    }
    // The next building is worked out from the save again, because the cell's model dates from the
    // last refresh. A second press on a cell just bought finds that the next index has moved on,
    // and is ignored instead of paying twice.
    const int next = Owned(*user).Next();
    if (buildingCellIndex != next) {
        Log::Warning("BuildingListPopup: building " + std::to_string(buildingCellIndex) +
                     " is not the next to buy (the next is " + std::to_string(next) +
                     "); the press is ignored");
        return;
    }
    // Holding exactly the price is enough: 5 points buy a building that costs 5.
    if (user->lightning.val < lightningPrice) {
        if (Velk::Popup::PopupToast* toast = notEnoughToast.Get()) {
            toast->Show();
        }
        return;
    }
    PurchaseBuilding(*user, lightningPrice, buildingCellIndex);
    PopupManager2::Instance()->HidePopup(BuildingListPopup::kName, 0.0f);
    // The tutorial moves on last, when the purchase is saved and the popup has been told to hide.
    if (hooks.isTutorialPlaying && hooks.isTutorialPlaying() && hooks.nextTutorialStep) {
        hooks.nextTutorialStep();
    }
}

// Makes no check of its own: the caller has to make sure that the points cover the price and that
// the index is the next to buy. The record is complete before it is saved, and the hooks run after
// the save, so the hub reacts to a purchase that has already been handed to the save.
void BuildingListGridAdapter::PurchaseBuilding(Data::UserData& userData, int lightningPrice,
                                               int buildingCellIndex) {
    userData.lightning.val -= lightningPrice;
    userData.haveBuildingIndexList.push_back(buildingCellIndex);
    // Counted after the new index is added, and through OwnedBuildings, so repeated or unknown
    // indices in the save do not shift the steps tied to the first and second building.
    const int owned = Owned(userData).Count();
    if (owned == 2) {
        // Missing settings count as the usual store, so the review is asked for then too.
        if (!_setting || !_setting->isAlternativeStore) {
            RequestStoreReviewOnce();
        }
    } else if (owned == 1) {
        // The rent cooldown starts now: the first rent is not due right after the purchase.
        Zanpo::Util::VelkGameUtil::EarnMoneyAndResetTime(userData, Data::Money(), nullptr);
        // This is just logged: the purchase goes on, and the date is saved as it stands.
        if (userData.nextCanEarnMoneyTime == DateTime::MaxValue()) {
            Log::Warning(
                "BuildingListPopup: the clock reads " + DEZoveDaz::Util::WallClock::LocalNow().ToString() +
                "; the first rent is held at the calendar's end, " + DateTime::MaxValue().ToString());
        }
    }
    Platform::Service<Platform::IAnalytics>::Current().CustomEvent(
        "BuildingProgress", {{"BuildingCount", static_cast<std::int64_t>(owned)}});
    GameDataManager2::SaveData<Data::UserData>(true);
    if (hooks.updateLightning) {
        hooks.updateLightning(userData.lightning.val, true);
    }
    if (hooks.buyBuilding) {
        hooks.buyBuilding(buildingCellIndex);
    }
}

void BuildingListGridAdapter::Update() {
    if (Runtime::RecyclingGridScrollView* g = grid.Get()) {
        ListGrid::StopFlingOnTouch(*g);
    }
}

// ---- the popup ----------------------------------------------------------------------------------------

void BuildingListPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    if (BuildingListGridAdapter* adapter = buildingScrollView.Get()) {
        adapter->PreInit();
    }
}

// With no adapter or an unset hook the answer is no, which keeps the close button and the back key
// working.
bool BuildingListPopup::IsTutorialPlaying() const {
    const BuildingListGridAdapter* adapter = buildingScrollView.Get();
    return adapter != nullptr && adapter->hooks.isTutorialPlaying && adapter->hooks.isTutorialPlaying();
}

void BuildingListPopup::ShowWill() {
    PopupBase::ShowWill();
    if (BuildingListGridAdapter* adapter = buildingScrollView.Get()) {
        // A purchase hides the popup without touching the models, so the list is rebuilt here
        // before it is seen again.
        adapter->RefreshScrollView();
    }
    if (Runtime::Button* close = closeButton.Get()) {
        // Written at each show in both directions, so a button turned off for the tutorial comes
        // back at the first show after it. The back key asks at the press itself.
        close->SetInteractable(!IsTutorialPlaying());
    }
}

void BuildingListPopup::OnPressedBackKey() {
    if (!IsTutorialPlaying()) {
        PopupManager2::Instance()->HidePopup(kName, 0.0f);
    }
}

void BuildingListPopup::OnPressedCloseButton() {
    // The tutorial is not asked about here, because ShowWill has already switched the button off
    // for a show that starts during it.
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

}  // namespace Velk::Popup
