#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "gostop/engine/GameUtil.h"
#include "gostop/engine/ResultData.h"
#include "playerdata/BettingInfo.h"
#include "playerdata/LightningAreaData.h"
#include "playerdata/Money.h"
#include "playerdata/UserData.h"
#include "playerdata/UserInformation.h"

// The money rules of a finished game, joining the card game's static helpers. They read and change the
// held UserData (the save store's) and the injected wall clock. Main thread only.
namespace Zanpo::Util::GameUtil {

// What a result is worth: stake x final score, at most 35억.
Data::Money GetTotalMoney(const Zanpo::UI::Popup::ResultData& result, int& totalScore, int& totalMultiply,
                          const Zanpo::Sdb::BettingInfo& bettingInfo);
// The first-turn ppuk or ddadak bonus: the stake x 7.
Data::Money GetFirstPpukMoney(const Data::Money& bettingMoney);
// The amount that changes hands (never more than either side owns), booked in the daily loss
// ledger; saves UserData with its cloud copy.
Data::Money GetMatchMoneyAndAddBanMoneyIfUserLose(bool isUserLose, const Data::Money& winnerMoney,
                                                  const Data::Money& loserMoney,
                                                  const Data::Money& totalMoney);
// The part of a loss that the ledger books under the limit.
Data::Money ClampMoneyMaxUserLimit(const Data::Money& retMoney, const Data::Money& loseMaxMoney);
// Credits the lightning award of a won game (the caller saves).
LightningAreaData AddAndGetLightningCountWithScale(int baseLightningCount);

// A new computer opponent for a stake grade: its level (kept in ZanpoGlobalValue::curTestAiDifficulty
// unless the developer screen chose one), a name from the card game's resources table and a bankroll.
// Draws from the engine's random source.
Zanpo::Ingame::Client::UserInformation GenerateNewAI(const Zanpo::Sdb::BettingInfo& bettingInfo,
                                                     const Data::Money& userMoney,
                                                     const Data::UserData& userData);
// The user's seat record, built from the held save record: its money and win/lose objects are the save
// record's own, so the seat's results land in the save.
Zanpo::Ingame::Client::UserInformation GetUserInfo();

// A deep copy of a game object: the card game's state (engine, seats, brains) is made of values, so a
// copy shares nothing with its source. Types that point at another object (a seat record at its engine's
// agent, a brain at its engine and seats) keep pointing there; whoever copies them points them at the
// copies (ZanpoEngine::RebindPlayers, AIBase::SetEngineAndPlayer).
template <class T>
requires std::copy_constructible<T> &&(!std::is_pointer_v<T>)T DeepClone(const T& obj) {
    return T(obj);
}

// "User_" and six digits of a uniform number from 0 to 999998.
std::string GenerateRandomUserNickname();
// The text is made of ASCII letters and digits only, and is not empty.
bool IsEnglishOrNumber(std::string_view str);
// The normalised scroll position that centres cell index. Content that does not scroll (total size equal
// to the screen size) gives 0.
float GetScrollViewNormalizedPos(int index, float cellSize, float cellMargin, float cellPadding,
                                 double totalSize, float screenSize);

}  // namespace Zanpo::Util::GameUtil
