#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "system/SaveValue.h"

namespace tovinka::system {

// A raw SQL expression written into a generated statement (such as "datetime('now', 'localtime')").
// Only the program's own code makes one; data values are always bound as parameters.
struct SqlExpression {
    std::string text;
};

// A column value of the generic statement operations: a bound value or a raw expression.
using SqlArgument = std::variant<SaveValue, SqlExpression>;
// Column names with their values, in statement order.
using SqlColumns = std::vector<std::pair<std::string, SqlArgument>>;

}  // namespace tovinka::system
