/*
 * Picks the record class from the type name and puts the text through that class's FastJson reader
 * and writer; an unknown name returns false and leaves written as it was.
 */
#include "tools/savetext/RecordTypes.h"

#include "foundation/save/FastJson.h"
#include "playerdata/GameData.h"
#include "playerdata/UserData.h"

namespace SaveTextTool {

using DEZoveDaz::Data::FastJson;

bool RoundTripRecord(std::string_view type, const std::string& text, std::string& written) {
    if (type == "UserData") {
        written = FastJson::Serialize(FastJson::Deserialize<Data::UserData>(text));
        return true;
    }
    if (type == "GameData") {
        written = FastJson::Serialize(FastJson::Deserialize<Data::GameData>(text));
        return true;
    }
    return false;
}

}  // namespace SaveTextTool
