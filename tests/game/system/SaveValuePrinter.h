#pragma once

#include <ostream>

#include "system/SaveValue.h"

namespace tovinka::system {

// Shows save values in test failures as kind and text.
inline void PrintTo(const SaveValue& value, std::ostream* os) {
    *os << "SaveValue#" << value.storage().index() << "(" << value.toText() << ")";
}

}  // namespace tovinka::system
