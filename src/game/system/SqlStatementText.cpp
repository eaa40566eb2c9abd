/*
 * Builds INSERT and UPDATE texts together with the parameters for their "?" slots. Both methods
 * walk the columns once, so text and parameters grow in the same order, which positional binding
 * depends on. An expression goes into the text and adds no parameter, so it must not contain a "?"
 * of its own.
 */
#include "system/SqlStatementText.h"

namespace tovinka::system {

SqlStatementText::Statement SqlStatementText::insert(const std::string& table, const SqlColumns& values) {
    std::string columns;
    std::string slots;
    std::vector<SaveValue> params;
    for (const auto& [column, argument] : values) {
        if (!columns.empty()) {
            columns += ",";
            slots += ",";
        }
        columns += column;
        if (const auto* expression = std::get_if<SqlExpression>(&argument)) {
            slots += expression->text;
        } else {
            // Columns a = 5 and b = datetime('now') give "(a,b) VALUES (?,datetime('now'))" with
            // the single parameter 5.
            slots += "?";
            params.push_back(std::get<SaveValue>(argument));
        }
    }
    return {"INSERT INTO " + table + " (" + columns + ") VALUES (" + slots + ")", std::move(params)};
}

SqlStatementText::Statement SqlStatementText::update(const std::string& table, const SqlColumns& values,
                                                     const std::string& where,
                                                     const std::vector<SaveValue>& whereParams) {
    std::string assignments;
    std::vector<SaveValue> params;
    for (const auto& [column, argument] : values) {
        if (!assignments.empty()) assignments += ",";
        if (const auto* expression = std::get_if<SqlExpression>(&argument)) {
            assignments += column + " = " + expression->text;
        } else {
            assignments += column + " = ?";
            params.push_back(std::get<SaveValue>(argument));
        }
    }
    // The where text follows SET, so its parameters must come last: two bound columns take slots 1
    // and 2, the first where parameter slot 3.
    params.insert(params.end(), whereParams.begin(), whereParams.end());
    return {"UPDATE " + table + " SET " + assignments + " WHERE " + where, std::move(params)};
}

}  // namespace tovinka::system
