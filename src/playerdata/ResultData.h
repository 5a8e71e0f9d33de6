#pragma once

namespace Zanpo::UI::Popup {

// The record of a finished game that the score rules and the settlement read.
class ResultData {
public:
    bool isWin = false;        // the winner is the user's seat
    int baseScore = 0;         // the winner's score at the end
    int shakingCount = 0;      // the winner's shakes and bombs
    int nagariCount = 0;       // draws carried into this game
    int goCount = 0;           // the winner's goes
    bool isMungDda = false;
    bool isPeeBak = false;
    bool isKwangBak = false;
    bool isGoBak = false;
    bool isChongTong = false;
    int missionMultiply = 1;   // the winner's mission multiplier
};

}  // namespace Zanpo::UI::Popup
