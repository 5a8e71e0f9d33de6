#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/ui/RecyclingGridScrollView.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/shop/ShopTypes.h"
#include "hub/staticdata/VelkGameResources.h"
#include "hub/staticdata/VelkSetting.h"

// What the gem grid and the money grid share.
namespace Velk::Popup::PackGrid {

struct Tables {
    std::shared_ptr<Velk::Sdb::VelkSetting> setting;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> resources;
};

// The hub tables from the registry; without the settings table or a held save it logs
// "<owner>: ...; no <what> can be shown or granted".
Tables Take(const std::string& owner, const std::string& what);

// The grid shows `count` cells from the start, every visible one bound afresh.
void Rebind(Runtime::RecyclingGridScrollView* grid, int count);

// A shop tab whose content is one grid adapter: it hands the adapter the bar, prepares it, and rebuilds it
// at every show.
template <class Adapter>
class GridSection : public Runtime::Component, public SectionInterface {
public:
    void SetMoneyBar(Velk::UI::MoneyBarDisplay* moneyBar) override {
        if (Adapter* adapter = GridAdapter()) {
            adapter->topMoneyBar = moneyBar;
        }
    }
    void PreInit() override {
        if (Adapter* adapter = GridAdapter()) {
            adapter->PreInit();
        }
    }
    void Show() override {
        if (Adapter* adapter = GridAdapter()) {
            adapter->RefreshScrollView();
        }
    }

protected:
    virtual Adapter* GridAdapter() const = 0;
};

}  // namespace Velk::Popup::PackGrid
