/*
 * Feeds SaveFormat and SaveFileCheck with 5000 generated values and some fixed texts. ValueMaker
 * draws each value together with the value expected after storage; the main test encodes the
 * first, passes the code and text through isWellFormed, decodes them and compares with the second.
 * The two are kept apart because numbers outside typed vectors return as text, and a loose element
 * among rows returns as an empty row. The fixed tests pin that last rule and the texts the check
 * must refuse without throwing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "game/system/SaveValuePrinter.h"
#include "system/SaveFileCheck.h"
#include "system/SaveFormat.h"

namespace tovinka::system {
namespace {

// Random values with the value the store reads back for each: what the encoder writes must pass the
// received-save check and decode to exactly that.
class ValueMaker {
public:
    explicit ValueMaker(uint32_t seed) : random_(seed) {}

    struct Made {
        SaveValue value;
        SaveValue readBack;
    };

    // Picks one of eight shapes evenly. Typed vectors go through same() because their code names
    // the element kind, which lets the reader restore it; scalars and general lists need their own
    // expectation.
    Made any() {
        switch (pick(8)) {
            case 0:
                return scalar();
            case 1:
                return generalList();
            case 2:
                return rows();
            case 3: {
                VectorInt v = vectorOf<int32_t>([&] { return static_cast<int32_t>(random_()); });
                if (pick(2)) return same(SaveValue(v));
                return same(SaveValue(nested<int32_t>([&] { return static_cast<int32_t>(random_()); })));
            }
            case 4: {
                if (pick(2)) return same(SaveValue(vectorOf<uint32_t>([&] { return uint32_t(random_()); })));
                return same(SaveValue(nested<uint32_t>([&] { return uint32_t(random_()); })));
            }
            case 5: {
                if (pick(2)) return same(SaveValue(vectorOf<double>([&] { return number(); })));
                return same(SaveValue(nested<double>([&] { return number(); })));
            }
            case 6: {
                // One element in five is nullopt, which a text vector writes as null and reads
                // back as nullopt. text() has no letters to spell "null", so the two cannot be
                // confused.
                auto element = [&]() -> std::optional<std::string> {
                    if (pick(5) == 0) return std::nullopt;
                    return vectorText();
                };
                if (pick(2)) return same(SaveValue(vectorOf<std::optional<std::string>>(element)));
                return same(SaveValue(nested<std::optional<std::string>>(element)));
            }
            default: {
                VectorBool single;
                for (size_t n = pick(5); n > 0; --n) single.push_back(pick(2) == 1);
                if (pick(2)) return same(SaveValue(single));
                VectorVectorBool vv;
                for (size_t n = pick(4); n > 0; --n) {
                    VectorBool inner;
                    for (size_t m = pick(4); m > 0; --m) inner.push_back(pick(2) == 1);
                    vv.push_back(inner);
                }
                return same(SaveValue(vv));
            }
        }
    }

private:
    // n must be at least 1: both bounds are inclusive, and for 0 the upper one would wrap to the
    // largest size_t. pick(6) gives 0 to 5, so loops counting down from it also make empty lists.
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    static Made same(SaveValue v) { return {v, v}; }

    // Texts with every character the format must escape; "true", "false", "null" and "undefined"
    // read back as other values and are made on purpose elsewhere.
    std::string text() {
        // Nine single characters and the three bytes of one UTF-8 letter. Bytes are drawn one at a
        // time, so a text can hold a broken UTF-8 sequence and must still come back byte for byte.
        static const std::string alphabet = std::string("ab1 \n\t\r\\\x1B") + "\xE3\x81\x82";
        std::string out;
        for (size_t n = pick(6); n > 0; --n) out += alphabet[pick(alphabet.size())];
        return out;
    }
    std::string vectorText() { return text(); }

    // NaN is never made: it does not equal itself, so the comparison after decoding could not
    // succeed. Infinity does and is included.
    double number() {
        switch (pick(6)) {
            case 0:
                return std::numeric_limits<double>::infinity();
            case 1:
                return 1e-300 * static_cast<double>(pick(1000));
            case 2:
                return static_cast<double>(static_cast<int64_t>(random_()) - (1LL << 31));
            default:
                return std::uniform_real_distribution<double>(-1e25, 1e25)(random_);
        }
    }

    Made scalar() {
        switch (pick(4)) {
            case 0:
                return same(SaveValue(pick(2) == 1));
            case 1: {
                const double n = number();
                return {SaveValue(n), SaveValue(SaveValue::numberText(n))};
            }
            default:
                return same(SaveValue(text()));
        }
    }

    // A list element that is no list, and how it reads back.
    Made cell() {
        // A general list writes null as a word and reads it back as the text "null", where a text
        // vector would restore a missing element. An empty SaveValue becomes an empty element and
        // returns as "".
        switch (pick(6)) {
            case 0:
                return {SaveValue::null(), SaveValue("null")};
            case 1:
                return {SaveValue(), SaveValue("")};
            default:
                return scalar();
        }
    }

    Made generalList() {
        SaveList value, readBack;
        for (size_t n = pick(6); n > 0; --n) {
            Made c = cell();
            value.push_back(c.value);
            readBack.push_back(c.readBack);
        }
        return {SaveValue(value), SaveValue(readBack)};
    }

    // A list of rows, with now and then an element that is no row: it reads back as an empty row.
    Made rows() {
        SaveList value, readBack;
        // The leading empty row fixes the code as AA whatever follows. Without it, a draw of loose
        // elements alone would be encoded as a plain list with code A, and the empty rows expected
        // here would be wrong.
        value.push_back(SaveList{});
        readBack.push_back(SaveList{});
        for (size_t n = pick(5); n > 0; --n) {
            if (pick(4) == 0) {
                Made c = cell();
                value.push_back(c.value);
                readBack.push_back(SaveList{});
                continue;
            }
            SaveList row, rowBack;
            for (size_t m = pick(5); m > 0; --m) {
                Made c = cell();
                row.push_back(c.value);
                rowBack.push_back(c.readBack);
            }
            value.push_back(row);
            readBack.push_back(rowBack);
        }
        return {SaveValue(value), SaveValue(readBack)};
    }

    template <typename E, typename F>
    std::vector<E> vectorOf(F element) {
        std::vector<E> out;
        for (size_t n = pick(6); n > 0; --n) out.push_back(element());
        return out;
    }
    template <typename E, typename F>
    std::vector<std::vector<E>> nested(F element) {
        std::vector<std::vector<E>> out;
        for (size_t n = pick(4); n > 0; --n) out.push_back(vectorOf<E>(element));
        return out;
    }

    std::mt19937 random_;
};

TEST(SaveFormatProperty, EveryEncodedValuePassesTheCheckAndReadsBackEqual) {
    ValueMaker maker(20240317);
    for (int i = 0; i < 5000; ++i) {
        auto made = maker.any();
        const SaveFormat::Csv encoded = SaveFormat::encode(made.value);
        ASSERT_TRUE(SaveFileCheck::isWellFormed(encoded.type, encoded.csv))
            << "code " << encoded.type << " text \"" << encoded.csv << "\"";
        const SaveValue decoded = SaveFormat::decode("k", encoded.csv, encoded.type);
        ASSERT_EQ(decoded, made.readBack) << "code " << encoded.type << " text \"" << encoded.csv << "\"";
    }
}

TEST(SaveFormatProperty, AListMixingARowAndAScalarIsAcceptedAndReadsTheScalarAsAnEmptyRow) {
    // One list among the elements is enough for code AA. "loose" and 7 become lines without a tab,
    // and the row reader takes only cells closed by a tab, so both turn into empty rows. The 1 in
    // the real row has its tab and returns as "1".
    SaveValue mixed = SaveList{SaveList{"a", 1}, "loose", 7};
    const auto encoded = SaveFormat::encode(mixed);
    EXPECT_EQ(encoded.type, "AA");
    EXPECT_TRUE(SaveFileCheck::isWellFormed(encoded.type, encoded.csv));
    EXPECT_EQ(SaveFormat::decode("k", encoded.csv, encoded.type),
              SaveValue(SaveList{SaveList{"a", "1"}, SaveList{}, SaveList{}}));
}

TEST(SaveFileCheckText, MalformedTextsAndCodesAreRefusedWithoutThrowing) {
    struct Case {
        std::string code;
        std::string text;
        bool wellFormed;
    };
    // The check is stricter than the reader: in "x\ty\n" the cell y lacks its closing tab and is
    // refused, while csvToArray would just drop such a cell. Empty text is valid for P and for a
    // list without elements.
    const std::vector<Case> cases = {
        {"", "", false},      {"", "x\n", false},     {"V", "1\n", false},     {"VV", "1\t\n", false},
        {"Q", "", false},     {"P", "", true},        {"A", "", true},         {"AA", "x\t", false},
        {"AA", "x\ty\n", false}, {"VI", "1.5\n", false}, {"VUI", "-1\n", false}, {"VB", "yes\n", false},
        {"VVI", "1\n", false}, {"VN", "x\n", false},  {"VVS", "a\t\n", true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expectation, so a call that throws before assigning also
        // fails the comparison.
        bool result = !c.wellFormed;
        EXPECT_NO_THROW(result = SaveFileCheck::isWellFormed(c.code, c.text)) << c.code;
        EXPECT_EQ(result, c.wellFormed) << "code \"" << c.code << "\" text \"" << c.text << "\"";
    }
}

}  // namespace
}  // namespace tovinka::system
