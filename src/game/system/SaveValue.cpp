/*
 * Converts the variant held by a SaveValue to number, integer, truth value and text, and compares
 * two such values. Each conversion visits the variant and picks its branch at compile time from
 * the alternative's type. Texts become numbers through parseNumber and numbers become texts
 * through numberText, while both integer conversions go by way of double and the 32-bit wrap.
 * Loose equality is built on toNumber, so a change to number parsing also changes which values
 * count as equal. Lists are handled element by element by the recursive helpers at the top.
 */
#include "system/SaveValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tovinka::system {

namespace {

// 2^32, the modulus of the wrap in toUint32; a double holds it exactly.
constexpr double kTwo32 = 4294967296.0;

// Takes just these six ASCII characters, whatever the locale. Any other kind of space stays in the
// text and makes parseNumber return NaN.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Kind of a list element for the deep comparison: all number widths are one kind.
int elementKind(const SaveValue& v) {
    // An int32_t 1 and a double 1.0 therefore share a kind and can be equal, while the text "1"
    // cannot match either.
    if (v.isNumber()) return 0;
    if (v.isText()) return 1;
    if (v.isBool()) return 2;
    if (v.isNull()) return 3;
    if (v.isUnset()) return 4;
    // What is left is a general list or a typed vector; sameArray tells those apart.
    return 5;
}

bool sameElement(const SaveValue& a, const SaveValue& b) {
    const int kind = elementKind(a);
    if (kind != elementKind(b)) return false;
    switch (kind) {
        case 0:
            // Compared as doubles, so a NaN element makes its list unequal even to a copy of
            // itself.
            return a.toNumber() == b.toNumber();
        case 1:
            // Both pointers are non-null here because the kinds were found equal above.
            return *a.getIf<std::string>() == *b.getIf<std::string>();
        case 2:
            return *a.getIf<bool>() == *b.getIf<bool>();
        case 3:
        case 4:
            return true;
        default:
            // Recurses for nested lists: a row held as a general list never equals a row held as a
            // typed vector.
            return a.sameArray(b);
    }
}

// Declared ahead because joinedText and elementText call each other for nested lists.
template <typename E>
std::string elementText(const E& element);

// The elements' texts joined with ",", as a list shows in a log line.
template <typename V>
std::string joinedText(const V& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        // The element type is named explicitly, so the branch in elementText follows the list's
        // value_type and not whatever type list[i] returns.
        out += elementText<typename V::value_type>(list[i]);
    }
    return out;
}

template <typename E>
std::string elementText(const E& element) {
    if constexpr (std::is_same_v<E, std::optional<std::string>>) {
        // A null element prints the same as the text "null", so the joined form cannot be read
        // back unambiguously.
        return element ? *element : "null";
    } else if constexpr (std::is_same_v<E, SaveValue>) {
        return element.toText();
    } else if constexpr (std::is_arithmetic_v<E>) {
        // Goes through SaveValue so that elements print like scalars: a bool as "true" or "false",
        // a number by numberText.
        return SaveValue(element).toText();
    } else {
        // Rows are joined with the same comma and no brackets: {{1,2},{3}} gives "1,2,3".
        return joinedText(element);
    }
}

}  // namespace

double SaveValue::toNumber() const {
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, SaveUnset>) {
                return std::numeric_limits<double>::quiet_NaN();
            } else if constexpr (std::is_same_v<T, SaveNull>) {
                return 0;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? 1 : 0;
            } else if constexpr (std::is_arithmetic_v<T>) {
                // Both 32-bit integer types fit a double exactly, so nothing is lost here.
                return static_cast<double>(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return parseNumber(v);
            } else {
                return std::numeric_limits<double>::quiet_NaN();
            }
        },
        v_);
}

int32_t SaveValue::toInt() const {
    if (const auto* i = getIf<int32_t>()) return *i;
    // An unsigned 4294967295 comes out as -1, because the wrap keeps the low 32 bits.
    return toInt32(toNumber());
}

uint32_t SaveValue::toUint() const {
    if (const auto* u = getIf<uint32_t>()) return *u;
    // A signed -1 comes out as 4294967295.
    return toUint32(toNumber());
}

bool SaveValue::toBool() const {
    return std::visit(
        [](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, SaveUnset> || std::is_same_v<T, SaveNull>) {
                return false;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v;
            } else if constexpr (std::is_arithmetic_v<T>) {
                // NaN != 0 is true, so NaN needs its own test to count as false.
                return v != 0 && !std::isnan(static_cast<double>(v));
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Only the length counts: "0" and "false" are both true, although toNumber gives 0
                // for "0".
                return !v.empty();
            } else {
                return true;
            }
        },
        v_);
}

std::string SaveValue::toText() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, SaveUnset>) {
                return "undefined";
            } else if constexpr (std::is_same_v<T, SaveNull>) {
                return "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_arithmetic_v<T>) {
                return numberText(static_cast<double>(v));
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                return joinedText(v);
            }
        },
        v_);
}

bool SaveValue::looselyEquals(const SaveValue& other) const {
    // Lists must be settled first, since toNumber would turn them into NaN.
    if (isArray() || other.isArray()) return isArray() && other.isArray() && sameArray(other);
    // Must come before the numeric comparison: null converts to 0 and would otherwise equal 0,
    // false and the empty text.
    if (isNullOrUnset() || other.isNullOrUnset()) return isNullOrUnset() && other.isNullOrUnset();
    // Two texts are never compared as numbers: "1" differs from "1.0", though the number 1 equals
    // both.
    if (isText() && other.isText()) return *getIf<std::string>() == *other.getIf<std::string>();
    // The empty text parses to 0 and so equals 0 and false; a text that is no number gives NaN and
    // equals nothing.
    return toNumber() == other.toNumber();
}

bool SaveValue::sameArray(const SaveValue& other) const {
    // The indexes must match, so a general list {1, 2} differs from a VectorInt {1, 2}.
    if (!isArray() || v_.index() != other.v_.index()) return false;
    if (const auto* list = getIf<SaveList>()) {
        const auto& otherList = *other.getIf<SaveList>();
        if (list->size() != otherList.size()) return false;
        for (size_t i = 0; i < list->size(); ++i) {
            if (!sameElement((*list)[i], otherList[i])) return false;
        }
        return true;
    }
    // Only typed vectors get here; their own == compares length and elements, and two nullopt
    // texts are equal.
    return v_ == other.v_;
}

std::string SaveValue::numberText(double value) {
    std::string out;
    appendNumberText(out, value);
    return out;
}

void SaveValue::appendNumberText(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // Also catches negative zero, which prints as "0" without its sign.
    if (value == 0) {
        out += '0';
        return;
    }
    // Below 2^53 every integer is exact, so its shortest round-trip form is its own digits.
    constexpr double kExactIntegers = 9007199254740992.0;
    // The bound also keeps the cast to int64_t in range. The longest result is 16 digits and a
    // sign, well within the buffer.
    if (std::fabs(value) < kExactIntegers && std::trunc(value) == value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof(digits), static_cast<int64_t>(value)).ptr;
        out.append(digits, end);
        return;
    }

    char buf[64];
    // Without a precision argument to_chars gives the shortest digits that read back as the same
    // double. The scientific format guarantees the 'e' searched for below.
    const auto result = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(result.ptr - buf));
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const size_t ePos = sci.find('e');
    // The significant digits without the point: at most 17 for a double.
    char digitBuf[32];
    size_t k = 0;
    for (char c : sci.substr(0, ePos)) {
        // 1.2345e+02 leaves the digits "12345"; the exponent 2 then puts the point after n = 3 of
        // them.
        if (c != '.') digitBuf[k++] = c;
    }
    const std::string_view digits(digitBuf, k);
    std::string_view expText = sci.substr(ePos + 1);
    const bool expNegative = expText.front() == '-';
    // from_chars does not accept a leading '+', so the sign is taken off and applied afterwards.
    if (expText.front() == '-' || expText.front() == '+') expText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    if (expNegative) exponent = -exponent;

    // Position of the decimal point relative to the digits, as in ECMAScript's Number::toString.
    const int n = exponent + 1;
    const int digitCount = static_cast<int>(k);
    // Whole numbers padded with zeros: 1e20 has one digit and n = 21, giving "1" and 20 zeros.
    // 1e21 has n = 22 and takes the exponent form.
    if (digitCount <= n && n <= 21) {
        out += digits;
        out.append(static_cast<size_t>(n - digitCount), '0');
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: "12345" with n = 3 gives "123.45".
        out += digits.substr(0, static_cast<size_t>(n));
        out += '.';
        out += digits.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        // 0.000001 has n = -5, giving "0.", five zeros and "1".
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += digits;
    } else {
        // 1.5e-7 has the digits "15" and n = -6, giving "1.5e-7". The point is left out when there
        // is a single digit.
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += n - 1 < 0 ? '-' : '+';
        char expDigits[8];
        const auto expEnd = std::to_chars(expDigits, expDigits + sizeof expDigits, std::abs(n - 1)).ptr;
        out.append(expDigits, expEnd);
    }
}

double SaveValue::parseNumber(std::string_view text) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // A text of nothing but white space is also 0, not NaN.
    if (text.empty()) return 0;

    // Tested before the sign is removed, so "-0x10" is not hexadecimal and ends as NaN. A bare
    // "0x" is too short and ends as NaN too.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        double value = 0;
        for (char c : text.substr(2)) {
            int digit;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return nan;
            }
            // Accumulates in a double, so long inputs lose low digits instead of wrapping. "0xFF"
            // gives 15 * 16 + 15 = 255.
            value = value * 16 + digit;
        }
        return value;
    }

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Case matters: "infinity" fails the first-character test that follows.
    if (text == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // from_chars also takes "inf" and "nan"; only digits or a point may start a decimal number.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return nan;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow gives an infinity and underflow zero, as a decimal conversion would.
        value = std::strtod(std::string(text).c_str(), nullptr);
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        // The whole text must be used up, so "12px" is NaN and not 12.
        return nan;
    }
    return negative ? -value : value;
}

int32_t SaveValue::toInt32(double value) {
    // Values from 2^31 up become negative: 4294967295 gives -1.
    return static_cast<int32_t>(toUint32(value));
}

uint32_t SaveValue::toUint32(double value) {
    if (std::isnan(value) || std::isinf(value)) return 0;
    // fmod keeps the sign of its first argument: 4294967297 gives 1, but -1 stays -1 and needs
    // 2^32 added. The result lies in 0 to 2^32 - 1, which the cast requires.
    double wrapped = std::fmod(std::trunc(value), kTwo32);
    if (wrapped < 0) wrapped += kTwo32;
    return static_cast<uint32_t>(wrapped);
}

}  // namespace tovinka::system
