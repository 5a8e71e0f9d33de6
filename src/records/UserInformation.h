#pragma once

#include <memory>
#include <string>

#include "records/Money.h"
#include "records/WinLose.h"

namespace Zanpo::Ingame::Client {

// What a seat's panel shows and the settlement changes: one per seat. The seat record of the rules engine
// holds no money, so the match driver keeps the two records beside its seat list, in seat order. For the
// user, userMoney and winLose are the save record's own objects, so every change lands in the save.
class UserInformation {
public:
    std::string userName;
    std::shared_ptr<Data::Money> userMoney = std::make_shared<Data::Money>();
    // Won (positive) or lost (negative) at this table since the seat sat down.
    Data::Money earnMoney;
    std::shared_ptr<Data::WinLose> winLose = std::make_shared<Data::WinLose>();
    int portraitIndex = 0;
};

}  // namespace Zanpo::Ingame::Client
