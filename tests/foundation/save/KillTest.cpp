/*
 * Runs 200 kill rounds, with a fixed seed for repeatable delays.
 */
#include <gtest/gtest.h>

#include "KillLoop.h"

TEST(SaveStoreKill, RecordSurvivesKillsAtRandomMoments) {
    SaveTest::RunKillLoop(200, 20240601u);
}
