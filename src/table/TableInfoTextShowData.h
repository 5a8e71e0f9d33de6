#pragma once

#include "engine/Math.h"
#include "foundation/ui/InfoText.h"
#include "gostop/cards/ZanpoCard.h"

namespace Zanpo::Ingame::Client {

// The two marks of the pang-pang mission: a played card that matched (coong) and a flipped card that
// matched right after it (jjak).
enum class CoongType { Coong = 0, Jjak = 1 };

// What the table's banners that show more than a word read when they are shown by key through the
// info-text pool: the Go banner ("Go"), the one-card-short alert ("ALERT_DECK") and the coong/jjak mark
// ("COONGJJAK").
struct GoInfoTextShowData : DEZoveDaz::UI::InfoTextShowData {
    bool isUser = false;
    int goCount = 0;

    GoInfoTextShowData() = default;
    GoInfoTextShowData(int count, bool user, Runtime::Vector2 pos, float delaySeconds = 0.0f)
        : InfoTextShowData(pos, delaySeconds), isUser(user), goCount(count) {}
};

struct AlertDeckInfoTextShowData : DEZoveDaz::UI::InfoTextShowData {
    Engine::CardStatus cardStatus = Engine::CardStatus::NONE;

    AlertDeckInfoTextShowData() = default;
    AlertDeckInfoTextShowData(Engine::CardStatus status, Runtime::Vector2 pos, float delaySeconds = 0.0f)
        : InfoTextShowData(pos, delaySeconds), cardStatus(status) {}
};

struct CoongJjakInfoTextShowData : DEZoveDaz::UI::InfoTextShowData {
    CoongType coongType = CoongType::Coong;

    CoongJjakInfoTextShowData() = default;
    CoongJjakInfoTextShowData(CoongType type, Runtime::Vector2 pos, float delaySeconds = 0.0f)
        : InfoTextShowData(pos, delaySeconds), coongType(type) {}
};

}  // namespace Zanpo::Ingame::Client
