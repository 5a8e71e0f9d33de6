#pragma once

#include "hub/economy/VelkGameUtil.h"

namespace Velk::Popup {

// The content of one shop tab. Its host prepares it once (PreInit, then the currency bar it is to refresh)
// and shows it when the tab opens.
class SectionInterface {
public:
    virtual ~SectionInterface() = default;
    virtual void SetMoneyBar(Velk::UI::MoneyBarDisplay* moneyBar) = 0;
    virtual void PreInit() = 0;
    virtual void Show() = 0;
};

}  // namespace Velk::Popup
