#pragma once

#include <cstdint>
#include <string>

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::MainGame::ExchangePop {

// The count texts of the exchange popups: plain text in a letter-spaced format.
class ExchangeText {
public:
    // The count followed by " stones".
    static std::string stones(double count);
    // The count followed by " nets".
    static std::string nets(double count);
    // Sets plain text with that letter spacing, centred on its place; nothing for a null field.
    static void set(platform::TextField* field, const std::string& text, double letterSpacing);
};

}  // namespace tovinka::scenes::MainGame::ExchangePop
