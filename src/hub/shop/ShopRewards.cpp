/*
 * Opens a reward popup by name and hands it its data within the same call. Coin, Gem and Item
 * share one path: Open gets the popup, FillerOf casts it to the interface that fills it, and a
 * failed cast is logged and ends the display there. Callers ask TakesGrantPress before they grant
 * anything.
 */
#include "hub/shop/ShopRewards.h"

#include "base/Log.h"
#include "foundation/ui/PopupBase.h"
#include "foundation/ui/PopupManager2.h"

namespace Velk::Popup::ShopRewards {

using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

namespace {

DEZoveDaz::UI::PopupBase* Open(const char* name, Place place) {
    PopupManager2* manager = PopupManager2::Instance();
    if (place == Place::FirstInWaitingList) {
        return manager->InsertWaitingPopupQueue(name, 0, 0.0f);
    }
    manager->ShowPopup(name, 0.0f);
    return manager->Find(name);
}

template <class Filler>
Filler* FillerOf(DEZoveDaz::UI::PopupBase* popup, const char* name, const std::string& what) {
    // A null popup also casts to null, so one test covers both failures and the message tells them
    // apart.
    Filler* filler = dynamic_cast<Filler*>(popup);
    if (filler == nullptr) {
        Log::Error(std::string("Shop: \"") + name + "\" is " +
                   (popup == nullptr ? "not registered" : "no reward popup") + "; " + what +
                   " is credited but not shown");
    }
    return filler;
}

}  // namespace

void Coin(const Data::Money& money, Place place) {
    const std::string what = "the money " + money.GetShortenMoney(true, false);
    if (auto* f = FillerOf<CoinRewardFiller>(Open(kCoinPopup, place), kCoinPopup, what)) {
        f->UpdateData(money, false);
    }
}

void Gem(int gemCount, int gemCellIndex, Place place) {
    const std::string what = std::to_string(gemCount) + " gems";
    if (auto* f = FillerOf<GemRewardFiller>(Open(kGemPopup, place), kGemPopup, what)) {
        f->UpdateData(gemCount, gemCellIndex, false);
    }
}

// ItemRewardFiller has several UpdateData overloads, so the caller picks one inside fill. It runs
// before Item returns, and not at all when the popup cannot be filled.
void Item(const std::function<void(ItemRewardFiller&)>& fill, Place place) {
    if (auto* f = FillerOf<ItemRewardFiller>(Open(kItemPopup, place), kItemPopup, "the item")) {
        fill(*f);
    }
}

bool TakesGrantPress(const DEZoveDaz::UI::PopupBase& popup, const std::string& what) {
    PopupManager2* manager = PopupManager2::Instance();
    const bool inFront = manager->TopShowingPopup() == &popup && popup.IsShown && !manager->IsBusy();
    if (!inFront) {
        Log::Info("Shop: " + what + " is ignored: the popup is not in front or a popup is on its way");
    }
    return inFront;
}

}  // namespace Velk::Popup::ShopRewards
