/*
 * Runs a carousel of offers: it filters the resources table down to what the player can still
 * take, builds a header and a page for each, and grants the offer that is pressed. Headers, pages
 * and the filtered list share one position index, which is not the index in the table. Header
 * presses and pager turns meet in OnChangedIndex, while a purchase goes through OnBuyAction to
 * Grant and then Completion, which hides the popup, queues it again and rebuilds the pages.
 * PreInit has to come before ShowWill, which selects among pages already built.
 */
#include "hub/shop/StartEventPopup.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/extensions/MathUtil.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/shop/EffectivePackSection.h"
#include "hub/shop/ShopRewards.h"
#include "hub/shop/ShopViewKit.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"

namespace Velk::Popup {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

namespace {

constexpr const char* kStarterGrantedKey = "StartEventStarterGranted";
constexpr const char* kGoldPlusDailyKey = "StartEventGoldPlusDailyGranted";
constexpr int kStarterGems = 10;
// The two pack numbers only tell the gem popup which cell to show; the gems credited come from the
// count constants.
constexpr int kStarterGemPack = 0;
constexpr int kPromoGems = 120;
constexpr int kPromoGemPack = 3;
constexpr const char* kInsuranceTitle = "잔포벨크 올인 보험!";
// The 30 days in this text are fixed, while the real term comes from insuranceMaxDate in the
// settings table, so the two have to be changed together.
constexpr const char* kInsuranceReward = "올인 보험 30일";

Data::Money StarterMoney() {
    return Data::Money::FromInt64(940'000'000);  // 9억 4000만
}
Data::Money PromoMoney() {
    return Data::Money::FromInt64(50'000'000);  // 5000만
}

void Mark(const char* key) {
    Runtime::Preferences::Store().SetInt(key, 1);
}

// Compares against the same local clock that Grant uses to set the end time. An end time equal to
// now counts as ended.
bool InsuranceRuns(const Data::UserData& user) {
    return user.insuranceData.endInsuranceTime > DEZoveDaz::Util::WallClock::LocalNow();
}

// The presence of an entry is enough; no date in it is looked at.
bool HasMoneySubscription(const Data::UserData& user, int moneyIndex) {
    return std::any_of(
        user.moneySubscribeDataList.begin(), user.moneySubscribeDataList.end(),
        [moneyIndex](const Data::MoneySubscribeData& s) { return s.moneyIndex == moneyIndex; });
}

}  // namespace

// ---- header -------------------------------------------------------------------------------------------

void EventHeader::Init(const Velk::Sdb::StartEventData& data, int headerIndex,
                       std::function<void(int)> onPressedHeader) {
    ShopViewKit::SetText(headerText.Get(), data.headerName);
    if (Runtime::GameObject* tag = newTag.Get()) {
        tag->SetActive(data.isNew);
    }
    // The position in the filtered list, handed back on a press so the carousel knows which page
    // to open.
    _headerIndex = headerIndex;
    _onPressedHeader = std::move(onPressedHeader);
}

void EventHeader::SetSelected(bool isSelected) {
    _isSelected = isSelected;
    ShopViewKit::SetTextColor(headerText.Get(),
                              Zanpo::Util::VelkGameUtil::ToColor(isSelected ? "#63150a" : "#893015"));
    // When the sprite for a state is absent, the background stays as it was and only the text
    // colour shows the selection.
    const std::size_t look = isSelected ? 0 : 1;
    if (Runtime::Image* bg = headerBg.Get();
        bg != nullptr && look < headerSprites.size() && headerSprites[look]) {
        bg->SetSprite(headerSprites[look]);
        bg->SetType(headerSprites[look]->HasBorder() ? Runtime::Image::Type::Sliced
                                                     : Runtime::Image::Type::Simple);
    }
}

void EventHeader::OnPressedHeader() {
    if (_onPressedHeader) {
        _onPressedHeader(_headerIndex);
    }
}

// ---- re-check panel -----------------------------------------------------------------------------------

void ReCheckSection::PreInit(std::function<void()> onOkAction) {
    _okAction = std::move(onOkAction);
    // Without a child named "Popup" the panel still opens, just without the growing animation.
    _popup = transform().Find("Popup");
    if (DEZoveDaz::UI::CanvasRootObject* root = rootObject.Get()) {
        root->PreInit();
    }
    // Starts closed; the root canvas is prepared first because SetEnable works through it.
    SetEnable(false);
}

void ReCheckSection::SetEnable(bool enable) {
    IsEnable = enable;
    if (DEZoveDaz::UI::CanvasRootObject* root = rootObject.Get()) {
        root->SetActiveCanvasGroup(enable, 0.0f);
    } else {
        // With no root canvas set, the whole object is switched instead.
        gameObject().SetActive(enable);
    }
    if (!enable) {
        return;
    }
    if (Runtime::Transform* popup = _popup.Get()) {
        // A tween left from an earlier opening is stopped first, so two of them never fight over
        // the scale. The panel then grows from half to full size in 0.3 seconds, overshooting
        // slightly.
        Runtime::Tweens::Kill(*popup);
        popup->SetLocalScale({0.5f, 0.5f, 1.0f});
        Runtime::Tweens::Scale(*popup, 1.0f, 0.3f).SetEase(Runtime::Ease::OutBack);
    }
}

void ReCheckSection::OnPressedOkButton() {
    if (_okAction) {
        _okAction();
    }
}

void ReCheckSection::OnPressedCancelButton() {
    // Closes only this panel; the carousel behind it stays open on its page.
    SetEnable(false);
}

// ---- the carousel -------------------------------------------------------------------------------------

bool StartEventPopup::WasStarterGranted() {
    return Runtime::Preferences::Store().GetInt(kStarterGrantedKey, 0) == 1;
}

bool StartEventPopup::WasGoldPlusGrantedDaily() {
    return Runtime::Preferences::Store().GetInt(kGoldPlusDailyKey, 0) == 1;
}

// Returns table positions, in table order, of the offers to list. The rules are tied to the
// position in eventDataArr, so reordering the table changes which rule an offer gets. With six
// entries, a guest who has taken nothing gets {0, 2, 3}; once the starter flag is set, that
// becomes {1, 2, 3}.
std::vector<int> StartEventPopup::FilteredEventData(const Velk::Sdb::VelkGameResources& resources) {
    std::vector<int> list;
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!user) {
        Log::Error("StartEventPopup: no save record is held; no offer is listed");
        return list;
    }
    const bool starterGranted = WasStarterGranted();
    const bool goldPlusDaily = WasGoldPlusGrantedDaily();
    for (int i = 0; i < static_cast<int>(resources.eventDataArr.size()); ++i) {
        bool listed = true;
        switch (i) {
            // Entries 0 and 1 exclude each other: the starter flag removes the first and brings in
            // the second.
            case 0:
                listed = !starterGranted;
                break;
            case 1:
                listed = starterGranted;
                break;
            case 2:
                listed = !InsuranceRuns(*user);
                break;
            // Entries 3 and 4 form a chain. Entry 4 appears once pack 0 has been taken, shown by
            // the daily flag or by a subscription, and goes away when pack 1 is subscribed.
            case 3:
                listed = !goldPlusDaily && !HasMoneySubscription(*user, 0);
                break;
            case 4:
                listed = !HasMoneySubscription(*user, 1) && (goldPlusDaily || HasMoneySubscription(*user, 0));
                break;
            case 5:
                listed = Zanpo::ZanpoGlobalValue::IsAndroidOrEditor &&
                         Zanpo::ZanpoGlobalValue::loginType != Zanpo::LoginType::Guest;
                break;
            // Entries past the sixth have no condition and are listed.
            default:
                break;
        }
        if (listed) {
            list.push_back(i);
        }
    }
    return list;
}

void StartEventPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    // The callbacks hold a Ref rather than a bare this, and test it before use, in case they run
    // after the popup is gone.
    const Runtime::Ref<StartEventPopup> self(this);
    if (ReCheckSection* recheck = reCheckSection.Get()) {
        recheck->PreInit([self] {
            if (self.Get() != nullptr) {
                PopupManager2::Instance()->HidePopup(kName, 0.0f);
            }
        });
    }
    UpdateByEventData();
}

// Throws away the headers and pages and builds them again from the current save record and flags.
// It runs at PreInit and after each purchase, so nothing outside should hold on to a header or
// page across a purchase.
void StartEventPopup::UpdateByEventData() {
    Runtime::World& w = world();
    for (const Runtime::Ref<EventHeader>& header : _eventHeaders) {
        if (EventHeader* h = header.Get()) {
            w.Destroy(h->gameObject());
        }
    }
    for (const Runtime::Ref<EventContent>& content : _eventContents) {
        if (EventContent* c = content.Get()) {
            w.Destroy(c->gameObject());
        }
    }
    _eventHeaders.clear();
    _eventContents.clear();
    _eventDataList.clear();
    _insuranceContent = nullptr;
    _resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    if (!_resources) {
        Log::Error(
            "StartEventPopup: the hub resources table (VelkGameResources) is not loaded; no offer is listed");
    } else {
        _eventDataList = FilteredEventData(*_resources);
    }
    const Runtime::Ref<StartEventPopup> self(this);
    for (int k = 0; k < static_cast<int>(_eventDataList.size()); ++k) {
        // k is the page position and _eventDataList[k] the table position: with {0, 2, 3}, page 1
        // shows table entry 2.
        const Velk::Sdb::StartEventData& data =
            _resources->eventDataArr[static_cast<std::size_t>(_eventDataList[k])];
        if (headerTemplate && headerRoot) {
            Runtime::GameObject& object = headerTemplate->Instantiate(headerRoot.Get());
            Runtime::Vector2 pos = DEZoveDaz::Util::MathUtil::GetBoardLocalPos(
                {0, k}, {1, kHeaderRows}, kHeaderMargin, kHeaderCellSize);
            // The board position is used for the row only; the column is pinned to a fixed x.
            pos.x = kHeaderX;
            object.rectTransform()->SetAnchoredPosition(pos);
            if (EventHeader* header = object.GetComponent<EventHeader>()) {
                header->Init(data, k, [self](int index) {
                    if (StartEventPopup* popup = self.Get()) {
                        popup->OnChangedIndex(index);
                    }
                });
                header->SetSelected(false);
                _eventHeaders.emplace_back(header);
            }
        }
        // Without a content root no page is made, and OnChangedIndex then turns down every index.
        if (contentRoot.IsNone()) {
            continue;
        }
        std::shared_ptr<Runtime::Prefab> templ = Runtime::Resources::Load<Runtime::Prefab>(data.content);
        EventContent* content = nullptr;
        if (templ) {
            Runtime::GameObject& object = templ->Instantiate(contentRoot.Get());
            object.rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
            content = object.GetComponent<EventContent>();
        }
        if (content == nullptr) {
            // A page whose template is missing keeps its place, empty, so the other pages keep theirs.
            Log::Error("StartEventPopup: no page template \"" + data.content + "\"; the page shows empty");
            Runtime::GameObject& object = w.CreateUiObject("MissingPage", contentRoot.Get());
            if (Runtime::RectTransform* first = contentRoot->AsRect()) {
                object.rectTransform()->SetSizeDelta({first->GetRect().width, first->GetRect().height});
            }
            content = &object.AddComponent<EventContent>();
        }
        content->Init(
            [self](EventOffer offer, int index) {
                if (StartEventPopup* popup = self.Get()) {
                    popup->OnBuyAction(offer, index);
                }
            },
            k);
        // The insurance page shares the carousel's table panel, which ShowWill hides and the close
        // button closes first.
        if (auto* insurance = dynamic_cast<InsuranceContent*>(content)) {
            _insuranceContent = insurance;
            insurance->_tablePopup = tablePopup;
        }
        _eventContents.emplace_back(content);
    }
    // Set up again after each rebuild, once the new pages are under the content root, with this
    // popup as the listener for page turns.
    if (DEZoveDaz::UI::HorizontalSnapScrollView* p = pager.Get()) {
        p->PreInit(this);
    }
    // The list may have shrunk: index 3 with three offers left becomes 2. For an empty list the
    // inner max keeps the upper bound at 0, since clamp needs a range that is not reversed.
    _curIndex = std::clamp(_curIndex, 0, std::max(0, static_cast<int>(_eventDataList.size()) - 1));
}

int StartEventPopup::GetCurIndexByUserData(int count) {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!user) {
        return 0;
    }
    // With three pages, a stored 2 returns 2 and stores 0 for the next opening. A stored 5 is past
    // the pages, so it returns 0 and also stores 0.
    const int v = user->curShowIndex.val;
    const int next = v + 1;
    user->curShowIndex.val = next >= count ? 0 : next;
    GameDataManager2::SaveData<Data::UserData>(true);
    return v >= 0 && v < count ? v : 0;
}

void StartEventPopup::ShowWill() {
    PopupBase::ShowWill();
    if (ReCheckSection* recheck = reCheckSection.Get()) {
        recheck->SetEnable(false);
    }
    const int count = static_cast<int>(_eventDataList.size());
    // A forced index skips GetCurIndexByUserData, so such an opening does not move the saved
    // rotation on. The flag is cleared below and therefore lasts for one opening.
    const int first = _isForcedIndex ? _curIndex : GetCurIndexByUserData(count);
    if (Runtime::GameObject* table = tablePopup.Get()) {
        table->SetActive(false);
    }
    _isForcedIndex = false;
    if (count > 0) {
        // No page has index -1, so OnChangedIndex sees a change and calls Show on the page even if
        // it was the last one viewed.
        _curIndex = -1;  // the page is applied afresh
        OnChangedIndex(first);
        if (DEZoveDaz::UI::HorizontalSnapScrollView* p = pager.Get()) {
            p->SetPageForIndex(first, false);
        }
    }
}

void StartEventPopup::HideWill() {
    PopupBase::HideWill();
    if (ReCheckSection* recheck = reCheckSection.Get()) {
        recheck->SetEnable(false);
    }
}

// Takes the last position of the list as it stands, so call it after the pages are built and
// before the popup shows.
void StartEventPopup::SetForceLastIndex() {
    _curIndex = std::max(0, static_cast<int>(_eventDataList.size()) - 1);
    _isForcedIndex = true;
}

void StartEventPopup::OnChangedIndex(int newIndex) {
    if (newIndex < 0 || newIndex >= static_cast<int>(_eventContents.size())) {
        return;
    }
    const bool changed = newIndex != _curIndex;
    // Stored before the pager is moved, so that a report of the same index coming back through
    // OnListen is dropped there instead of starting over.
    _curIndex = newIndex;
    for (std::size_t i = 0; i < _eventHeaders.size(); ++i) {
        if (EventHeader* header = _eventHeaders[i].Get()) {
            header->SetSelected(static_cast<int>(i) == newIndex);
        }
    }
    if (changed) {
        if (EventContent* content = _eventContents[static_cast<std::size_t>(newIndex)].Get()) {
            content->Show();
        }
    }
    DEZoveDaz::UI::HorizontalSnapScrollView* p = pager.Get();
    // The pager follows from here only while the popup is shown; for the opening, ShowWill sets
    // the page itself.
    if (p != nullptr && p->CurrentIndex() != newIndex && IsShown) {
        p->SetPageForIndex(newIndex, true);
    }
}

void StartEventPopup::OnListen(int index) {
    if (index != _curIndex) {
        OnChangedIndex(index);
    }
}

// The press is checked before anything is credited, and buyIndex serves only the log line. Grant
// has to run before Completion, because the rebuild there filters by the flags and record that
// Grant has just written.
void StartEventPopup::OnBuyAction(EventOffer offer, int buyIndex) {
    if (!ShopRewards::TakesGrantPress(*this, "the offer on page " + std::to_string(buyIndex))) {
        return;
    }
    if (offer == EventOffer::None) {
        return;
    }
    Grant(offer);
    Completion();
}

// Within the cases that credit here, the order is balance, flag, save, then popup: the reward
// popups only display, so the record is complete before one opens.
void StartEventPopup::Grant(EventOffer offer) {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!user || !user->gameMoney) {
        Log::Error("StartEventPopup: no save record is held; the offer is not granted");
        return;
    }
    using ShopRewards::Place;
    switch (offer) {
        case EventOffer::Starter:
            user->gameMoney->AddMoney(StarterMoney());
            user->diamond.val += kStarterGems;
            Mark(kStarterGrantedKey);
            GameDataManager2::SaveData<Data::UserData>(true);
            ShopRewards::Coin(StarterMoney());
            // Put at the front of the waiting list so the gems come ahead of whatever else is
            // waiting there.
            ShopRewards::Gem(kStarterGems, kStarterGemPack, Place::FirstInWaitingList);
            break;
        case EventOffer::SpecialPromo:
            user->diamond.val += kPromoGems;
            user->gameMoney->AddMoney(PromoMoney());
            // Sets the same flag as the starter offer, so taking this one also removes entry 0 and
            // lists entry 1.
            Mark(kStarterGrantedKey);
            GameDataManager2::SaveData<Data::UserData>(true);
            ShopRewards::Gem(kPromoGems, kPromoGemPack);
            ShopRewards::Coin(PromoMoney(), Place::FirstInWaitingList);
            break;
        case EventOffer::Insurance: {
            // Looked up before the record is touched, so a missing table leaves the insurance
            // unchanged.
            const auto setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
            if (!setting) {
                Log::Error(
                    "StartEventPopup: the hub settings table is not loaded; the insurance is not granted");
                return;
            }
            // Counted from now and written over the old end time, not added to it: a setting of 30
            // ends 30 days from this moment.
            user->insuranceData.endInsuranceTime =
                DEZoveDaz::Util::WallClock::LocalNow().AddDays(setting->insuranceMaxDate);
            GameDataManager2::SaveData<Data::UserData>(true);
            ShopRewards::Item([](ItemRewardFiller& f) {
                f.UpdateData(RewardItemData{kInsuranceTitle, kInsuranceReward}, 0);
            });
            break;
        }
        case EventOffer::GoldPlus: {
            const auto setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
            const bool daily = setting && !setting->efpInfos.empty() &&
                               setting->efpInfos.front().moneyType == Velk::Sdb::MoneyType::DailyMoney;
            // The flag is set only when the pack was really granted and the first pack is of the
            // daily kind. It removes entry 3 from the carousel and can open entry 4. If the
            // settings table is absent, daily is false and no flag is written.
            if (EfpGridAdapter::GrantMoneyPack(0, moneyBar) == EfpGridAdapter::GrantResult::Granted &&
                daily) {
                Mark(kGoldPlusDailyKey);
            }
            break;
        }
        case EventOffer::SuperGoldPlus:
            EfpGridAdapter::GrantMoneyPack(1, moneyBar);
            break;
        case EventOffer::None:
            break;
    }
}

void StartEventPopup::Completion() {
    PopupManager2* manager = PopupManager2::Instance();
    manager->HidePopup(kName, 0.0f);
    // An empty queue also counts as only gifts, so the carousel goes to position 0, ahead of any
    // daily gift. If something else waits, such as a gem reward just put first, it goes to
    // position 1 and comes back after that popup.
    const bool onlyGifts =
        std::all_of(manager->waitingPopupQueue.begin(), manager->waitingPopupQueue.end(),
                    [](const ZIDer::Popup::PopupActionData& a) { return a.popupName == kDailyGiftPopup; });
    manager->InsertWaitingPopupQueue(kName, onlyGifts ? 0 : 1, 0.0f);
    // Rebuilt after hiding, so the offer list is up to date when the queue brings the popup back.
    UpdateByEventData();
}

// Also serves the back key. It undoes one layer at a time: an open table panel is closed first and
// the carousel stays.
void StartEventPopup::OnPressedCloseButton() {
    if (!IsShown) {
        return;
    }
    if (Runtime::GameObject* table = tablePopup.Get(); table != nullptr && table->activeSelf()) {
        table->SetActive(false);
        return;
    }
    ReCheckSection* recheck = reCheckSection.Get();
    // The confirmation appears only while later pages remain: with three offers, pages 0 and 1 ask
    // and page 2 closes at once. An empty list counts as the last page. A second press with the
    // confirmation open closes the carousel, just as its OK does.
    const bool last = _curIndex >= static_cast<int>(_eventDataList.size()) - 1;
    if ((recheck != nullptr && recheck->IsEnable) || last || recheck == nullptr) {
        PopupManager2::Instance()->HidePopup(kName, 0.0f);
        return;
    }
    recheck->SetEnable(true);
}

}  // namespace Velk::Popup
