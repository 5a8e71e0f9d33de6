/*
 * Gathers the hub's helpers for building income, gem spending, free refills, event popups, pointer
 * tests, colours and date texts. Those that need the hub settings go through Setting, which keeps
 * the loaded table until ForgetSetting drops it. Those that change the player's money, gems or
 * refill count work on the held save record and save straight after the change. Popups are opened
 * or queued by name through the popup manager.
 */
#include "hub/economy/VelkGameUtil.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <string_view>

#include "base/Log.h"
#include "base/TextUtil.h"
#include "base/WallClock.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/UiQueries.h"
#include "engine/World.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/HubAds.h"
#include "playerdata/GameSetting.h"

namespace Zanpo::Util::VelkGameUtil {
namespace {

using Data::Money;
using Data::UserData;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using DEZoveDaz::Util::TextUtil::HexDigitValue;
using ZIDer::Popup::PopupManager2;

std::shared_ptr<Velk::Sdb::VelkSetting>& Kept() {
    static std::shared_ptr<Velk::Sdb::VelkSetting> setting;
    return setting;
}

// The same tests as the engine's pointer ray, for every graphic under the point.
bool PassesFilters(const Runtime::GameObject& object, Runtime::Vector2 p) {
    // Climbs from the object to the root, so a filter on a parent can reject the point for
    // everything below it. Filters that are inactive or disabled are passed over.
    for (const Runtime::Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        for (const auto& c : t->gameObject().Components()) {
            if (const auto* f = dynamic_cast<const Runtime::RaycastFilter*>(c.get());
                f != nullptr && c->IsActiveAndEnabled() && !f->IsRaycastLocationValid(p)) {
                return false;
            }
        }
    }
    return true;
}

// Pads with zeros on the left up to width, so 7 with width 2 becomes "07"; longer numbers are not
// cut.
std::string Digits(int v, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, v);
    return buffer;
}

}  // namespace

// Only a successful lookup is kept: while the table is not loaded this returns null and the next
// call looks again. Callers should not hold the pointer across ForgetSetting.
const Velk::Sdb::VelkSetting* Setting() {
    if (!Kept())
        Kept() = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    return Kept().get();
}

void ForgetSetting() {
    Kept().reset();
}

// The copy loses its sign, so a negative amount comes back as its magnitude.
Money CopyMoney(const Money& money) {
    Money copy = money;
    copy.isMinus = false;
    return copy;
}

// Walks the settings' buildings rather than the owned list, so an index listed twice earns once
// and an index outside the table earns nothing. Owning buildings 0 and 2 that earn 100 and 300,
// with multiple 2, gives 400 and then 800. A multiple below 1 counts as 1.
Money AddAllBuildingMoney(const std::vector<int>& haveBuildingIndexList, int multiple) {
    multiple = std::max(1, multiple);
    const Velk::Sdb::VelkSetting* setting = Setting();
    Money sum;
    if (setting == nullptr) {
        Log::Error("AddAllBuildingMoney: the hub settings are not loaded");
        return sum;
    }
    for (std::size_t i = 0; i < setting->buildingInfos.size(); ++i) {
        if (std::find(haveBuildingIndexList.begin(), haveBuildingIndexList.end(), static_cast<int>(i)) !=
            haveBuildingIndexList.end()) {
            sum.AddMoney(setting->buildingInfos[i].buildingEarn);
        }
    }
    Money total;
    for (int i = 0; i < multiple; ++i)
        total.AddMoney(sum);
    return total;
}

// The money and the next earning time are both changed before the single save, so they are stored
// together. Without settings the wait is 0 minutes. The bar is optional and is refreshed last,
// with the new total.
void EarnMoneyAndResetTime(UserData& userData, const Money& addMoney, Velk::UI::MoneyBarDisplay* moneyBar) {
    const Velk::Sdb::VelkSetting* setting = Setting();
    userData.gameMoney->AddMoney(addMoney);
    userData.nextCanEarnMoneyTime =
        WallClock::LocalNow().AddMinutes(setting != nullptr ? setting->earnMoneyCoolTimeMinute : 0);
    GameDataManager2::SaveData<UserData>(true);
    if (moneyBar != nullptr)
        moneyBar->UpdateMoney(*userData.gameMoney, Runtime::Vector2{0.0f, 0.0f}, true, false);
}

// Returns the raised amount first and the increase second. For 1000 and 10 percent the factor is
// 1.1, so the pair is about 1100 and 100.
std::pair<Money, Money> GetAddedMoneyPercent(const Money& prevMoney, int addPercent) {
    const Money raised = prevMoney * (1.0 + addPercent * 0.01);
    Money increase = raised;
    increase.SubMoney(CopyMoney(prevMoney));
    return {raised, increase};
}

// Returns false with nothing changed when there is no record or too few gems. Spending exactly
// what is held is allowed and leaves zero.
bool UseGemsAndSave(int useGem, Velk::UI::MoneyBarDisplay* moneyBar) {
    const auto userData = GameDataManager2::GetData<UserData>();
    if (userData == nullptr || userData->diamond.val < useGem)
        return false;
    userData->diamond.val -= useGem;
    if (moneyBar != nullptr)
        moneyBar->UpdateGem(userData->diamond.val, false);
    GameDataManager2::SaveData<UserData>(true);
    return true;
}

void OpenFreeGacha(const Velk::Sdb::CapsuleGachaData& freeCapsuleGachaData,
                   std::function<void()> onRewardComplete) {
    // The capsule and the action are kept by value: the video ends frames later.
    HubAds::Current().ShowRewardVideo(
        HubRewardPlacement::FreeCapsule,
        [capsule = freeCapsuleGachaData, onRewardComplete = std::move(onRewardComplete)](
            const std::string& placement, bool rewarded) {
            // A video ended without a reward stops here, so neither the completion action nor the
            // capsule popup follows.
            if (placement != HubRewardPlacement::FreeCapsule || !rewarded)
                return;
            if (onRewardComplete)
                onRewardComplete();
            PopupManager2* popups = PopupManager2::Instance();
            popups->ShowPopup("OpenCapsulePopup", 0.0f);
            // The popup can be looked up only after ShowPopup. The cast gives null both when no
            // such popup is found and when it is not a capsule opener, so one branch handles both.
            if (auto* opener = dynamic_cast<Velk::Popup::CapsuleOpener*>(popups->Find("OpenCapsulePopup")))
                opener->UpdateData(capsule, 1);
            else
                Log::Error("OpenFreeGacha: no capsule popup to open the free capsule in");
        });
}

// Tells whether the free refill may be offered: the player must have no money and refills left
// today. It is more than a query, as the first branch resets the day's count and saves, even for a
// player who still has money.
bool CheckFreeRefillPopup() {
    const auto userData = GameDataManager2::GetData<UserData>();
    const Velk::Sdb::VelkSetting* setting = Setting();
    if (userData == nullptr || setting == nullptr)
        return false;
    const bool isZero = userData->gameMoney->IsZero();
    Data::FreeRefillData& refill = userData->freeRefillData;
    // A new calendar day (not only a new day of the year: the same day a year later is a new day too).
    if (refill.lastRefillDateTime.Date() != WallClock::LocalNow().Date()) {
        // The stored refill date is left as it is, so later calls take this branch again until
        // that date is today's.
        refill.curRefillCount = 0;
        GameDataManager2::SaveData<UserData>(true);
        return isZero;
    }
    // With a maximum of 3, counts 0 to 2 still allow a refill and 3 refuses it.
    if (refill.curRefillCount >= setting->freeRefillMaxCount)
        return false;
    return isZero;
}

// Returns true only when a popup was shown or queued. The video is checked first, so without a
// ready one neither the save nor the rules table is read.
bool CheckAndShowCoinEventPopup(bool addWait) {
    if (!HubAds::Current().IsRewardVideoReady(HubRewardPlacement::CoinEvent))
        return false;
    const auto userData = GameDataManager2::GetData<UserData>();
    const auto rules = SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
    if (userData == nullptr || rules == nullptr) {
        Log::Error("CheckAndShowCoinEventPopup: no save record or no rules table");
        return false;
    }
    int gradeIndex = 0;
    const auto grade = rules->GetBettingInfoByYourMoney(*userData->gameMoney, gradeIndex);
    // A grade with a percentage of zero or less offers no coin event.
    if (grade == nullptr || grade->coinEventPercent <= 0) {
        Log::Debug("0%라서 패스!");
        return false;
    }
    // 9999 still opens the ordinary popup; the claim popup starts at 10000.
    const char* popup = grade->coinEventPercent > 9999 ? "CoinEventClaimPopup" : "CoinEventPopup";
    if (addWait)
        PopupManager2::Instance()->AddWaitingPopupQueue(popup, 0.0f);
    else
        PopupManager2::Instance()->ShowPopup(popup, 0.0f);
    return true;
}

// Touches only entries still waiting, not a popup already open, and the remaining entries keep
// their order.
void RemoveAllRefillAndCoinPopup() {
    auto& waiting = PopupManager2::Instance()->waitingPopupQueue;
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [](const ZIDer::Popup::PopupActionData& entry) {
                                     return entry.popupName == "FreeRefillPopup" ||
                                            entry.popupName == "CapsuleEventPopup";
                                 }),
                  waiting.end());
}

// Fills result with every object hit, topmost first, and drops what it held before. The return
// value is narrower: it is true only if some hit lies outside a FeeButtonTag, so it is false for
// no hits and also when every hit belongs to such a button.
bool IsOnUIObject(Runtime::World& eventSystem, std::vector<Runtime::GameObject*>& result) {
    result.clear();
    const Runtime::Vector2 point = eventSystem.Input().PointerPosition();
    const std::vector<Runtime::Graphic*> graphics = Runtime::GraphicsInDrawOrder(eventSystem);
    // Graphics come in draw order, so walking backwards meets the one drawn last, on top, first.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Runtime::Graphic* g = *it;
        const Runtime::RectTransform* rt = g->rectTransform();
        if (!g->raycastTarget() || rt == nullptr || !rt->WorldRect().Contains(point))
            continue;
        if (!Runtime::CanvasGroup::EffectiveBlocksRaycasts(g->gameObject()) ||
            !PassesFilters(g->gameObject(), point))
            continue;
        result.push_back(&g->gameObject());
    }
    return std::any_of(result.begin(), result.end(), [](const Runtime::GameObject* hit) {
        return hit->GetComponentInParent<Velk::FeeButtonTag>() == nullptr;
    });
}

// Accepts a colour name in upper or lower case, or # followed by 3, 4, 6 or 8 hex digits. Anything
// else gives fully transparent black, which is also the value of "clear", so a caller cannot tell
// a bad code from that name.
Runtime::Color ToColor(const std::string& htmlCode) {
    static const std::array<std::pair<std::string_view, unsigned>, 24> kNames = {{
        {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
        {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
        {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
        {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
        {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
        {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF}, {"clear", 0x000000},
    }};
    const Runtime::Color none{0.0f, 0.0f, 0.0f, 0.0f};
    if (htmlCode.empty())
        return none;
    if (htmlCode[0] != '#') {
        const std::string lower = DEZoveDaz::Util::TextUtil::ToLowerAscii(htmlCode);
        for (const auto& [name, rgb] : kNames) {
            if (name == lower) {
                // Splits the packed value into bytes: orange, 0xFFA500, gives 255, 165 and 0, each
                // divided by 255. Every name but "clear" is opaque.
                return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                        static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                        static_cast<float>(rgb & 0xFF) / 255.0f, name == "clear" ? 0.0f : 1.0f};
            }
        }
        return none;
    }
    const std::string_view hex = std::string_view(htmlCode).substr(1);
    // Alpha starts at 255, so the forms without alpha digits come out opaque.
    std::array<int, 4> channel{0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        for (std::size_t i = 0; i < hex.size(); ++i) {
            const int d = HexDigitValue(hex[i]);
            if (d < 0)
                return none;
            // Times 17 doubles the digit: A is 10 and becomes 170, which is AA, and F becomes 255.
            channel[i] = d * 17;
        }
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigitValue(hex[i]);
            const int lo = HexDigitValue(hex[i + 1]);
            if (hi < 0 || lo < 0)
                return none;
            // Two digits make one channel: 80 is 8 x 16 + 0 = 128, and i / 2 turns the text
            // positions 0, 2, 4 and 6 into channels 0 to 3.
            channel[i / 2] = hi * 16 + lo;
        }
    } else {
        return none;
    }
    return {static_cast<float>(channel[0]) / 255.0f, static_cast<float>(channel[1]) / 255.0f,
            static_cast<float>(channel[2]) / 255.0f, static_cast<float>(channel[3]) / 255.0f};
}

std::string ToYYYYmmdd(DateTime dateTime) {
    return Digits(dateTime.Year(), 4) + "." + Digits(dateTime.Month(), 2) + "." + Digits(dateTime.Day(), 2);
}

// Joins both days with a hyphen and drops the time of day. The order of the two is not checked.
std::string GetPeriod(DateTime startTime, DateTime endTime) {
    return ToYYYYmmdd(startTime) + "-" + ToYYYYmmdd(endTime);
}

// The Korean text reads as a period lasting until the given year, month and day, with month and
// day padded to two digits.
std::string EndDateText(DateTime end) {
    return "기간: " + Digits(end.Year(), 4) + "년 " + Digits(end.Month(), 2) + "월 " + Digits(end.Day(), 2) +
           "일 까지";
}

}  // namespace Zanpo::Util::VelkGameUtil
