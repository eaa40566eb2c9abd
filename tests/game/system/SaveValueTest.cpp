/*
 * Pins how a SaveValue becomes text, a number or a bool, and when two of them count as equal.
 * Tests mostly walk a table of inputs and expected results, streaming the value or its text so
 * that a failing row can be found. Number writing and parsing are tabled separately and then
 * joined in a random round trip, so the two must change together. Loose equality is covered for
 * scalars, then for lists and vectors, where it has to agree with sameArray.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "game/system/SaveValuePrinter.h"
#include "system/SaveValue.h"

namespace tovinka::system {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SaveValueNumberText, WritesTheShortestRoundTripForm) {
    // Plain digits run up to 1e20 and down to 1e-6; 1e21 and 1e-7 switch to an exponent.
    // 9007199254740993 is 2^53 + 1, which no double holds, so the literal itself already rounds to
    // the even neighbour ending in 992.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123.456, "123.456"},
        {4294967295.0, "4294967295"},
        {9007199254740993.0, "9007199254740992"},
        {1e20, "100000000000000000000"},
        {1.2345678901234568e20, "123456789012345680000"},
        {1e21, "1e+21"},
        {1.5e300, "1.5e+300"},
        {1e-6, "0.000001"},
        {1.5e-6, "0.0000015"},
        {1e-7, "1e-7"},
        {-2.5e-8, "-2.5e-8"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(SaveValue::numberText(value), text) << value;
}

TEST(SaveValueNumberText, EveryFiniteDoubleReadsBackBitExact) {
    // The fixed seed yields the same bit patterns on each run, so a failure can be reproduced.
    std::mt19937_64 bits(20240307);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(bits());
        // Random bits can form an infinity or a NaN, and a NaN's payload bits would not survive
        // being written as text.
        if (!std::isfinite(value)) continue;
        const double back = SaveValue::parseNumber(SaveValue::numberText(value));
        // Comparing bits catches a lost sign that == would miss, since 0.0 == -0.0. Negative zero
        // is written as "0", so positive zero is expected back.
        ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(value == 0 ? 0.0 : value))
            << SaveValue::numberText(value);
    }
}

TEST(SaveValueParseNumber, ReadsTextsAsANumericConversionWould) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"", 0},         {"   ", 0},   {" 12 ", 12},       {"\t-0.5\n", -0.5},
        {"+5", 5},       {".5", 0.5},  {"5.", 5},          {"1e3", 1000},
        {"1E-2", 0.01},  {"0x1F", 31}, {"Infinity", kInf}, {"-Infinity", -kInf},
        {"1e400", kInf},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(SaveValue::parseNumber(text), value) << text;
    // The whole text must form a number: "12abc" and "1e" fail rather than yield their leading
    // digits. The C library's strtod accepts "inf", so its result can't be passed on unchecked.
    for (const char* text :
         {"abc", "inf", "nan", "NaN", "1e", "1,000", ".", "-", "0x", "0xZ", "12abc", "true"}) {
        EXPECT_TRUE(std::isnan(SaveValue::parseNumber(text))) << text;
    }
}

TEST(SaveValueConversions, FollowTheLooseNumericRules) {
    struct Case {
        SaveValue value;
        int32_t asInt;
        uint32_t asUint;
        bool asBool;
    };
    // Integers drop the fraction, then wrap modulo 2^32: -3.9 becomes -3, which is 4294967293
    // unsigned, and "4294967297" becomes 1. Text is true unless empty, so "abc" is true although
    // its integer is 0.
    const std::vector<Case> cases = {
        {SaveValue(), 0, 0, false},
        {SaveValue::null(), 0, 0, false},
        {true, 1, 1, true},
        {"1", 1, 1, true},
        {"", 0, 0, false},
        {"abc", 0, 0, true},
        {"-1", -1, 4294967295u, true},
        {"4294967297", 1, 1, true},
        {3.9, 3, 3, true},
        {-3.9, -3, 4294967293u, true},
        {2147483648.0, -2147483647 - 1, 2147483648u, true},
        {kNaN, 0, 0, false},
        {4000000000u, -294967296, 4000000000u, true},
        {SaveList{}, 0, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.toInt(), c.asInt) << c.value.toText();
        EXPECT_EQ(c.value.toUint(), c.asUint) << c.value.toText();
        EXPECT_EQ(c.value.toBool(), c.asBool) << c.value.toText();
    }
    // Unset and null both give integer 0; only toNumber tells them apart.
    EXPECT_TRUE(std::isnan(SaveValue().toNumber()));
    EXPECT_EQ(SaveValue::null().toNumber(), 0);
    EXPECT_EQ(SaveValue("0.1").toNumber(), 0.1);
}

TEST(SaveValueEquality, ScalarsCompareLooselyAsTheFlushDoes) {
    struct Case {
        SaveValue a, b;
        bool equal;
    };
    // Null and unset equal each other but not 0 or "". The text "true" doesn't parse as a number,
    // so it differs from true, while "1" matches it.
    const std::vector<Case> cases = {
        {"5", 5, true},
        {"", 0, true},
        {"1.0", 1, true},
        {" 7 ", 7u, true},
        {5u, 5.0, true},
        {true, 1, true},
        {true, "1", true},
        {false, "0", true},
        {true, "true", false},
        {"a", "a", true},
        {"a", "b", false},
        {"abc", 0, false},
        {SaveValue::null(), SaveValue(), true},
        {SaveValue::null(), 0, false},
        {SaveValue(), "", false},
        {SaveValue(), kNaN, false},
        {kNaN, kNaN, false},
        {"1", SaveList{"1"}, false},
        {SaveValue::null(), SaveList{}, false},
    };
    // Both orders are tried because the comparison must be symmetric.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.looselyEquals(c.b), c.equal) << c.a.toText() << " vs " << c.b.toText();
        EXPECT_EQ(c.b.looselyEquals(c.a), c.equal) << c.b.toText() << " vs " << c.a.toText();
    }
}

TEST(SaveValueEquality, ListsCompareDeeplyByKindAndValue) {
    struct Case {
        SaveValue a, b;
        bool same;
    };
    // Inside a list, kinds count: "1" differs from 1 and null from unset, though each pair is
    // loosely equal as scalars. Number types still mix, so 1 matches 1.0, but typed vectors match
    // only their own type.
    const std::vector<Case> cases = {
        {SaveList{1, "x", true}, SaveList{1.0, "x", true}, true},
        {SaveList{"1"}, SaveList{1}, false},
        {SaveList{true}, SaveList{1}, false},
        {SaveList{SaveValue::null()}, SaveList{SaveValue()}, false},
        {SaveList{SaveList{"a", 2}}, SaveList{SaveList{"a", 2u}}, true},
        {SaveList{SaveList{"a"}}, SaveList{SaveList{"b"}}, false},
        {SaveList{VectorInt{1}}, SaveList{VectorUint{1}}, false},
        {SaveList{1, 2}, SaveList{1}, false},
        {VectorInt{1, 2}, VectorInt{1, 2}, true},
        {VectorInt{1, 2}, VectorUint{1, 2}, false},
        {VectorInt{1, 2}, SaveList{1, 2}, false},
        {VectorText{"a", std::nullopt}, VectorText{"a", std::nullopt}, true},
        {VectorVectorBool{{true}, {}}, VectorVectorBool{{true}, {false}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.sameArray(c.b), c.same) << c.a.toText() << " vs " << c.b.toText();
        EXPECT_EQ(c.a.looselyEquals(c.b), c.same);
    }
}

TEST(SaveValueKinds, AccessorsReportTheHeldKind) {
    SaveValue list = SaveList{1, "a"};
    EXPECT_TRUE(list.isList() && list.isArray() && !list.isVector());
    ASSERT_NE(list.getIf<SaveList>(), nullptr);
    // The pointer reaches the held list itself, so the push shows up in the value's text.
    list.getIf<SaveList>()->push_back(true);
    EXPECT_EQ(list.toText(), "1,a,true");

    const SaveValue vector = VectorVectorUint{{1, 2}, {3}};
    EXPECT_TRUE(vector.isVector() && vector.isArray() && !vector.isList());
    // Nested rows are flattened, leaving no trace of where one ends.
    EXPECT_EQ(vector.toText(), "1,2,3");
    EXPECT_TRUE(SaveValue(uint32_t{3}).isNumber());
    EXPECT_TRUE(SaveValue("x").isText());
    EXPECT_TRUE(SaveValue().isUnset() && SaveValue().isNullOrUnset());
}

}  // namespace
}  // namespace tovinka::system
