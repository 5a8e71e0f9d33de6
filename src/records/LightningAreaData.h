#pragma once

namespace Zanpo::Util {

// The lightning award of a won game, as the result popup shows it.
class LightningAreaData {
public:
    int basicLightningCount = 0;
    int scaledLightningCount = 0;
    int lightningScale = 1;
    int curMatchCount = 0;
    int maxMatchCount = 0;
    bool isBoost = false;
};

}  // namespace Zanpo::Util
