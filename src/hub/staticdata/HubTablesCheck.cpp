/*
 * Compares two loaded tables and collects each mismatch as a line of text instead of stopping at
 * the first. A pack or boost of the setting table yields an index into a picture list of the
 * resource table, and one shared lambda tests it against that list's length. The index arithmetic
 * repeats that of the VelkGameResources lookups, so a change to one must be made in the other.
 */
#include "hub/staticdata/HubTablesCheck.h"

#include "hub/staticdata/VelkGameResources.h"
#include "hub/staticdata/VelkSetting.h"

namespace Velk::Sdb {

std::vector<std::string> CheckHubTables(const VelkSetting& setting, const VelkGameResources& resources,
                                        int stakeGradeCount) {
    std::vector<std::string> problems;
    // Indexes arrive as std::size_t, so a negative one has wrapped to a huge number and the single
    // comparison reports it too.
    auto needs = [&](std::size_t index, std::size_t size, const std::string& who, const char* list) {
        if (index >= size) {
            problems.push_back(who + " needs " + list + "[" + std::to_string(index) + "], which holds " +
                               std::to_string(size) + " entries");
        }
    };
    for (std::size_t i = 0; i < setting.gemInfos.size(); ++i) {
        needs(static_cast<std::size_t>(setting.gemInfos[i].gemSpriteIndex), resources.gemSpriteInfo.size(),
              "gemInfos[" + std::to_string(i) + "]", "gemSpriteInfo");
    }
    for (std::size_t i = 0; i < setting.lightningInfos.size(); ++i) {
        // Same offset as GetLightningBoostSprites: multiplier 2 needs entry 0, multiplier 5 entry
        // 3.
        needs(static_cast<std::size_t>(setting.lightningInfos[i].lightningScale - 2),
              resources.lightningBoostSprites.size(), "lightningInfos[" + std::to_string(i) + "]",
              "lightningBoostSprites");
    }
    for (std::size_t i = 0; i < setting.efpInfos.size(); ++i) {
        const EfpInfo& pack = setting.efpInfos[i];
        const auto index = static_cast<std::size_t>(pack.moneySpriteIndex);
        const std::string who = "efpInfos[" + std::to_string(i) + "]";
        switch (pack.moneyType) {
            case MoneyType::Money:
                needs(index, resources.moneyIconSprites.size(), who, "moneyIconSprites");
                break;
            case MoneyType::BonusMoney:
                // One index serves both lists, so the shorter list sets the limit.
                needs(index, resources.moneyIconSprites.size(), who, "moneyIconSprites");
                needs(index, resources.bonusMoneyIconSprites.size(), who, "bonusMoneyIconSprites");
                break;
            case MoneyType::DailyMoney:
                needs(index, resources.dailyMoneySprites.size(), who, "dailyMoneySprites");
                needs(index, resources.dailyGetMoneySprites.size(), who, "dailyGetMoneySprites");
                break;
        }
    }
    // With no grades perThree would be 0 and perThree - 1 would wrap.
    if (stakeGradeCount > 0) {
        // Rounds up: 7 grades give (7 + 2) / 3 = 3, so entry 2 must exist.
        const auto perThree = static_cast<std::size_t>((stakeGradeCount + 2) / 3);
        needs(perThree - 1, resources.matchCellSprite.size(),
              "the " + std::to_string(stakeGradeCount) + " stake grades", "matchCellSprite");
    }
    return problems;
}

}  // namespace Velk::Sdb
