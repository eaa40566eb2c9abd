/*
 * Tests the bound before the element, so short rows and null entries alike give empty text.
 */
#include "data/SaveRow.h"

namespace tovinka::data {

std::string SaveRow::textAt(size_t index) const {
    if (index >= row_.size() || row_[index].isNullOrUnset()) return {};
    return row_[index].toText();
}

}  // namespace tovinka::data
