#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "system/SaveValue.h"

namespace tovinka::system {

// The text form of save values in the key-value table: thirteen type codes, list and vector texts
// (elements ended by a line feed, row cells by a tab) and their readers.
//
// Texts that hold a line feed, carriage return or tab, or that begin with the escape mark (ESC, 27),
// are written as the mark followed by the text with "\\", "\n", "\r" and "\t" escaped, so that they
// cannot split into several elements; every other text is written exactly as it is.
class SaveFormat {
public:
    // A type code and the text stored under it.
    struct Csv {
        std::string type;
        std::string csv;
    };

    // The code of a scalar value.
    static constexpr std::string_view kScalarCode = "P";

    // Code and text of any value for its row: lists by arrayTOcsv, scalars "P" with their text
    // (Booleans "true"/"false", numbers in their shortest round-trip form). Missing list elements are
    // replaced in `value` itself (see arrayTOcsv).
    static Csv encode(SaveValue& value);
    // Code and text of a general list or vector. Missing elements (unset, NaN, the text "undefined")
    // become the empty text in `list` itself; in a vector of reals a NaN becomes 0.
    static Csv arrayTOcsv(SaveValue& list);
    // One row's text: each cell's text followed by a tab.
    static std::string arrayTOcsv2(SaveValue& row);
    // Reads a general list of code "A" (texts and Booleans) or "AA" (rows of texts and Booleans).
    static SaveList csvToArray(std::string_view text, std::string_view code);
    // Reads a vector of one of the ten vector codes; nullopt for any other code.
    static std::optional<SaveValue> csvToVector(std::string_view text, std::string_view code);
    // The vector code of a vector ("VI", "VVUI", ...); empty for every other value.
    static std::string_view getVectorPrefix(const SaveValue& value);
    // An empty vector of the code's kind; nullopt for a code that is not a vector code.
    static std::optional<SaveValue> getVectorClass(std::string_view code);
    // Whether the code is one of the thirteen.
    static bool isKnownCode(std::string_view code);
    // Reads one stored row's value: "P" gives true/false for "true"/"false", null for an SQL NULL and
    // the text otherwise; list and vector codes go to their readers. An unknown code is logged and
    // read as a scalar text, so the row stays known to the store and is never written over unread.
    static SaveValue decode(std::string_view key, std::optional<std::string_view> text,
                            std::optional<std::string_view> type);
    // The cells of one line of a row: cut at every tab, the piece after the last tab dropped.
    static std::vector<std::string_view> splitCells(std::string_view line);

private:
    static std::string cellText(SaveValue& cell);
    static SaveValue readCell(std::string_view piece);
    static std::string escape(std::string_view text);
    static std::string unescape(std::string_view text);
};

}  // namespace tovinka::system
