/*
 * Pins the stored text format in both directions with literal examples. Writing tests fix the code
 * and text for each kind of value and the replacements made in the list being saved; reading tests
 * fix how csvToArray, csvToVector and decode convert text, including malformed input. The escape
 * test joins both halves by sending awkward texts through four kinds of container and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/system/SaveValuePrinter.h"
#include "platform/core/Log.h"
#include "system/SaveFormat.h"

namespace tovinka::system {
namespace {

// Put in front of a list element whose text had to be escaped, telling the reader to undo the
// escapes. An element without it is taken literally, backslashes included.
const std::string kMark = "\x1B";

TEST(SaveFormatWrite, EveryKindGetsItsCodeAndText) {
    struct Case {
        SaveValue value;
        std::string type;
        std::string csv;
    };
    // Elements of a flat list end in a line break; cells of a row end in a tab and the row in a
    // line break. The closing marks tell an empty list, "", from a list with one empty text, "\n".
    // A single value under P has no end mark and is not escaped, so "a\nb" is stored unchanged.
    const std::vector<Case> cases = {
        {SaveList{3, "x", true, SaveValue::null()}, "A", "3\nx\ntrue\nnull\n"},
        {SaveList{SaveList{1, 2}, SaveList{3}}, "AA", "1\t2\t\n3\t\n"},
        {SaveList{1.5, SaveList{"a"}}, "AA", "1.5\na\t\n"},
        {SaveList{VectorInt{1, 2}, VectorText{"s"}}, "AA", "1\t2\t\ns\t\n"},
        {SaveList{}, "A", ""},
        {SaveList{""}, "A", "\n"},
        {SaveList{SaveList{}}, "AA", "\n"},
        {SaveList{0.1, 1e21, 4294967295u, -7}, "A", "0.1\n1e+21\n4294967295\n-7\n"},
        {VectorInt{1, -2}, "VI", "1\n-2\n"},
        {VectorInt{}, "VI", ""},
        {VectorVectorInt{{1, -2}, {}}, "VVI", "1\t-2\t\n\n"},
        {VectorUint{5, 7}, "VUI", "5\n7\n"},
        {VectorVectorUint{{4294967295u}}, "VVUI", "4294967295\t\n"},
        {VectorNumber{0.1, 1e21, 1e-7}, "VN", "0.1\n1e+21\n1e-7\n"},
        {VectorVectorNumber{{0.5}, {2}}, "VVN", "0.5\t\n2\t\n"},
        {VectorText{"a", std::nullopt, ""}, "VS", "a\nnull\n\n"},
        {VectorVectorText{{"a", std::nullopt}}, "VVS", "a\tnull\t\n"},
        {VectorBool{true, false}, "VB", "true\nfalse\n"},
        {VectorVectorBool{{true}, {false, false}}, "VVB", "true\t\nfalse\tfalse\t\n"},
        {5, "P", "5"},
        {0.1, "P", "0.1"},
        {1e21, "P", "1e+21"},
        {true, "P", "true"},
        {"text", "P", "text"},
        {"a\nb", "P", "a\nb"},
    };
    for (auto c : cases) {
        const auto encoded = SaveFormat::encode(c.value);
        EXPECT_EQ(encoded.type, c.type) << c.csv;
        EXPECT_EQ(encoded.csv, c.csv) << c.type;
    }
}

TEST(SaveFormatWrite, MissingElementsAreReplacedInTheLiveList) {
    // The encoder edits the list it is given, so the list is compared as well as the text. In a
    // general list an empty value, NaN and the text "undefined" become "", while null stays. NaN
    // in a number vector becomes 0 instead, even when that vector is a row of a general list.
    SaveValue list = SaveList{SaveValue(), NAN, "undefined", SaveValue::null(), false, 0, ""};
    EXPECT_EQ(SaveFormat::arrayTOcsv(list).csv, "\n\n\nnull\nfalse\n0\n\n");
    EXPECT_EQ(list, (SaveValue(SaveList{"", "", "", SaveValue::null(), false, 0, ""})));

    SaveValue rows = SaveList{SaveList{SaveValue(), 1}, VectorNumber{NAN}};
    EXPECT_EQ(SaveFormat::arrayTOcsv(rows).csv, "\t1\t\n0\t\n");
    EXPECT_EQ(rows, (SaveValue(SaveList{SaveList{"", 1}, VectorNumber{0}})));

    SaveValue reals = VectorVectorNumber{{NAN, 2}};
    EXPECT_EQ(SaveFormat::arrayTOcsv(reals).csv, "0\t2\t\n");
    EXPECT_EQ(reals, SaveValue(VectorVectorNumber{{0, 2}}));

    SaveValue texts = VectorText{"undefined", std::nullopt};
    EXPECT_EQ(SaveFormat::arrayTOcsv(texts).csv, "\nnull\n");
    EXPECT_EQ(texts, SaveValue(VectorText{"", std::nullopt}));
}

TEST(SaveFormatRead, ListTextsReadBackAsTextsAndBooleans) {
    struct Case {
        std::string text;
        std::string code;
        SaveList expected;
    };
    // Only closed elements count: "1\n2" gives just "1", and "1\t2\n" gives a row with just "1".
    // Numbers stay texts, since code A does not record the kind, but true and false become
    // booleans. A carriage return is dropped before the first line break and kept before the last.
    const std::vector<Case> cases = {
        {"12\ntrue\nfalse\nx\nnull\n", "A", {"12", true, false, "x", "null"}},
        {"", "A", {}},
        {"\n", "A", {""}},
        {"\n", "AA", {SaveList{}}},
        {"1\t2\t\n3\t\n", "AA", {SaveList{"1", "2"}, SaveList{"3"}}},
        {"1.5\na\t\n", "AA", {SaveList{}, SaveList{"a"}}},
        {"true\tx\t\n", "AA", {SaveList{true, "x"}}},
        {"a\r\nb\r\n", "A", {"a", "b\r"}},
        {"1\n2", "A", {"1"}},
        {"1\t2", "AA", {}},
        {"1\t2\n", "AA", {SaveList{"1"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveValue(SaveFormat::csvToArray(c.text, c.code)), SaveValue(c.expected)) << c.text;
}

TEST(SaveFormatRead, VectorTextsConvertToTheElementKind) {
    struct Case {
        std::string text;
        std::string code;
        SaveValue expected;
    };
    // Integers are cut toward zero and wrapped to 32 bits: -1.9 gives -1, 4294967297 is 2^32 + 1
    // and gives 1, and -1 read as unsigned gives 4294967295. Text that is no number gives 0. For
    // booleans, empty, null and undefined are false and other words such as x are true.
    const std::vector<Case> cases = {
        {"1\nabc\n 7 \n\n4294967297\n-1.9\n1e3\n", "VI", VectorInt{1, 0, 7, 0, 1, -1, 1000}},
        {"-1\n3.7\nx\n", "VUI", VectorUint{4294967295u, 3, 0}},
        {"0.1\n\n1e+21\n", "VN", VectorNumber{0.1, 0, 1e21}},
        {"a\nnull\nundefined\n\n", "VS", VectorText{"a", std::nullopt, std::nullopt, ""}},
        {"true\nfalse\nnull\nundefined\nx\n\n", "VB", VectorBool{true, false, false, false, true, false}},
        {"1\t2\t\n\n", "VVI", VectorVectorInt{{1, 2}, {}}},
        {"5\t\n", "VVUI", VectorVectorUint{{5}}},
        {"0.5\t\t\n", "VVN", VectorVectorNumber{{0.5, 0}}},
        {"null\tb\t\n", "VVS", VectorVectorText{{std::nullopt, "b"}}},
        {"true\tnull\t\t\n", "VVB", VectorVectorBool{{true, false, false}}},
        {"", "VVS", VectorVectorText{}},
        {"", "VB", VectorBool{}},
    };
    for (const auto& c : cases) {
        const auto read = SaveFormat::csvToVector(c.text, c.code);
        ASSERT_TRUE(read.has_value()) << c.code;
        EXPECT_EQ(*read, c.expected) << c.code << " " << c.text;
    }
    // Real vectors keep NaN for text that is no number, and NaN equals nothing, so this case
    // cannot sit in the table.
    const auto reals = SaveFormat::csvToVector("abc\n", "VN");
    EXPECT_TRUE(std::isnan(reals->getIf<VectorNumber>()->at(0)));
    EXPECT_FALSE(SaveFormat::csvToVector("1\n", "A").has_value());
    EXPECT_FALSE(SaveFormat::csvToVector("1\n", "VX").has_value());
}

TEST(SaveFormatRead, StoredRowsDecodeByTheirCode) {
    platform::Log::setEchoToStderr(false);
    // The history is shared through static functions, so it is emptied first; the check for no
    // warnings then covers just the known codes decoded before it.
    platform::Log::clearHistory();
    EXPECT_EQ(SaveFormat::decode("k", "true", "P"), SaveValue(true));
    EXPECT_EQ(SaveFormat::decode("k", "false", "P"), SaveValue(false));
    EXPECT_EQ(SaveFormat::decode("k", "1", "P"), SaveValue("1"));
    EXPECT_EQ(SaveFormat::decode("k", std::nullopt, "P"), SaveValue::null());
    EXPECT_EQ(SaveFormat::decode("k", "1\n2\n", "VI"), SaveValue(VectorInt{1, 2}));
    EXPECT_EQ(SaveFormat::decode("k", "a\n", "A"), SaveValue(SaveList{"a"}));
    EXPECT_FALSE(platform::Log::contains("<WARNING>"));

    // Outside the format: logged, read as a text so the row stays known and is not written over unread.
    EXPECT_EQ(SaveFormat::decode("odd", "1\n2\n", "ZZ"), SaveValue("1\n2\n"));
    EXPECT_TRUE(platform::Log::contains("[OneSQL] <WARNING> 不明な型コード「ZZ」のキー odd"));
    // A row without a code is read as text. A row with a vector code but no value is an empty
    // vector, not null as under P.
    EXPECT_EQ(SaveFormat::decode("none", "x", std::nullopt), SaveValue("x"));
    EXPECT_EQ(SaveFormat::decode("nulllist", std::nullopt, "VVI"), SaveValue(VectorVectorInt{}));
}

TEST(SaveFormatEscape, LineBreaksAndTabsInTextsSurviveAsOneElement) {
    const std::vector<std::string> texts = {"a\nb",           "tab\there",      "cr\rlf\r\n",  "\n",  "\t",
                                            "back\\slash\nx", kMark + "marked", "\\n literal", kMark, "ok"};
    for (const auto& text : texts) {
        // The second element shows whether a break leaked: an unescaped one would split the text
        // and push "next" out of place. Texts that already start with the mark must be escaped
        // too, or the reader would take their own first character for the sign.
        SaveValue list = SaveList{text, "next"};
        auto encoded = SaveFormat::arrayTOcsv(list);
        EXPECT_EQ(SaveValue(SaveFormat::csvToArray(encoded.csv, encoded.type)),
                  SaveValue(SaveList{text, "next"}))
            << text;

        SaveValue rows = SaveList{SaveList{text, "b"}};
        encoded = SaveFormat::arrayTOcsv(rows);
        EXPECT_EQ(SaveValue(SaveFormat::csvToArray(encoded.csv, encoded.type)), rows) << text;

        SaveValue vector = VectorText{text};
        encoded = SaveFormat::arrayTOcsv(vector);
        EXPECT_EQ(*SaveFormat::csvToVector(encoded.csv, encoded.type), vector) << text;

        SaveValue nested = VectorVectorText{{text, "z"}};
        encoded = SaveFormat::arrayTOcsv(nested);
        EXPECT_EQ(*SaveFormat::csvToVector(encoded.csv, encoded.type), nested) << text;
    }
    // Texts without those characters are written exactly as they are.
    SaveValue plain = SaveList{"\\n literal", "a\\tb", "x\x1By"};
    EXPECT_EQ(SaveFormat::arrayTOcsv(plain).csv, "\\n literal\na\\tb\nx\x1By\n");
    SaveValue escaped = SaveList{"a\nb"};
    EXPECT_EQ(SaveFormat::arrayTOcsv(escaped).csv, kMark + "a\\nb\n");
}

}  // namespace
}  // namespace tovinka::system
