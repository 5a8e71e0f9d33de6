#pragma once

namespace Zanpo::UI::Popup {

// The record of a finished game that the score rules price.
struct ResultData {
    // The winner is the user's seat.
    bool isWin = false;
    // The winner's score at the end.
    int baseScore = 0;
    // The winner's shakes and bombs.
    int shakingCount = 0;
    // Draws carried into this game; each doubles the result.
    int nagariCount = 0;
    // The winner's goes.
    int goCount = 0;
    bool isMungDda = false;
    bool isPeeBak = false;
    bool isKwangBak = false;
    // The loser called go at least once.
    bool isGoBak = false;
    // Won at the deal by four cards of one month.
    bool isChongTong = false;
    // The winner's mission multiplier; 1 on a chong-tong win.
    int missionMultiply = 1;
};

}  // namespace Zanpo::UI::Popup
