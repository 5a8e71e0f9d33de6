// The carousel's invitation page through the real carousel: its texts built from the record, the press
// that hands the invitation to the share sheet, and the page listed only for a signed-in player.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HubPopupTestSupport.h"
#include "ShopTestSupport.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/FastJson.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/staticdata/VelkSetting.h"
#include "platform/share/ShareSheet.h"
#include "records/InviteReward.h"
#include "records/ZanpoGlobalValue.h"
#include "support/TempFolder.h"

namespace {

using ShopTest::ShopScene;
using Velk::Popup::InviteEventContent;
using Velk::Popup::StartEventPopup;

// The login type for the lifetime of the object; set before the carousel is built.
struct Login {
    // The initializer keeps the old value before the body overwrites the shared static. The
    // destructor puts it back on every way out of the test, including the early return of a failed
    // ASSERT. Declared ahead of the scene, it also outlives the scene.
    explicit Login(Zanpo::LoginType type) : previous(Zanpo::ZanpoGlobalValue::loginType) {
        Zanpo::ZanpoGlobalValue::loginType = type;
    }
    ~Login() { Zanpo::ZanpoGlobalValue::loginType = previous; }
    Zanpo::LoginType previous;
};

// Finds the page by its dynamic type rather than by position, because its place depends on which
// pages the login type lists. Gives null when the page is not listed, so callers assert before
// they use it. The pointer belongs to the carousel.
InviteEventContent* InvitePage(const StartEventPopup& c) {
    for (const auto& content : c.Contents()) {
        if (auto* page = dynamic_cast<InviteEventContent*>(content.Get()))
            return page;
    }
    return nullptr;
}

TEST(InvitePage, ItsTextsNameThePlayerTheReferralRewardAndTheDownloadPage) {
    // How the download address reaches the page: from the shipped table, from a table with another
    // address, or from a table without the key, in which case the page must fall back to
    // kDefaultDownloadPageUrl.
    enum class Page { Shipped, Changed, LeftOut };
    struct Case {
        const char* userName;
        Data::Money reward;
        const char* rewardText;
        Page page;
        std::string body;
    } cases[] = {
        {"잔포왕", InviteReward::inviteReward, "2000만냥", Page::Shipped,
         "https://play.google.com/store/apps/details?id=com.dezovedaz.zanpovelk"},
        {"User_004217", Data::Money::FromInt64(150'000'000), "1억5000만냥", Page::Changed,
         "https://example.org/zanpo"},
        {"", InviteReward::inviteReward, "2000만냥", Page::LeftOut,
         std::string(Velk::Sdb::VelkSetting::kDefaultDownloadPageUrl)},
    };
    // Copied before the loop writes to the static. The rows hold their rewards by value as well,
    // so the third still expects 2000만냥 after the second has set 1억5000만냥 (150,000,000 = 1억 + 5000
    // x 1만).
    const Data::Money shipped = InviteReward::inviteReward;
    for (const Case& c : cases) {
        Login login(Zanpo::LoginType::Federation);
        ShopScene s;
        ZanpoTest::TempFolder folder;
        // The scene has already started with its own tables, so the edited copy needs both a new
        // asset root and a second load. Both come before UpdateByEventData, which then works from
        // the changed settings.
        if (c.page != Page::Shipped) {
            HubPopupTest::WriteTableCopy(folder.Path(), [&](const std::string& file, nlohmann::json& j) {
                if (file != "Sdb/Common/VelkSetting.json")
                    return;
                if (c.page == Page::Changed)
                    j["downloadPageUrl"] = c.body;
                else
                    j.erase("downloadPageUrl");
            });
            DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(folder.Path());
            DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"});
        }
        // Name and reward have to be in place before UpdateByEventData, since the texts compared
        // below are built from them.
        s.user->userName.val = c.userName;
        InviteReward::inviteReward = c.reward;
        StartEventPopup& carousel = *s.popups.startEvent;
        carousel.UpdateByEventData();
        InviteEventContent* page = InvitePage(carousel);
        ASSERT_NE(page, nullptr) << c.userName;
        // With the empty name of the third case, "추천인: " is followed directly by the blank line;
        // the label itself stays.
        EXPECT_EQ(page->subject,
                  std::string("뉴 잔포벨크 함께 즐겨요!\n잔포치고 갓물주가 되어봅시다!\n추천인: ") +
                      c.userName + "\n\n추천인을 입력하고 가입하시면 보너스 300만냥이 지급됩니다.");
        EXPECT_EQ(page->topDescText->text(),
                  std::string("<color=#FFFF00>친구 초대</color>하고 <color=#FFFF00>") + c.rewardText +
                      "</color> 받아가세요!");
        EXPECT_EQ(page->body, c.body);
        InviteReward::inviteReward = shipped;
    }
}

TEST(InvitePage, ThePressSharesTheInvitationOnceAndChangesNothing) {
    Login login(Zanpo::LoginType::Federation);
    Platform::RecordingShareSheet shares;
    Platform::ScopedShareSheet useShares(shares);
    ShopScene s;
    s.user->userName.val = "잔포왕";
    StartEventPopup& c = *s.popups.startEvent;
    c.UpdateByEventData();
    // Turns the carousel to its last page before it shows. The ASSERT below confirms that this is
    // the invitation, whose button the tap needs on screen.
    c.SetForceLastIndex();
    ASSERT_TRUE(s.ShowAndWait(StartEventPopup::kName));
    InviteEventContent* page = InvitePage(c);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(c.Contents().at(static_cast<std::size_t>(c.CurIndex())).Get(), page) << "the last page";
    // Two snapshots, the stored text and the live record. Comparing both catches a change that was
    // made in memory but not saved, as well as one that was saved.
    const std::string stored = Runtime::Preferences::Store().GetString("UserData");
    const std::string held = DEZoveDaz::Data::FastJson::Serialize(*s.user);

    ASSERT_TRUE(s.TapObject(page->buyButton.Get()));
    s.h.Step(2);
    // Comparing the whole list also checks the count: a second request from the same press would
    // fail here.
    EXPECT_EQ(shares.shared,
              (std::vector<Platform::ShareRequest>{{"text/plain", page->subject, page->body, "Share Via"}}));
    EXPECT_NE(page->subject.find("추천인: 잔포왕\n"), std::string::npos);
    EXPECT_EQ(Runtime::Preferences::Store().GetString("UserData"), stored);
    EXPECT_EQ(DEZoveDaz::Data::FastJson::Serialize(*s.user), held);
    EXPECT_EQ(s.Front(), StartEventPopup::kName) << "the carousel stays";
    EXPECT_TRUE(ZIDer::Popup::PopupManager2::Instance()->waitingPopupQueue.empty());
}

TEST(InvitePage, TheProgramListsItForASignedInPlayerOnlyAndTheLastPageIsIt) {
    ASSERT_TRUE(Zanpo::ZanpoGlobalValue::IsAndroidOrEditor) << "the desktop build takes the platform path";
    struct Case {
        Zanpo::LoginType login;
        // The expected event numbers in carousel order; 5 appears only for the signed-in player.
        std::vector<int> pages;
    } cases[] = {{Zanpo::LoginType::Federation, {0, 2, 3, 5}}, {Zanpo::LoginType::Guest, {0, 2, 3}}};
    for (const Case& c : cases) {
        Login login(c.login);
        ShopScene s;
        StartEventPopup& carousel = *s.popups.startEvent;
        EXPECT_EQ(carousel.EventDataList(), c.pages);
        // What the hub's invite button does.
        ZIDer::Popup::PopupManager2::Instance()->ShowPopup<StartEventPopup>(0.0f)->SetForceLastIndex();
        ASSERT_EQ(s.Front(), StartEventPopup::kName);
        // CurIndex is a position in the list, not an event number: {0, 2, 3, 5} ends at 3 and {0,
        // 2, 3} at 2.
        EXPECT_EQ(carousel.CurIndex(), static_cast<int>(c.pages.size()) - 1);
        EXPECT_EQ(InvitePage(carousel) != nullptr, c.login != Zanpo::LoginType::Guest);
    }
}

}  // namespace
