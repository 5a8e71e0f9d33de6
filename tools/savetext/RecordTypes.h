#pragma once

#include <string>
#include <string_view>

namespace SaveTextTool {

// Reads a record text of the named type and writes it again; false for a type the tool does not know.
// Throws the reader's errors.
bool RoundTripRecord(std::string_view type, const std::string& text, std::string& written);

}  // namespace SaveTextTool
