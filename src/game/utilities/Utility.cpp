/*
 * Left-pads decimal text, so 7 at width 3 reads "007".
 */
#include "utilities/Utility.h"

namespace tovinka::utilities {

std::string Utility::numberPaddingZero(uint32_t num, uint32_t fig) {
    std::string text = std::to_string(num);
    // Guards the unsigned subtraction against wrapping.
    if (text.size() < fig) text.insert(0, fig - text.size(), '0');
    return text;
}

}  // namespace tovinka::utilities
