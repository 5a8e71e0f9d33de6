#pragma once

#include <string>
#include <string_view>

#include "gostop/engine/GameUtil.h"
#include "gostop/engine/ResultData.h"
#include "playerdata/UserData.h"
#include "records/BettingInfo.h"
#include "records/LightningAreaData.h"
#include "records/Money.h"
#include "records/UserInformation.h"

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
// unless the developer screen chose one), the name the caller drew from the card game's resources table
// (ZanpoGameResources::PickAiUserName, drawn before this call) and a bankroll. Draws from the engine's
// random source.
Zanpo::Ingame::Client::UserInformation GenerateNewAI(const Zanpo::Sdb::BettingInfo& bettingInfo,
                                                     const Data::Money& userMoney,
                                                     const Data::UserData& userData, std::string name);
// The user's seat record, built from the held save record: its money and win/lose objects are the save
// record's own, so the seat's results land in the save.
Zanpo::Ingame::Client::UserInformation GetUserInfo();

// "User_" and six digits of a uniform number from 0 to 999998.
std::string GenerateRandomUserNickname();
// The text is made of ASCII letters and digits only, and is not empty.
bool IsEnglishOrNumber(std::string_view str);
// The normalised scroll position that centres cell index. Content that does not scroll (total size equal
// to the screen size) gives 0.
float GetScrollViewNormalizedPos(int index, float cellSize, float cellMargin, float cellPadding,
                                 double totalSize, float screenSize);

}  // namespace Zanpo::Util::GameUtil
