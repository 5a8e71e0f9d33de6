#pragma once

#include <string>
#include <vector>

namespace Velk::Sdb {

class VelkSetting;
class VelkGameResources;

// What the two hub tables must agree on, since they load from different folders and are checked one at
// a time: every gem pack's icon, every boost's badge, every money pack's pictures for its kind, and one
// stake-cell picture per three of the rules table's stake grades. Returns one line per problem (empty
// when the tables fit together); the hub logs them as errors when it starts.
std::vector<std::string> CheckHubTables(const VelkSetting& setting, const VelkGameResources& resources,
                                        int stakeGradeCount);

}  // namespace Velk::Sdb
