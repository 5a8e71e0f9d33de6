/*
 * Checks which sprite the card views get for each card of the set, for the card back and bomb
 * card, and for the named view images. Each test first builds a TableScene and then queries
 * CardSpriteManager, directly or through GetHwatooSprite. Lookups that find nothing are expected
 * to return an empty result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "TableTestSupport.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "support/LogCapture.h"
#include "table/CardSpriteManager.h"
#include "table/GameUtil.h"

namespace {

using Zanpo::Ingame::Client::CardSpriteManager;
using Zanpo::Ingame::Engine::AllCardGenerateManager;
using Zanpo::Util::GameUtil::GetHwatooSprite;

// The art's naming rule: card_NN_P, NN the month on two digits (13 for the bonus cards), P the position.
std::string FaceFile(int number, int position) {
    char name[32];
    std::snprintf(name, sizeof name, "Sprites/Cards/card_%02d_%d", number, position);
    return name;
}

TEST(CardSpritesTest, EveryCardOfTheSetHasItsOwnFace) {
    TableTest::TableScene scene;
    AllCardGenerateManager set;
    set.MakeAllCards();
    ASSERT_EQ(set.cards.size(), 50u);
    // Collecting addresses exposes sharing: two cards with the same sprite would leave fewer than
    // 50 entries.
    std::set<const Runtime::Sprite*> faces;
    for (const auto& card : set.cards) {
        SCOPED_TRACE(card.ToString());
        const auto face = GetHwatooSprite(card);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->path(), FaceFile(card.number, card.position));
        faces.insert(face.get());
    }
    EXPECT_EQ(faces.size(), 50u);
    for (const auto& other :
         {CardSpriteManager::GetBackCardSprite(), CardSpriteManager::GetBombCardSprite()}) {
        ASSERT_TRUE(other);
        EXPECT_EQ(faces.count(other.get()), 0u) << other->path();
    }
    EXPECT_NE(CardSpriteManager::GetBackCardSprite(), CardSpriteManager::GetBombCardSprite());
    // Faces are indexed four to a month, so 4 * 10 + 1 = 41 is month 10, position 1. Twelve months
    // give the indexes 0 to 47; the bonus cards are reached through GetJokerSprite instead.
    EXPECT_EQ(CardSpriteManager::GetCardSprite(4 * 10 + 1)->name(), "card_10_1");
    EXPECT_EQ(CardSpriteManager::GetJokerSprite(0)->name(), "card_13_0");
    EXPECT_EQ(CardSpriteManager::GetJokerSprite(1)->name(), "card_13_1");
}

TEST(CardSpritesTest, IndexesOutsideTheSetGiveNoSprite) {
    TableTest::TableScene scene;
    // Created after the scene, so lines logged while the scene is set up are not counted.
    const ZanpoTest::LogCapture log;
    EXPECT_FALSE(CardSpriteManager::GetJokerSprite(2));
    EXPECT_FALSE(CardSpriteManager::GetJokerSprite(-1));
    // 48 is the first index past the last month, the nearest wrong value above the range as -1 is
    // below it.
    EXPECT_FALSE(CardSpriteManager::GetCardSprite(48));
    EXPECT_FALSE(CardSpriteManager::GetCardSprite(-1));
    EXPECT_EQ(log.Count("CardSpriteManager: no card face 48"), 1);
    EXPECT_EQ(log.Count("CardSpriteManager: no card face -1"), 1);
}

TEST(CardSpritesTest, TheViewImagesAreFoundByName) {
    TableTest::TableScene scene;
    for (const char* name : {"hint_normal", "hint_bomb", "hint_shaking", "hint_eatppuk", "hint_goodeunja",
                             "mission_mark", "hit_glow", "card_shadow"}) {
        SCOPED_TRACE(name);
        const auto sprite = CardSpriteManager::GetSpriteByName(name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->path(), std::string("Sprites/sp_ingame/") + name);
    }
    EXPECT_EQ(CardSpriteManager::GetSpriteByName("hint_normal")->Size(), (Runtime::Vector2{36, 36}));
    EXPECT_FALSE(CardSpriteManager::GetSpriteByName("card_00_0"));  // faces are not in the folder
    // The key is the bare name; the full path that path() returns is not accepted.
    EXPECT_FALSE(CardSpriteManager::GetSpriteByName("Sprites/sp_ingame/hint_normal"));
}

}  // namespace
