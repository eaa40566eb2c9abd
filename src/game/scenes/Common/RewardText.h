#pragma once

#include <string>

namespace tovinka::platform {
class DisplayObjectContainer;
class TextField;
}  // namespace tovinka::platform

namespace tovinka::scenes::Common {

// The number texts of the reward popups. Each field is sized to its text around its fixed centre.
class RewardText {
public:
    // The unit colour of money texts in popups.
    static constexpr const char* UNIT_COLOR = "#e6630f";

    // The text field `name` of holder, or null with a log line naming owner.
    static platform::TextField* field(const platform::DisplayObjectContainer* holder, const std::string& name,
                                      const std::string& owner);
    // Plain decimal text.
    static void setNumber(platform::TextField* field, double num);
    // The styled money text of value.
    static void setMoney(platform::TextField* field, double value, double letterSpacing = 0,
                         int decimalFontSize = -3);
};

}  // namespace tovinka::scenes::Common
