#pragma once

#include <functional>
#include <string>

#include "hub/shop/ShopTypes.h"
#include "records/Money.h"

namespace DEZoveDaz::UI {
class PopupBase;
}

// Opening the reward popups by name, filled at once (they read their data when they show). A popup that is
// not registered, or that cannot be filled, is logged; the reward it was to show has been credited already.
namespace Velk::Popup::ShopRewards {

inline constexpr const char* kCoinPopup = "RewardCoinPopup";
inline constexpr const char* kGemPopup = "RewardGemPopup";
inline constexpr const char* kItemPopup = "RewardItemPopup";
inline constexpr const char* kInsuranceDetailPopup = "InsuranceDetailPopup";

// Shown through the queue, or (first) put in front of the waiting list.
enum class Place { Show, FirstInWaitingList };

void Coin(const Data::Money& money, Place place = Place::Show);
void Gem(int gemCount, int gemCellIndex, Place place = Place::Show);
void Item(const std::function<void(ItemRewardFiller&)>& fill, Place place = Place::Show);

// Whether the popup in front takes a press that buys or grants something: it is the top showing popup, its
// show is over, and the queue has nothing to run. A press right after a grant (while its reward popup is on
// its way) is refused with a line, so two presses grant once.
bool TakesGrantPress(const DEZoveDaz::UI::PopupBase& popup, const std::string& what);

}  // namespace Velk::Popup::ShopRewards
