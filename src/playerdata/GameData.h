#pragma once

#include <optional>

#include "foundation/save/IDataBase.h"
#include "records/GameResultData.h"

namespace Data {

// The second save record, stored under "GameData" (never in the cloud): the simulated result of the
// game being played, or none.
class GameData : public DEZoveDaz::Data::IDataBase {
public:
    std::optional<Zanpo::Ingame::Engine::GameResultData> simulatedResultData;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("simulatedResultData", self.simulatedResultData);
    }
};

}  // namespace Data
