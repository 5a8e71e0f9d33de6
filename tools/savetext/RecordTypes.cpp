#include "tools/savetext/RecordTypes.h"

namespace SaveTextTool {

// The save records are not built yet; until they are, no type is known.
bool RoundTripRecord(std::string_view, const std::string&, std::string&) { return false; }

}  // namespace SaveTextTool
