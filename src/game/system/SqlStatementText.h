#pragma once

#include <string>
#include <vector>

#include "system/SaveValue.h"
#include "system/SqlExpression.h"

namespace tovinka::system {

// The statements of the generic insert and update: every column value a "?" with its parameter, an
// SqlExpression written into the text as SQL. Table, column and where texts come from the program.
class SqlStatementText {
public:
    struct Statement {
        std::string sql;
        std::vector<SaveValue> params;
    };

    static Statement insert(const std::string& table, const SqlColumns& values);
    // The where text's "?" take `whereParams`, after the column values.
    static Statement update(const std::string& table, const SqlColumns& values, const std::string& where,
                            const std::vector<SaveValue>& whereParams);
};

}  // namespace tovinka::system
