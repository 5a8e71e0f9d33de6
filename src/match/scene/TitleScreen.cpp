/*
 * Shows the stake grade, the money, the record and the opponent level, and lets the buttons change
 * them. A button that changes something writes the value first and then calls UpdateUserInfo,
 * which fills the labels again. Money and record are also saved at once, while the level lives
 * only in ZanpoGlobalValue.
 */
#include "match/scene/TitleScreen.h"

#include <string>

#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/ScreenManager.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "records/EnumNames.h"
#include "records/ZanpoGlobalValue.h"

namespace Zanpo::UI {

using DEZoveDaz::Data::GameDataManager2;

namespace {

void SetText(const Runtime::Ref<Runtime::Text>& text, const std::string& value) {
    if (Runtime::Text* t = text.Get())
        t->SetText(value);
}

const char* LevelName(Ingame::AIDifficulty level) {
    switch (level) {
        case Ingame::AIDifficulty::Easy:
            return "Easy";
        case Ingame::AIDifficulty::Normal:
            return "Normal";
        case Ingame::AIDifficulty::Hard:
            return "Hard";
    }
    // Reached only by a value outside the three levels, such as one cast from a number.
    return "Unknown";
}

}  // namespace

void TitleScreen::ShowWill() {
    ScreenBase::ShowWill();
    // Cleared at each showing, so a level counts as selected only after a press;
    // curTestAiDifficulty itself keeps its last value.
    ZanpoGlobalValue::isSelectedAiDifficulty = false;
    UpdateUserInfo();
}

void TitleScreen::UpdateUserInfo() {
    const auto userData = GameDataManager2::GetData<Data::UserData>();
    if (!userData || !userData->gameMoney)
        return;
    // Only an empty grade is filled in, so one chosen earlier stays even if the money has changed
    // since.
    if (!ZanpoGlobalValue::curBettingInfo) {
        if (const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Sdb::GameSetting>()) {
            int index = 0;
            ZanpoGlobalValue::curBettingInfo =
                setting->GetBettingInfoByYourMoney(*userData->gameMoney, index);
        }
    }
    if (const auto& grade = ZanpoGlobalValue::curBettingInfo) {
        SetText(bettingNameText, grade->gradeName);
        SetText(bettingText, "점당 " + grade->bettingMoney.GetShortenMoney(true, true));
    }
    SetText(userMoneyText, userData->gameMoney->GetShortenMoney(true, true));
    // Without a record the label is blanked rather than left with its old text.
    SetText(userWinLoseText, userData->winLose ? userData->winLose->ToString() : std::string());
    SetText(aiDifficultyText, std::string("봇 난이도: ") + LevelName(ZanpoGlobalValue::curTestAiDifficulty));
}

void TitleScreen::OnPressedStartButton() {
    const auto userData = GameDataManager2::GetData<Data::UserData>();
    // A user with no money at all is given the button's amount before the match opens; any amount
    // above zero is left alone.
    if (userData && userData->gameMoney && userData->gameMoney->IsZero())
        OnPressedAddMoneyButton();
    DEZoveDaz::UI::ScreenManager::Instance()->ChangeScreen("InGameScreen", -1.0f, 0.0f);
}

void TitleScreen::OnPressedAddMoneyButton() {
    const auto userData = GameDataManager2::GetData<Data::UserData>();
    if (!userData || !userData->gameMoney)
        return;
    userData->gameMoney->AddMoney(Data::Money({1}, {5000}));
    GameDataManager2::SaveData<Data::UserData>(true);
    UpdateUserInfo();
}

void TitleScreen::OnPressedAiDifficulty(Ingame::AIDifficulty difficulty) {
    ZanpoGlobalValue::isSelectedAiDifficulty = true;
    ZanpoGlobalValue::curTestAiDifficulty = difficulty;
    UpdateUserInfo();
}

void TitleScreen::OnPressedResetWinLose() {
    const auto userData = GameDataManager2::GetData<Data::UserData>();
    if (!userData || !userData->winLose)
        return;
    userData->winLose->ResetAll(0, 0);
    GameDataManager2::SaveData<Data::UserData>(true);
    UpdateUserInfo();
}

}  // namespace Zanpo::UI
