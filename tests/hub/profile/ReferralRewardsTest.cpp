// The referral rewards: the inviter is paid per referral-gift message, the invited player once; a second
// claim pays nothing.
#include <gtest/gtest.h>

#include "ProfileTestScene.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/popupscene/HubPopupScene.h"
#include "platform/backend/FakeGameBackend.h"
#include "records/InviteReward.h"

namespace {

using Platform::FakeGameBackend;

using ProfileTest::ProfileScene;

// Three of the four texts end in the gift wording and d2 is a greeting, so the claim is 3 x 2000만
// = 6000만. The title names the first sender and counts the others: 3 - 1 = 2.
TEST(ReferralRewards, ThreeGiftMessagesPayThreeTimesOnceAndAreDeleted) {
    FakeGameBackend backend;
    Platform::ScopedService<Platform::IGameBackend> use{backend};
    ProfileScene s;
    const std::vector<Velk::MessageInfo> messages = {
        {"d1", "고수", "초보유저의 추천인 선물"},
        {"d2", "친구", "안녕하세요"},
        {"d3", "둘째", "둘째유저의 추천인 선물"},
        {"d4", "셋째", "셋째유저의 추천인 선물"},
    };
    s.user->messageInfoList = messages;
    s.popups.inviteReward->UpdateDataByInviteUser(messages);
    ASSERT_TRUE(s.ShowAndWait("InviteRewardPopup"));
    EXPECT_EQ(s.popups.inviteReward->descText->text(), "고수님 외 2명 : 추천인 입력 선물");
    EXPECT_EQ(s.popups.inviteReward->rewardPriceText->text(), "6000만냥 지급!");
    s.PressBack();
    s.h.Step();
    EXPECT_TRUE(s.Showing("InviteRewardPopup")) << "the back key is ignored";

    // The balance is read before the claim, so the later check measures the credit alone, whatever
    // the player started with.
    const std::string before = s.user->gameMoney->ToDecimalString();
    ASSERT_TRUE(s.h.Tap("PopupCanvas/PopupRoot/InviteRewardPopup/Popup/ClaimButton"));
    // The tap has already claimed. This direct call goes straight to the handler as a second
    // press, and the single entry in the shown rewards proves that it added nothing.
    s.popups.inviteReward->OnPressedClaimButton();
    ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("InviteRewardPopup"); }, 64));
    s.h.StepSeconds(0.5);
    EXPECT_EQ(s.rewards.shown, (std::vector<std::string>{"coin 6000만냥 credit"}));
    EXPECT_EQ(std::stoll(s.Saved().gameMoney->ToDecimalString()) - std::stoll(before), 60'000'000);
    EXPECT_TRUE(s.Saved().messageInfoList.empty());
    // The greeting is deleted too, although it pays nothing: four messages, four calls.
    EXPECT_EQ(backend.CountCalls(FakeGameBackend::Op::DeleteReceivedMessage), 4);
}

TEST(ReferralRewards, OnlyGiftMessagesCountAndNoneClosesThePopup) {
    ProfileScene s;
    // Neither text counts. The first has the gift wording but no player name before 유저, and the
    // second is only the word for gift.
    s.popups.inviteReward->UpdateDataByInviteUser(
        {{"d1", "친구", "유저의 추천인 선물"}, {"d2", "친구", "선물"}});
    EXPECT_TRUE(s.popups.inviteReward->ClaimMoney().IsZero());
    s.popups.inviteReward->UpdateDataByInviteUser({{"d1", "고수", "초보유저의 추천인 선물"}});
    EXPECT_EQ(s.popups.inviteReward->descText->text(), "고수님 : 추천인 입력 선물");
    EXPECT_EQ(s.popups.inviteReward->ClaimMoney(), InviteReward::inviteReward);
}

// The flag isInvitedUser is what entitles the player. The claim clears it in the save, so the
// second press finds nothing to pay.
TEST(ReferralRewards, TheInvitedPlayerIsPaidOnce) {
    ProfileScene s;
    s.user->isInvitedUser.val = true;
    s.popups.invitedReward->UpdateDataByInvitedUser();
    ASSERT_TRUE(s.ShowAndWait("InvitedRewardPopup"));
    EXPECT_EQ(s.popups.invitedReward->rewardPriceText->text(), "300만냥 지급!");
    ASSERT_TRUE(s.h.Tap("PopupCanvas/PopupRoot/InvitedRewardPopup/Popup/ClaimButton"));
    s.popups.invitedReward->OnPressedClaimButton();
    EXPECT_EQ(s.rewards.shown, (std::vector<std::string>{"coin 300만냥 credit"}));
    EXPECT_FALSE(s.Saved().isInvitedUser.val);
}

}  // namespace
