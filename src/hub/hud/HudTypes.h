#pragma once

namespace Velk::UI {

// The currency bar's sections.
enum class MoneyType { Gold = 0, Diamond = 1, Lightning = 2 };

// The currency bar's layouts, chosen by the popup in front: the plain hub, the shop (gold and gems), the
// building list (lightning), the stake list (gold).
enum class MoneyBarType { NormalBar = 0, ShopBar = 1, BuildingBar = 2, MatchBar = 3 };

}  // namespace Velk::UI
