#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "system/SaveValue.h"

namespace tovinka::system {

// Reads the keys of a store's live object, keeping the first-run value with a log line whenever a present
// key holds something that is not a valid value of its field. Every line starts with the given tag.
class SaveReader {
public:
    SaveReader(SaveMap& data, std::string tag) : data_(data), tag_(std::move(tag)) {}

    // The number a stored value holds: numbers, and texts that read as one; none for other kinds.
    static std::optional<double> numberOf(const SaveValue& value);
    // A cell of a stored row as a whole number from `min` to `max`; none when it is not one.
    static std::optional<double> cell(const SaveList& row, size_t index, double min, double max);

    // The value of a present key (neither absent, null nor unset), else null.
    const SaveValue* present(const std::string& key) const;
    // A flag.
    void flag(const std::string& key, bool& field) const;
    // A whole number from `min` to `max`; a fraction is cut, a number above `max` is cut to it.
    template <typename Int>
    void whole(const std::string& key, Int& field, double min = std::numeric_limits<Int>::min(),
               double max = std::numeric_limits<Int>::max()) const {
        if (const auto cut = wholeNumber(key, min, max)) field = static_cast<Int>(*cut);
    }
    // A number from `min` to `max`; a number above `max` is cut to it.
    void real(const std::string& key, double& field, double min, double max) const;
    // A text.
    void text(const std::string& key, std::string& field) const;
    // A date in the fixed local form (or the C library's local forms older saves used); anything
    // unreadable stands for `never`.
    void date(const std::string& key, int64_t& field, int64_t never) const;
    // A general list (stored rows or single values), or null with a log line for any other kind.
    const SaveList* list(const std::string& key) const;
    // The rows of a list that hold at least `minCells` cells; longer rows keep their first `maxCells`.
    std::vector<SaveList> rows(const std::string& key, size_t minCells, size_t maxCells) const;
    // Unsigned whole numbers from `min` to `max` of a list or an unsigned vector; others are dropped.
    std::optional<std::vector<uint32_t>> uints(const std::string& key, uint32_t min, uint32_t max) const;
    // Writes one line after the tag.
    void log(const std::string& text) const;

private:
    std::optional<double> wholeNumber(const std::string& key, double min, double max) const;
    std::optional<double> checkedNumber(const std::string& key, const SaveValue& v, double min) const;
    void rejected(const std::string& key, const SaveValue& v, const char* why) const;

    SaveMap& data_;
    std::string tag_;
};

}  // namespace tovinka::system
