#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "hub/economy/VelkGameUtil.h"
#include "playerdata/UserData.h"
#include "records/Money.h"

namespace Velk::Popup {

// The currency bar a popup refreshes: any MoneyBarDisplay. A bar that is a component (the hub's
// TopMoneyBar) reads as none once it is destroyed; another is used as given, and its owner keeps it alive.
class MoneyBarRef {
public:
    MoneyBarRef() = default;
    MoneyBarRef(Velk::UI::MoneyBarDisplay* bar);  // NOLINT: implicit, like a pointer
    Velk::UI::MoneyBarDisplay* Get() const;

private:
    Velk::UI::MoneyBarDisplay* bar_ = nullptr;
    Runtime::Ref<Runtime::Component> component_;
    bool isComponent_ = false;
};

}  // namespace Velk::Popup

// What the hub's reward popups share: crediting the held save record, the currency bar, the popup
// queue's view of one popup, sprites by table name, the turning rays and the particle sets.
namespace Velk::Popup::Kit {

// The held save record, or nullptr with an error line naming `who`.
std::shared_ptr<Data::UserData> HeldUser(const char* who);

// Adds the amount to the player's money and saves with the cloud copy. A negative amount or a missing
// record credits nothing (logged) and answers false; zero is credited (nothing changes) and saved.
bool CreditMoney(const Data::Money& amount, const char* who);
// The same for gems; a negative count credits nothing.
bool CreditGems(int gems, const char* who);

// The bar (if any) shows the held money with a punch, with or without coins flying from its centre.
void ShowMoneyOnBar(Velk::UI::MoneyBarDisplay* bar, bool isParticleOn);
// The bar (if any) shows the held gem count with a punch.
void ShowGemsOnBar(Velk::UI::MoneyBarDisplay* bar);

// An amount's short text with the currency word ("3억 2000만냥").
std::string ShortMoney(const Data::Money& money);
// The amount of a whole number of 냥 (any size the int holds; negative counts as zero).
Data::Money MoneyOf(long long value);

// Show entries for the popup that the queue has not run yet: its pending Show actions and its entries in
// the waiting list.
int QueuedShows(const std::string& popupName);
// The popup shows, or a show of it waits in the queue.
bool IsShowingOrQueued(const std::string& popupName);

// The sprite a table names, from the component's world; an empty or unknown name gives nullptr (an
// unknown one is logged).
std::shared_ptr<Runtime::Sprite> LoadSprite(const Runtime::Component& owner, const std::string& name);
// Puts the sprite on the image (switched on, at its native size when told); nullptr switches it off.
void ShowSprite(Runtime::Image* image, std::shared_ptr<Runtime::Sprite> sprite, bool nativeSize);

// The ray stops, stands at 0 degrees, then turns by a full turn every 4 seconds, linear, without end.
void StartRayRotation(Runtime::Transform* ray);
void StopRay(Runtime::Transform* ray);
void PlayAll(const std::vector<Runtime::Ref<Runtime::ParticleSystem>>& systems);
void StopAll(const std::vector<Runtime::Ref<Runtime::ParticleSystem>>& systems);

// A sound effect of the scene's folder.
void PlaySound(const std::string& name);

}  // namespace Velk::Popup::Kit
