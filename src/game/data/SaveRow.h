#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "system/SaveValue.h"

namespace tovinka::data {

// Reads the elements of a saved record row by position; an element the row lacks reads as false, 0 (or
// the given number) or the empty text, and numbers may come as their decimal text.
class SaveRow {
public:
    explicit SaveRow(const system::SaveList& row) : row_(row) {}

    bool boolAt(size_t index) const { return index < row_.size() && row_[index].toBool(); }
    uint32_t uintAt(size_t index) const { return index < row_.size() ? row_[index].toUint() : 0; }
    int32_t intAt(size_t index, int32_t missing = 0) const {
        return index < row_.size() ? row_[index].toInt() : missing;
    }
    std::string textAt(size_t index) const;

private:
    const system::SaveList& row_;
};

}  // namespace tovinka::data
