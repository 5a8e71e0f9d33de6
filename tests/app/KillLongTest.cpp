/*
 * Hands the whole check to the shared kill loop.
 */
#include "KillRun.h"

TEST(ProgramKillLong, AfterEachOfTwoHundredKillsTheSaveHoldsTheRecordOfTheLastSave) {
    // The seed fixes the draws, but measured game time scales them.
    AppKill::RunKills(200, 20240619u);
}
