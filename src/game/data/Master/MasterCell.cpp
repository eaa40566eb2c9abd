#include "data/Master/MasterCell.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace tovinka::data::Master {

namespace {

const std::string kEmptyText;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Surrounding blanks are allowed, as the script runtime that the files were written for allows them.
std::string_view trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    // The view points into `text` and must not outlive it.
    return std::string_view(text).substr(first, last - first);
}

// The value is reduced below 2^32 before the cast, because casting an out-of-range double is
// undefined. 4294967298.7 is cut to 4294967298 and wraps to 2; -1 becomes 4294967295, which toInt
// turns back into -1.
uint32_t wrapToUint(double value) {
    if (!std::isfinite(value)) return 0;
    const double cut = std::trunc(value);
    const double two32 = 4294967296.0;
    double wrapped = std::fmod(cut, two32);
    if (wrapped < 0) wrapped += two32;
    return static_cast<uint32_t>(wrapped);
}

}  // namespace

double MasterCell::toDouble(const std::string& text) {
    std::string_view digits = trimmed(text);
    if (digits.empty()) return 0;
    bool negative = false;
    // from_chars doesn't accept a leading '+', so the sign is taken off by hand. A second sign, as
    // in "+-5", then fails the digit test below.
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // from_chars also takes "inf" and "nan", which are no numbers in these files.
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole cell must be used up: "1e3" reads as 1000, but "12abc" gives NaN, and so does a
    // value beyond the range of double.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return negative ? -value : value;
}

int32_t MasterCell::toInt(const std::string& text) {
    return static_cast<int32_t>(wrapToUint(toDouble(text)));
}

uint32_t MasterCell::toUint(const std::string& text) {
    return wrapToUint(toDouble(text));
}

bool MasterCell::isNumber(const std::string& text) {
    return !std::isnan(toDouble(text));
}

double MasterCell::doubleAt(const Row& row, size_t column) {
    return column < row.size() ? toDouble(row[column]) : std::numeric_limits<double>::quiet_NaN();
}

int32_t MasterCell::intAt(const Row& row, size_t column) {
    return column < row.size() ? toInt(row[column]) : 0;
}

uint32_t MasterCell::uintAt(const Row& row, size_t column) {
    return column < row.size() ? toUint(row[column]) : 0;
}

// The reference may lead into `row`, so it is valid only as long as that row is unchanged.
const std::string& MasterCell::textAt(const Row& row, size_t column) {
    return column < row.size() ? row[column] : kEmptyText;
}

}  // namespace tovinka::data::Master
