#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/UserData.h"
#include "records/Money.h"

namespace Runtime {
class GameObject;
class World;
}  // namespace Runtime

namespace Velk {

// Marks a rent fee tag of the map (and the graphics under it): the map's touch logic treats a touch that
// lands only on fee tags as a touch on the map.
class FeeButtonTag : public Runtime::Component {};

}  // namespace Velk

namespace Velk::UI {

// What the economy helpers refresh on the hub's currency bar (the bar's view implements it; tests may
// stand in for it).
class MoneyBarDisplay {
public:
    virtual ~MoneyBarDisplay() = default;
    virtual void UpdateMoney(const Data::Money& newMoney, Runtime::Vector2 particleStartPos, bool isPunch,
                             bool isParticleOn) = 0;
    virtual void UpdateGem(int newGem, bool isPunch) = 0;
};

}  // namespace Velk::UI

namespace Velk::Popup {

// The capsule-opening popup's filling step (the popup "OpenCapsulePopup" implements it): draws openCount
// capsules of the kind, credits them and saves.
class CapsuleOpener {
public:
    virtual ~CapsuleOpener() = default;
    virtual void UpdateData(const Velk::Sdb::CapsuleGachaData& capsuleGachaData, int openCount) = 0;
};

}  // namespace Velk::Popup

// Small helpers that the hub's screen, map, widgets and popups share, and that the card-game scene uses
// for its watch-an-ad coin offer. They read the held save record (GameDataManager2) and the injected wall
// clock; saving is SaveData<UserData>(true), the local text and the cloud copy. Main thread only.
namespace Zanpo::Util::VelkGameUtil {

// The hub settings, taken from the registry the first time a helper needs them and kept for the rest of
// the process (nullptr, and taken again later, while the registry has none).
const Velk::Sdb::VelkSetting* Setting();
// Forgets the kept settings (tests that load other tables).
void ForgetSetting();

// A new amount with the same groups and no sign.
Data::Money CopyMoney(const Data::Money& money);
// The rent of the owned buildings (each index once; indices the table lacks count nothing) times
// max(1, multiple).
Data::Money AddAllBuildingMoney(const std::vector<int>& haveBuildingIndexList, int multiple);
// Collects rent: money added, the next rent time = now + the cooldown, saved; then the bar (if any) shows
// the new money with a punch and without coins.
void EarnMoneyAndResetTime(Data::UserData& userData, const Data::Money& addMoney,
                           Velk::UI::MoneyBarDisplay* moneyBar);
// (prevMoney x (1 + addPercent / 100), that less the magnitude of prevMoney).
std::pair<Data::Money, Data::Money> GetAddedMoneyPercent(const Data::Money& prevMoney, int addPercent);
// Spends gems: false and nothing changes when the player has fewer; otherwise subtracts, shows the count on
// the bar (without a punch), saves and returns true.
bool UseGemsAndSave(int useGem, Velk::UI::MoneyBarDisplay* moneyBar);
// Plays the rewarded video of "FreeCapsule"; only a rewarded end of that placement runs onRewardComplete
// (may be empty) and then opens one capsule of the kind in "OpenCapsulePopup".
void OpenFreeGacha(const Velk::Sdb::CapsuleGachaData& freeCapsuleGachaData,
                   std::function<void()> onRewardComplete);
// True when the money is zero and a free refill is left today. The first call of a new day resets the
// day's count (and saves) whatever the money is.
bool CheckFreeRefillPopup();
// Offers the watch-an-ad coin popup of the grade of the player's money when its video is ready and the
// grade pays something: "CoinEventClaimPopup" (a flat amount, above 9999) or "CoinEventPopup" (a percent),
// queued when addWait, else shown. True when a popup was shown or queued.
bool CheckAndShowCoinEventPopup(bool addWait);
// Takes every "FreeRefillPopup" and "CapsuleEventPopup" out of the popup manager's waiting list.
void RemoveAllRefillAndCoinPopup();
// True when the pointer is over a user-interface element other than a rent fee tag. `result` is emptied
// and filled with every raycast target under the pointer, topmost first.
bool IsOnUIObject(Runtime::World& eventSystem, std::vector<Runtime::GameObject*>& result);
// The world point under a point of the screen overlay (pixels, origin bottom left), through the camera.
template <class Camera>
Runtime::Vector3 GetWorldPosFromOverlayPos(const Camera& cam, Runtime::Vector2 overlayPos) {
    return cam.ScreenToWorldPoint(Runtime::Vector3{overlayPos.x, overlayPos.y, 0.0f});
}
// An HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "grey", ...); all
// components 0 when it does not parse.
Runtime::Color ToColor(const std::string& htmlCode);
// "yyyy.MM.dd".
std::string ToYYYYmmdd(DEZoveDaz::Util::DateTime dateTime);
// "기간: YYYY년 MM월 DD일 까지": the last day of a subscription or an insurance.
std::string EndDateText(DEZoveDaz::Util::DateTime end);
// "yyyy.MM.dd-yyyy.MM.dd".
std::string GetPeriod(DEZoveDaz::Util::DateTime startTime, DEZoveDaz::Util::DateTime endTime);

// Empties the list, then appends count results of addFunc.
template <class T, class AddFunc>
void ClearAndAddWithCount(std::vector<T>& list, int count, AddFunc&& addFunc) {
    list.clear();
    for (int i = 0; i < count; ++i)
        list.push_back(addFunc());
}

}  // namespace Zanpo::Util::VelkGameUtil
