#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/WallClock.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RecyclingGridScrollView.h"
#include "foundation/ui/PopupBase.h"
#include "hub/shop/ShopBuilder.h"
#include "playerdata/UserData.h"
#include "records/Money.h"

namespace ShopTest {

// The reward popups as the shop meets them: popups under their names that note every filling step
// ("coin 1000만냥", "gem 10 of pack 0", "item 번개 부스터 획득 boost x2", ...) and close on the back key.
class RewardStandIn : public DEZoveDaz::UI::PopupBase,
                      public Velk::Popup::CoinRewardFiller,
                      public Velk::Popup::GemRewardFiller,
                      public Velk::Popup::ItemRewardFiller {
public:
    std::vector<std::string>* notes = nullptr;
    std::string name;

    void UpdateData(const Data::Money& showMoney, bool addThisTime) override;
    void UpdateData(int gemCount, int gemCellIndex, bool addThisTime) override;
    void UpdateData(const Velk::Popup::RewardItemData& data) override;
    void UpdateData(const Velk::Popup::RewardItemData& data,
                    const Velk::Popup::LightningCellModel& model) override;
    void UpdateData(const Velk::Popup::RewardItemData& data, const Velk::Sdb::EfpInfo& efpInfo) override;
    void UpdateData(const Velk::Popup::RewardItemData& data, int itemIdx) override;
    void OnPressedBackKey() override;
};

// What the shop tells the currency bar: "gem 40 punch", "money 1억 3000만냥 punch coins".
class RecordingBar final : public Velk::UI::MoneyBarDisplay {
public:
    std::vector<std::string> calls;
    void UpdateMoney(const Data::Money& newMoney, Runtime::Vector2 particleStartPos, bool isPunch,
                     bool isParticleOn) override;
    void UpdateGem(int newGem, bool isPunch) override;
};

// The hub as the shop and the carousel meet it, headless on the virtual clock: the save store in memory (a
// fresh record, changed in `user` before the popups show), a wall clock at 2024-06-01 10:00, the shipped hub
// tables, a 1920 x 1080 popup canvas with the shop, the carousel and the three reward stand-ins, the popup
// queue (one popup at a time) and a recording currency bar. Sprites know only their size unless
// `beforeBuild` installs the drawing layer's loaders.
struct ShopScene {
    explicit ShopScene(Runtime::Vector2 screen = {1920, 1080},
                       const std::function<std::shared_ptr<void>(Runtime::World&)>& beforeBuild = {});
    ~ShopScene();

    std::unique_ptr<Runtime::PreferenceStore> store;
    std::unique_ptr<Runtime::ScopedPreferenceStore> scopedStore;
    DEZoveDaz::Util::ManualWallClock clock;
    DEZoveDaz::Util::ScopedWallClock useClock{clock};
    Runtime::Harness h;
    Runtime::World& w;
    std::shared_ptr<void> attachment;
    Runtime::Transform* popupRoot = nullptr;
    Velk::Popup::ShopPopups popups;
    std::shared_ptr<Data::UserData> user;
    RecordingBar bar;
    std::vector<std::string> rewards;  // the stand-ins' notes

    // Opens the shop on a tab and steps until it shows (at most 3 s).
    bool OpenShop(Velk::Popup::ShopSectionType tab);
    // Shows a popup through the queue and steps until it shows and the queue is idle.
    bool ShowAndWait(const std::string& name);
    // The popup in front, after the queue went idle (at most 3 s).
    std::string Front();
    // Closes the popup in front with the back key, then steps until the queue is idle.
    void CloseFront();
    // Taps the centre of the object (twice in one frame with doubleTap); false when it is missing.
    bool doubleTap = false;
    bool TapObject(const Runtime::Component* onObject);
    // Taps the buy button of the cell of a grid whose model has that pack index (scrolled to the end when
    // it is not in view).
    template <class Cell>
    bool TapPack(Runtime::RecyclingGridScrollView& grid, int packIndex);
    template <class Cell>
    bool TapVisiblePack(Runtime::RecyclingGridScrollView& grid, int packIndex);
    Data::UserData Saved() const;
};

Data::Money Man(std::int64_t man);

}  // namespace ShopTest
