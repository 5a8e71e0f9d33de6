// The save-text reader under a fuzzer: any bytes must give a value or a FastJsonError, never a crash,
// a hang or a sanitizer report; a value that was read must come back the same after one more write
// and read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/FastJson.h"
#include "playerdata/GameData.h"
#include "playerdata/UserData.h"

namespace {

using DEZoveDaz::Data::FastJson;
using DEZoveDaz::Data::FastJsonError;

template <class T>
void Check(std::string_view text) {
    std::string first;
    try {
        first = FastJson::Serialize(FastJson::Deserialize<T>(text));
    } catch (const FastJsonError&) {
        return;
    }
    // What the writer wrote, the reader reads back to the same text.
    const std::string second = FastJson::Serialize(FastJson::Deserialize<T>(first));
    if (second != first)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check<Data::UserData>(text);
    Check<Data::GameData>(text);
    Check<std::string>(text);
    Check<std::vector<int>>(text);
    Check<std::map<int, std::string>>(text);
    return 0;
}
