#pragma once

#include <string>

namespace Velk {

// One unread referral message kept in the player's record: the backend's id of the message, the
// sender's nickname and the text.
class MessageInfo {
public:
    std::string inDate;
    std::string senderNickname;
    std::string content;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("inDate", self.inDate);
        v("senderNickname", self.senderNickname);
        v("content", self.content);
    }
};

}  // namespace Velk
