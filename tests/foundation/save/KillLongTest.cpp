/*
 * Runs the kill loop for 3000 rounds with a fixed seed.
 */
#include <gtest/gtest.h>

#include "KillLoop.h"

TEST(SaveStoreKillLong, RecordSurvivesThousandsOfKills) {
    SaveTest::RunKillLoop(3000, 7u);
}
