#include <gtest/gtest.h>

#include <memory>

#include "TableTestSupport.h"
#include "engine/harness/Harness.h"
#include "foundation/staticdata/SdbManager.h"
#include "support/LogCapture.h"
#include "table/CardSpriteManager.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace {

using Zanpo::Ingame::Client::CardSpriteManager;

// The card sprites are filled once per process; this program holds no other test, so the steps run from an
// empty table.
TEST(CardSpriteFillTest, FillsOnceFromTheRegisteredTableAndLaterCallsChangeNothing) {
    Runtime::HarnessOptions options;
    options.assetRoot = TableTest::AssetRoot();
    Runtime::Harness h(options);
    TableTest::RegisterSvgSizeLoader(h.world().Resources());

    // Before the table is registered nothing is filled, and a later call may still fill.
    DEZoveDaz::NewSdb::SdbManager::ReleaseAllSdb();
    {
        const ZanpoTest::LogCapture log;
        CardSpriteManager::PreInit();
        EXPECT_FALSE(CardSpriteManager::isPreInit);
        EXPECT_FALSE(CardSpriteManager::GetBackCardSprite());
        EXPECT_EQ(
            log.Count("CardSpriteManager: the table ZanpoGameResources is not registered; no card sprites"),
            1);
    }

    TableTest::RegisterZanpoResources();
    CardSpriteManager::PreInit();
    ASSERT_TRUE(CardSpriteManager::isPreInit);
    const auto back = CardSpriteManager::GetBackCardSprite();
    const auto firstFace = CardSpriteManager::GetCardSprite(0);
    const auto hint = CardSpriteManager::GetSpriteByName("hint_normal");
    ASSERT_TRUE(back && firstFace && hint);
    EXPECT_EQ(back->name(), "card_back");
    EXPECT_EQ(CardSpriteManager::GetBombCardSprite()->name(), "card_bomb");
    EXPECT_EQ(firstFace->name(), "card_00_0");

    // A second call, even with other sprite names in the table, changes nothing.
    auto table = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Zanpo::Sdb::ZanpoGameResources>();
    ASSERT_TRUE(table);
    table->cardSprites[0] = table->cardSprites[1];
    table->backSprite = table->bombSprite;
    CardSpriteManager::PreInit();
    EXPECT_EQ(CardSpriteManager::GetBackCardSprite(), back);
    EXPECT_EQ(CardSpriteManager::GetCardSprite(0), firstFace);
    EXPECT_EQ(CardSpriteManager::GetSpriteByName("hint_normal"), hint);
}

}  // namespace
