/*
 * Calls RunKills with 20 and a constant second argument.
 */
#include "KillRun.h"

TEST(ProgramKill, AfterAKillTheSaveHoldsTheRecordOfTheLastSave) {
    AppKill::RunKills(20, 20240618u);
}
