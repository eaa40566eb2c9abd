/*
 * Turns a save value into a type code and a text for one row of the save table, and such a pair
 * back into a value. In list texts each element ends in a line feed and each cell of a row in a
 * tab; texts holding those characters are escaped, so that plain cutting finds the borders again.
 * Writing starts at encode and reading at decode, which chooses the reader by the code. Encoding
 * may change the value it is given, replacing what the text cannot hold, so a copy meant to match
 * the stored row must be taken afterwards.
 */
#include "system/SaveFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "system/BaseClass.h"

namespace tovinka::system {

namespace {

constexpr char kEscapeMark = '\x1B';
constexpr const char* kTag = "OneSQL";

// Splits a list text into its lines: the first CR LF becomes LF, the text is cut at every LF and the
// piece after the last LF is dropped.
std::vector<std::string_view> splitLines(std::string_view text, std::string& storage) {
    // The pieces are views into the text or, after a CR LF was replaced, into storage; both must
    // outlive them.
    std::vector<std::string_view> pieces;
    if (text.empty()) return pieces;
    const size_t crlf = text.find("\r\n");
    if (crlf != std::string_view::npos) {
        // The caller's text cannot be changed through its view, so it is copied, but only when a
        // CR LF is present.
        storage.assign(text);
        storage.erase(crlf, 1);
        text = storage;
    }
    pieces.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
    size_t start = 0;
    for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        pieces.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    // A text that ends in a line feed leaves start at its size, so only a real remainder is
    // logged.
    if (start < text.size()) {
        BaseClass::logWarning(
            kTag, "改行で終わらないリストの最後の要素を読み飛ばします: " + std::string(text.substr(start)));
    }
    return pieces;
}

// elementText writes a missing text as the word null, and this test turns the word back into a
// missing element.
bool isNullPiece(std::string_view piece) {
    return piece == "null" || piece == "undefined";
}

// The vector codes in the order of their single and nested kinds.
template <typename T>
struct VectorCode;
// The codes are V or VV followed by the kind. SaveFileCheck cuts off one or two characters to get
// that kind, so a new code must keep this shape.
template <>
struct VectorCode<int32_t> {
    static constexpr std::string_view single = "VI", nested = "VVI";
};
template <>
struct VectorCode<uint32_t> {
    static constexpr std::string_view single = "VUI", nested = "VVUI";
};
template <>
struct VectorCode<double> {
    static constexpr std::string_view single = "VN", nested = "VVN";
};
template <>
struct VectorCode<std::optional<std::string>> {
    static constexpr std::string_view single = "VS", nested = "VVS";
};
template <>
struct VectorCode<bool> {
    static constexpr std::string_view single = "VB", nested = "VVB";
};

}  // namespace

namespace {

// Equals the number of cells forEachCell hands out, since each cell ends in a tab; callers reserve
// by it.
size_t cellCount(std::string_view line) {
    return static_cast<size_t>(std::count(line.begin(), line.end(), '\t'));
}

// Hands each cell of a row's line, up to its tab, to `each`; the piece after the last tab is dropped.
template <typename Each>
void forEachCell(std::string_view line, Each&& each) {
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        each(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

// The cells are views into the line. "a", tab, "b", tab gives two cells, two tabs alone give two
// empty ones, and an empty line gives none.
std::vector<std::string_view> SaveFormat::splitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    cells.reserve(cellCount(line));
    forEachCell(line, [&cells](std::string_view cell) { cells.push_back(cell); });
    return cells;
}

namespace {

// The numeric value of a vector element; a piece that is not a number is logged.
double readNumber(std::string_view piece, const char* fallback) {
    // The fallback is only a word for the log. The NaN itself is returned, and readElement leaves
    // it to the integer conversions to make a whole number of it.
    const double value = SaveValue::parseNumber(piece);
    if (std::isnan(value) && piece != "NaN") {
        BaseClass::logWarning(
            kTag, "数値でない要素「" + std::string(piece) + "」を " + fallback + " として読みます");
    }
    return value;
}

template <typename E>
E readElement(std::string_view piece, std::string (*unescape)(std::string_view)) {
    if constexpr (std::is_same_v<E, int32_t>) {
        return SaveValue::toInt32(readNumber(piece, "0"));
    } else if constexpr (std::is_same_v<E, uint32_t>) {
        return SaveValue::toUint32(readNumber(piece, "0"));
    } else if constexpr (std::is_same_v<E, double>) {
        return readNumber(piece, "NaN");
    } else if constexpr (std::is_same_v<E, bool>) {
        if (isNullPiece(piece) || piece == "false") return false;
        // Any other text that is not empty counts as true, even "0".
        return !piece.empty();
    } else {
        // The test comes before unescaping, so it sees the stored piece and not the text it stands
        // for.
        if (isNullPiece(piece)) return std::nullopt;
        return unescape(piece);
    }
}

template <typename E>
std::vector<E> readVector(const std::vector<std::string_view>& pieces,
                          std::string (*unescape)(std::string_view)) {
    // Serves both shapes: the pieces are the lines of a single vector or the cells of one row of a
    // nested one.
    std::vector<E> out;
    out.reserve(pieces.size());
    for (auto piece : pieces) out.push_back(readElement<E>(piece, unescape));
    return out;
}

template <typename E>
std::optional<SaveValue> readVectorOf(std::string_view code, const std::vector<std::string_view>& lines,
                                      std::string (*unescape)(std::string_view)) {
    // An empty result means that the code belongs to another element type, and csvToVector then
    // tries the next one. A matching code gives a value even for no lines, namely an empty vector.
    if (code == VectorCode<E>::single) return SaveValue(readVector<E>(lines, unescape));
    if (code == VectorCode<E>::nested) {
        std::vector<std::vector<E>> rows;
        rows.reserve(lines.size());
        for (auto line : lines) rows.push_back(readVector<E>(SaveFormat::splitCells(line), unescape));
        return SaveValue(std::move(rows));
    }
    return std::nullopt;
}

}  // namespace

std::string SaveFormat::escape(std::string_view text) {
    // A backslash alone does not call for escaping, because unescape leaves a text without the
    // mark as it is. A text that itself begins with the mark must be escaped, or reading would
    // take its first character away.
    const bool plain = text.find_first_of("\n\r\t") == std::string_view::npos &&
                       (text.empty() || text.front() != kEscapeMark);
    if (plain) return std::string(text);
    // The mark goes in front once, and from here on backslashes are doubled as well. A, tab, B
    // becomes the mark, A, backslash, t, B, with no raw tab left to split on.
    std::string out(1, kEscapeMark);
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string SaveFormat::unescape(std::string_view text) {
    if (text.empty() || text.front() != kEscapeMark) return std::string(text);
    std::string out;
    for (size_t i = 1; i < text.size(); ++i) {
        // A lone backslash at the very end has no partner and is kept as an ordinary character.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Both characters of a pair are consumed together, so a doubled backslash followed by n
        // gives one backslash and the letter n, not a line feed.
        const char next = text[++i];
        switch (next) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                // An unknown pair is kept whole, so nothing of the text is lost.
                out += '\\';
                out += next;
        }
    }
    return out;
}

namespace {

template <typename E>
std::string elementText(E& element, std::string (*escape)(std::string_view)) {
    // The element is taken by reference because it may be replaced: NaN becomes 0 and the text
    // "undefined" becomes empty. SaveFlush copies the value after encoding, so its snapshot holds
    // what was written.
    if constexpr (std::is_same_v<E, bool>) {
        return element ? "true" : "false";
    } else if constexpr (std::is_same_v<E, double>) {
        if (std::isnan(element)) element = 0;
        return SaveValue::numberText(element);
    } else if constexpr (std::is_integral_v<E>) {
        return std::to_string(element);
    } else {
        if (!element) return "null";
        if (*element == "undefined") element = std::string();
        return escape(*element);
    }
}

template <typename E>
void appendVector(std::string& out, std::vector<E>& vector, char terminator,
                  std::string (*escape)(std::string_view)) {
    for (size_t i = 0; i < vector.size(); ++i) {
        if constexpr (std::is_same_v<E, bool>) {
            // A vector of bool hands out proxies that cannot bind to a bool reference, so the
            // element is copied first.
            bool element = vector[i];
            out += elementText(element, escape);
        } else {
            out += elementText(vector[i], escape);
        }
        // The terminator follows the last element too: 1 and 2 give 1, LF, 2, LF. Without it the
        // readers would drop the last element.
        out += terminator;
    }
}

}  // namespace

std::string SaveFormat::cellText(SaveValue& cell) {
    if (cell.isUnset() || (cell.is<double>() && std::isnan(*cell.getIf<double>())) ||
        (cell.isText() && *cell.getIf<std::string>() == "undefined")) {
        // Unset cells, NaN and the word "undefined" become the empty text in the live cell itself,
        // so the list in memory agrees with the row.
        cell = std::string();
    }
    if (cell.isArray()) {
        BaseClass::logWarning(kTag,
                              "リストの中のリストは保存できません。空のテキストで書きます: " + cell.toText());
        return std::string();
    }
    // Only texts go through escape here; a number or boolean cell is written as toText gives it.
    if (const auto* text = cell.getIf<std::string>()) return escape(*text);
    return cell.toText();
}

std::string SaveFormat::arrayTOcsv2(SaveValue& row) {
    std::string out;
    std::visit(
        [&](auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, SaveList>) {
                for (auto& cell : v) {
                    out += cellText(cell);
                    out += '\t';
                }
            } else if constexpr (std::is_same_v<T, VectorInt> || std::is_same_v<T, VectorUint> ||
                                 std::is_same_v<T, VectorNumber> || std::is_same_v<T, VectorText> ||
                                 std::is_same_v<T, VectorBool>) {
                appendVector(out, v, '\t', &SaveFormat::escape);
            } else if constexpr (std::is_same_v<T, VectorVectorInt> || std::is_same_v<T, VectorVectorUint> ||
                                 std::is_same_v<T, VectorVectorNumber> ||
                                 std::is_same_v<T, VectorVectorText> || std::is_same_v<T, VectorVectorBool>) {
                BaseClass::logWarning(kTag, "行の中のリストは保存できません。空のテキストで書きます");
                // One tab for each inner list keeps the number of cells, though each of them is
                // empty.
                for (size_t i = 0; i < v.size(); ++i) out += '\t';
            }
        },
        row.storage());
    return out;
}

SaveFormat::Csv SaveFormat::arrayTOcsv(SaveValue& list) {
    Csv result{"A", std::string()};
    std::visit(
        [&](auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, SaveList>) {
                for (auto& element : v) {
                    if (element.isArray()) {
                        // A single array among the elements makes the whole list AA, and the code
                        // does not go back to A. The row "a", "b" followed by the text "c" gives
                        // a, tab, b, tab, LF, c, LF; having no tab, the c reads back as an empty
                        // row.
                        result.type = "AA";
                        result.csv += arrayTOcsv2(element);
                    } else {
                        result.csv += cellText(element);
                    }
                    result.csv += '\n';
                }
            } else if constexpr (std::is_same_v<T, VectorInt> || std::is_same_v<T, VectorUint> ||
                                 std::is_same_v<T, VectorNumber> || std::is_same_v<T, VectorText> ||
                                 std::is_same_v<T, VectorBool>) {
                appendVector(result.csv, v, '\n', &SaveFormat::escape);
            } else if constexpr (std::is_same_v<T, VectorVectorInt> || std::is_same_v<T, VectorVectorUint> ||
                                 std::is_same_v<T, VectorVectorNumber> ||
                                 std::is_same_v<T, VectorVectorText> || std::is_same_v<T, VectorVectorBool>) {
                for (auto& inner : v) {
                    appendVector(result.csv, inner, '\t', &SaveFormat::escape);
                    result.csv += '\n';
                }
            }
        },
        list.storage());
    // The writers above leave the code at A for typed vectors; their own code replaces it here,
    // even when they are empty, so the element type survives.
    if (list.isVector()) result.type = std::string(getVectorPrefix(list));
    return result;
}

SaveFormat::Csv SaveFormat::encode(SaveValue& value) {
    if (value.isArray()) return arrayTOcsv(value);
    // A scalar fills its column alone, so its text needs no escaping and decode does not unescape
    // it.
    return Csv{std::string(kScalarCode), value.toText()};
}

SaveValue SaveFormat::readCell(std::string_view piece) {
    // A general list stores no type for its cells. The words true and false come back as booleans
    // and everything else as text, so a cell written from a number returns as its digits.
    if (piece == "true") return true;
    if (piece == "false") return false;
    return unescape(piece);
}

SaveList SaveFormat::csvToArray(std::string_view text, std::string_view code) {
    // Holds the changed text while the lines are in use. The result keeps no view into it, since
    // unescape returns strings of its own.
    std::string storage;
    SaveList out;
    const auto lines = splitLines(text, storage);
    out.reserve(lines.size());
    const bool rows = code == "AA";
    for (auto line : lines) {
        if (!rows) {
            out.push_back(readCell(line));
            continue;
        }
        // The row is made in place and its cells read where they lie.
        SaveList& row = *out.emplace_back(SaveList()).getIf<SaveList>();
        row.reserve(cellCount(line));
        forEachCell(line, [&row](std::string_view cell) { row.push_back(readCell(cell)); });
    }
    return out;
}

std::optional<SaveValue> SaveFormat::csvToVector(std::string_view text, std::string_view code) {
    std::string storage;
    const auto lines = splitLines(text, storage);
    auto un = &SaveFormat::unescape;
    // At most one type answers to a code, so the order of the attempts does not matter; an unknown
    // code falls through all of them and gives an empty result.
    if (auto v = readVectorOf<int32_t>(code, lines, un)) return v;
    if (auto v = readVectorOf<uint32_t>(code, lines, un)) return v;
    if (auto v = readVectorOf<double>(code, lines, un)) return v;
    if (auto v = readVectorOf<std::optional<std::string>>(code, lines, un)) return v;
    return readVectorOf<bool>(code, lines, un);
}

// Gives the empty view for whatever is no typed vector. The other views point at constants and
// stay valid without the value.
std::string_view SaveFormat::getVectorPrefix(const SaveValue& value) {
    return std::visit(
        [](const auto& v) -> std::string_view {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, VectorInt>) return VectorCode<int32_t>::single;
            if constexpr (std::is_same_v<T, VectorVectorInt>) return VectorCode<int32_t>::nested;
            if constexpr (std::is_same_v<T, VectorUint>) return VectorCode<uint32_t>::single;
            if constexpr (std::is_same_v<T, VectorVectorUint>) return VectorCode<uint32_t>::nested;
            if constexpr (std::is_same_v<T, VectorNumber>) return VectorCode<double>::single;
            if constexpr (std::is_same_v<T, VectorVectorNumber>) return VectorCode<double>::nested;
            if constexpr (std::is_same_v<T, VectorText>)
                return VectorCode<std::optional<std::string>>::single;
            if constexpr (std::is_same_v<T, VectorVectorText>) {
                return VectorCode<std::optional<std::string>>::nested;
            }
            if constexpr (std::is_same_v<T, VectorBool>) return VectorCode<bool>::single;
            if constexpr (std::is_same_v<T, VectorVectorBool>) return VectorCode<bool>::nested;
            return std::string_view();
        },
        value.storage());
}

std::optional<SaveValue> SaveFormat::getVectorClass(std::string_view code) {
    // Reading an empty text gives an empty vector of the code's type, or nothing for an unknown
    // code, which isKnownCode uses as its test.
    return csvToVector(std::string_view(), code);
}

bool SaveFormat::isKnownCode(std::string_view code) {
    return code == kScalarCode || code == "A" || code == "AA" || getVectorClass(code).has_value();
}

SaveValue SaveFormat::decode(std::string_view key, std::optional<std::string_view> text,
                             std::optional<std::string_view> type) {
    // A missing type counts as the empty code, a missing text as an empty list text; whether the
    // text was missing is asked again below.
    const std::string_view code = type.value_or(std::string_view());
    const std::string_view listText = text.value_or(std::string_view());
    auto listRead = [&]() -> std::optional<SaveValue> {
        // No result here means either a scalar or a code nobody knows; the code is compared once
        // more below to tell the two apart.
        if (code == kScalarCode) return std::nullopt;
        if (code == "A" || code == "AA") return SaveValue(csvToArray(listText, code));
        return csvToVector(listText, code);
    };
    if (auto list = listRead()) {
        if (!text) {
            BaseClass::logWarning(kTag, "キー " + std::string(key) + " の値が NULL です（型 " + std::string(code) +
                                            "）。空のリストとして読みます");
        }
        return std::move(*list);
    }
    if (code != kScalarCode) {
        BaseClass::logWarning(kTag, "不明な型コード「" + std::string(code) + "」のキー " + std::string(key) +
                                        " をテキストとして読みます");
    }
    // NULL has to leave before the text is looked at. Of the rest only the words true and false
    // change type; a number comes back as text.
    if (!text) return SaveValue::null();
    if (*text == "true") return true;
    if (*text == "false") return false;
    return *text;
}

}  // namespace tovinka::system
