#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tovinka::system {

class SaveValue;

// The explicit "no value" of a key or list element; a key holding it is deleted at the next flush.
struct SaveNull {
    bool operator==(const SaveNull&) const = default;
};

// A key never stored, or a list element that never received a value.
struct SaveUnset {
    bool operator==(const SaveUnset&) const = default;
};

// A general list: elements of any kind, rows (lists) allowed one level deep.
using SaveList = std::vector<SaveValue>;
// The typed vectors and their vectors of vectors.
using VectorInt = std::vector<int32_t>;
using VectorUint = std::vector<uint32_t>;
using VectorNumber = std::vector<double>;
using VectorText = std::vector<std::optional<std::string>>;  // nullopt is a null element
using VectorBool = std::vector<bool>;
using VectorVectorInt = std::vector<VectorInt>;
using VectorVectorUint = std::vector<VectorUint>;
using VectorVectorNumber = std::vector<VectorNumber>;
using VectorVectorText = std::vector<VectorText>;
using VectorVectorBool = std::vector<VectorBool>;

// One value of the save store: a scalar (unset, null, Boolean, 32-bit signed or unsigned integer,
// double, text), a general list, or one of the ten typed vectors. Copies are deep.
class SaveValue {
public:
    using Storage =
        std::variant<SaveUnset, SaveNull, bool, int32_t, uint32_t, double, std::string, SaveList, VectorInt,
                     VectorVectorInt, VectorText, VectorVectorText, VectorBool, VectorVectorBool,
                     VectorNumber, VectorVectorNumber, VectorUint, VectorVectorUint>;

    SaveValue() = default;
    SaveValue(SaveUnset) {}
    SaveValue(SaveNull v) : v_(v) {}
    SaveValue(bool v) : v_(v) {}
    SaveValue(int32_t v) : v_(v) {}
    SaveValue(uint32_t v) : v_(v) {}
    SaveValue(double v) : v_(v) {}
    SaveValue(std::string v) : v_(std::move(v)) {}
    SaveValue(std::string_view v) : v_(std::string(v)) {}
    SaveValue(const char* v) : v_(std::string(v)) {}
    SaveValue(SaveList v) : v_(std::move(v)) {}
    SaveValue(VectorInt v) : v_(std::move(v)) {}
    SaveValue(VectorVectorInt v) : v_(std::move(v)) {}
    SaveValue(VectorText v) : v_(std::move(v)) {}
    SaveValue(VectorVectorText v) : v_(std::move(v)) {}
    SaveValue(VectorBool v) : v_(std::move(v)) {}
    SaveValue(VectorVectorBool v) : v_(std::move(v)) {}
    SaveValue(VectorNumber v) : v_(std::move(v)) {}
    SaveValue(VectorVectorNumber v) : v_(std::move(v)) {}
    SaveValue(VectorUint v) : v_(std::move(v)) {}
    SaveValue(VectorVectorUint v) : v_(std::move(v)) {}

    static SaveValue null() { return SaveValue(SaveNull{}); }

    bool isUnset() const { return is<SaveUnset>(); }
    bool isNull() const { return is<SaveNull>(); }
    bool isNullOrUnset() const { return isNull() || isUnset(); }
    bool isBool() const { return is<bool>(); }
    bool isText() const { return is<std::string>(); }
    bool isNumber() const { return is<int32_t>() || is<uint32_t>() || is<double>(); }
    bool isList() const { return is<SaveList>(); }
    // One of the ten typed vectors.
    bool isVector() const { return v_.index() >= kFirstVectorIndex; }
    // A general list or a vector.
    bool isArray() const { return isList() || isVector(); }

    template <typename T>
    bool is() const {
        return std::holds_alternative<T>(v_);
    }
    template <typename T>
    const T* getIf() const {
        return std::get_if<T>(&v_);
    }
    template <typename T>
    T* getIf() {
        return std::get_if<T>(&v_);
    }
    const Storage& storage() const { return v_; }
    Storage& storage() { return v_; }

    // Numeric value: unset gives NaN, null 0, a Boolean 1 or 0, a text its numeric value (see parseNumber).
    double toNumber() const;
    // toNumber() cut toward zero and wrapped to 32 bits; NaN and infinities give 0.
    int32_t toInt() const;
    // Like toInt(), as an unsigned 32-bit value.
    uint32_t toUint() const;
    // Truth value: non-empty texts, non-zero numbers, true and every list are true.
    bool toBool() const;
    // Text form: texts as they are, numbers by numberText, "true"/"false", "null", "undefined"; lists
    // join their elements' texts with ",".
    std::string toText() const;

    // Loose equality of two scalars as the flush compares them: texts by content, numbers by value
    // (NaN equals nothing), a text against a number or Boolean by its numeric value, a Boolean as 1 or 0,
    // null and unset equal only each other. Lists compare with sameArray and never equal a scalar.
    bool looselyEquals(const SaveValue& other) const;
    // Deep comparison of two lists: the same list kind and length, and at every position values of the
    // same kind and value (numbers by value whatever their width; a text never equals a number).
    bool sameArray(const SaveValue& other) const;

    // Exact structural equality (same alternative, same content).
    bool operator==(const SaveValue& other) const { return v_ == other.v_; }

    // The shortest decimal text that reads back as the same double: integers without a point,
    // exponent form from 1e21 up and below 1e-6 ("1e+21", "1e-7"), "NaN", "Infinity", "-Infinity".
    static std::string numberText(double value);
    // numberText appended to `out`, for hot paths that format into a reused buffer.
    static void appendNumberText(std::string& out, double value);
    // Numeric value of a text: white space around it ignored, the empty text 0, decimal with optional
    // sign, fraction and exponent, "0x" hexadecimal, "Infinity"; anything else NaN.
    static double parseNumber(std::string_view text);
    // ECMAScript-style wrap of a double to a signed or unsigned 32-bit integer.
    static int32_t toInt32(double value);
    static uint32_t toUint32(double value);

private:
    static constexpr size_t kFirstVectorIndex = 8;
    Storage v_;
};

// The store's live object of named values and its snapshot.
using SaveMap = std::map<std::string, SaveValue>;

}  // namespace tovinka::system
