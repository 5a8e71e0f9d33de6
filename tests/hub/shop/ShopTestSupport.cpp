#include "ShopTestSupport.h"

#include "HubPopupTestSupport.h"

#include <algorithm>

#include "TableTestSupport.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupLayout.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/shop/EffectivePackSection.h"
#include "hub/shop/GemSection.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"

namespace ShopTest {

using DEZoveDaz::Data::GameDataManager2;
using ZIDer::Popup::PopupManager2;

// The " credit" suffix appears only when the popup is asked to add the amount itself. The shop
// tests expect notes without it, so a shop that passed true would fail them.
void RewardStandIn::UpdateData(const Data::Money& showMoney, bool addThisTime) {
    notes->push_back("coin " + showMoney.GetShortenMoney(true, false) + (addThisTime ? " credit" : ""));
}
void RewardStandIn::UpdateData(int gemCount, int gemCellIndex, bool addThisTime) {
    notes->push_back("gem " + std::to_string(gemCount) + " of pack " + std::to_string(gemCellIndex) +
                     (addThisTime ? " credit" : ""));
}
void RewardStandIn::UpdateData(const Velk::Popup::RewardItemData& data) {
    notes->push_back("item " + data.titleText + " / " + data.rewardText);
}
void RewardStandIn::UpdateData(const Velk::Popup::RewardItemData& data,
                               const Velk::Popup::LightningCellModel& model) {
    notes->push_back("item " + data.titleText + " boost x" + std::to_string(model.info.lightningScale));
}
void RewardStandIn::UpdateData(const Velk::Popup::RewardItemData& data, const Velk::Sdb::EfpInfo& efpInfo) {
    notes->push_back("item " + data.titleText + " pack " + efpInfo.showMoneyAmount);
}
void RewardStandIn::UpdateData(const Velk::Popup::RewardItemData& data, int itemIdx) {
    notes->push_back("item " + data.titleText + " / " + data.rewardText + " icon " + std::to_string(itemIdx));
}
// Hides by name, so the name must be the one the popup was built under; the scene sets both from
// the same string.
void RewardStandIn::OnPressedBackKey() {
    PopupManager2::Instance()->HidePopup(name, 0.0f);
}

void RecordingBar::UpdateMoney(const Data::Money& newMoney, Runtime::Vector2, bool isPunch,
                               bool isParticleOn) {
    calls.push_back("money " + newMoney.GetShortenMoney(true, false) + (isPunch ? " punch" : "") +
                    (isParticleOn ? " coins" : ""));
}
void RecordingBar::UpdateGem(int newGem, bool isPunch) {
    calls.push_back("gem " + std::to_string(newGem) + (isPunch ? " punch" : ""));
}

// Members are built in the header's order: the store and clock are installed before the harness
// starts, so whatever is built in the world already uses them.
ShopScene::ShopScene(Runtime::Vector2 screen,
                     const std::function<std::shared_ptr<void>(Runtime::World&)>& beforeBuild)
    : store(Runtime::PreferenceStore::OpenInMemory()),
      scopedStore(std::make_unique<Runtime::ScopedPreferenceStore>(*store)),
      clock(DEZoveDaz::Util::DateTime(2024, 6, 1, 10, 0, 0)),
      h([&] {
          Runtime::HarnessOptions o;
          o.screenSize = screen;
          o.assetRoot = TableTest::AssetRoot();
          return o;
      }()),
      w(h.world()) {
    HubPopupTest::StartSaveAndTables();
    // Shared with the save manager, so a test's change to user is what the shop sees, with no
    // reload.
    user = GameDataManager2::GetData<Data::UserData>();
    // Loaders are registered before any popup is built, so they are there for the sprites that
    // building asks for.
    if (beforeBuild) {
        attachment = beforeBuild(w);
    } else {
        TableTest::RegisterSvgSizeLoader(w.Resources());
    }
    popupRoot = &HubPopupTest::BuildPopupCanvas(w, [this](Runtime::Transform& root) {
        popups = Velk::Popup::BuildShopPopups(w, root);
        for (const char* name : {"RewardCoinPopup", "RewardGemPopup", "RewardItemPopup"}) {
            DEZoveDaz::UI::PopupLayoutOptions o;
            o.panelSize = {600, 400};
            auto& standIn = DEZoveDaz::UI::BuildPopup<RewardStandIn>(w, root, o, name);
            standIn.notes = &rewards;
            standIn.name = name;
        }
    });
    popups.shop->moneyBar = &bar;
    popups.startEvent->moneyBar = &bar;
    // Started once the popups exist under the root; the step then runs a first frame before the
    // test touches anything.
    HubPopupTest::StartPopupQueue(*popupRoot);
    h.Step();
}

ShopScene::~ShopScene() {
    // Released by hand while the world still exists; left to member order, it would still be held
    // while the save and tables are shut down.
    attachment.reset();
    HubPopupTest::EndSaveAndTables();
}

bool ShopScene::OpenShop(Velk::Popup::ShopSectionType tab) {
    if (Velk::Popup::ShopPopup::ShowOn(tab) == nullptr) {
        return false;
    }
    // Shown alone is not enough: while the queue is busy, the shop ignores presses. 192 steps are
    // the 3 s limit named in the header.
    return h.StepUntil([&] { return popups.shop->IsShown && !PopupManager2::Instance()->IsBusy(); }, 192);
}

bool ShopScene::ShowAndWait(const std::string& name) {
    PopupManager2::Instance()->ShowPopup(name, 0.0f);
    return h.StepUntil(
        [&] {
            DEZoveDaz::UI::PopupBase* p = PopupManager2::Instance()->Find(name);
            // A name that Find does not know gives null, so the wait runs to its limit and returns
            // false.
            return p != nullptr && p->IsShown && !PopupManager2::Instance()->IsBusy();
        },
        192);
}

// The wait ends when the queue is idle and the top popup is fully shown, or when nothing shows and
// nothing waits. Its result is not checked, so after the limit the name is whatever is on top
// then, or empty for none.
std::string ShopScene::Front() {
    h.StepUntil(
        [] {
            PopupManager2* m = PopupManager2::Instance();
            DEZoveDaz::UI::PopupBase* top = m->TopShowingPopup();
            return !m->IsBusy() && (top != nullptr ? top->IsShown : m->waitingPopupQueue.empty());
        },
        192);
    DEZoveDaz::UI::PopupBase* top = PopupManager2::Instance()->TopShowingPopup();
    return top != nullptr ? top->gameObject().name() : "";
}

void ShopScene::CloseFront() {
    if (DEZoveDaz::UI::PopupBase* top = PopupManager2::Instance()->TopShowingPopup()) {
        top->OnPressedBackKey();
    }
    Front();
}

bool ShopScene::TapObject(const Runtime::Component* onObject) {
    if (onObject == nullptr) {
        return false;
    }
    // The tap is sent to a screen position, not to the button itself. True therefore means that it
    // was sent, not that anything reacted.
    const Runtime::Vector2 p = onObject->gameObject().rectTransform()->WorldRect().Center();
    if (doubleTap) {
        // The extra press is queued before TapAt adds its own, so both arrive before the shop has
        // had a frame to show its reward popup.
        w.Input().Queue({Runtime::InputEvent::Kind::PointerDown, Runtime::KeyCode::None, p});
        w.Input().Queue({Runtime::InputEvent::Kind::PointerUp, Runtime::KeyCode::None, p});
    }
    h.TapAt(p);
    return true;
}

template <class Cell>
bool ShopScene::TapPack(Runtime::RecyclingGridScrollView& grid, int packIndex) {
    // Only cells in view exist in a recycling grid. It looks where the grid stands, then at the
    // far end, with a step between so that the cells are refilled. A pack visible in neither place
    // gives false, and the grid stays scrolled.
    if (TapVisiblePack<Cell>(grid, packIndex)) {
        return true;
    }
    grid.ScrollToNormalized(1.0f);
    h.Step();
    return TapVisiblePack<Cell>(grid, packIndex);
}

template <class Cell>
bool ShopScene::TapVisiblePack(Runtime::RecyclingGridScrollView& grid, int packIndex) {
    for (const auto& cell : grid.VisibleCells()) {
        if (cell.object.Get() == nullptr) {
            continue;
        }
        const Cell* view = cell.object->GetComponent<Cell>();
        if (view == nullptr) {
            continue;
        }
        // The two models name their number differently, so the field is chosen at compile time.
        // The match is on pack number, not grid position, which shifts when a subscribed pack
        // leaves the list.
        const int index = [&] {
            if constexpr (std::is_same_v<Cell, Velk::Popup::GemCell>) {
                return view->Model().gemIndex;
            } else {
                return view->Model().efpIndex;
            }
        }();
        if (index == packIndex) {
            return TapObject(view->buyButton.Get());
        }
    }
    return false;
}

// The template body lives in this source file, so each cell type used by a test needs a line here,
// or the test will not link.
template bool ShopScene::TapPack<Velk::Popup::GemCell>(Runtime::RecyclingGridScrollView&, int);
template bool ShopScene::TapPack<Velk::Popup::EfpCell>(Runtime::RecyclingGridScrollView&, int);

// Parses the stored text anew on each call, so it shows the last save and not later changes to
// user.
Data::UserData ShopScene::Saved() const {
    return DEZoveDaz::Data::FastJson::Deserialize<Data::UserData>(
        Runtime::Preferences::Store().GetString("UserData"));
}

// One 만 is 10,000, so Man(30) is 300,000. The 64-bit parameter leaves room for large sums:
// Man(30030) is 300,300,000.
Data::Money Man(std::int64_t man) {
    return Data::Money::FromInt64(man * 10'000);
}

}  // namespace ShopTest
