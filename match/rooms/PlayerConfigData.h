#pragma once

#include <string>

namespace sk {

// Kept by the in-match controller; only the first text (the selected
// character id) is ever written, and nothing reads the record.
struct PlayerConfigData {
    std::string selectedPlayerId;
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    std::string text5;
    std::string text6;
    std::string text7;
    int number = 0;
    std::string text8;
    std::string text9;
};

}  // namespace sk
