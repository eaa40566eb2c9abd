/*
 * Tests the two text codings used for network traffic: URL-encoded name and value pairs, and
 * Base64. Both decoders return an optional, so empty input, which is valid and gives an empty
 * result, stays distinct from damaged input, which gives nothing. The round trips feed an
 * encoder's output back to its decoder, while fixed examples pin the exact form.
 */
#include "platform/net/FormCoding.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/net/Base64.h"

namespace tovinka::platform {
namespace {

TEST(FormCodingTest, DecodesReplyPairsInOrder) {
    // "%2B" gives a real plus while a bare "+" gives a space. The empty piece in "&&" is skipped,
    // but "empty=" stays as a pair with an empty value, and three escapes make up one UTF-8
    // character.
    auto pairs = FormCoding::decode("res_stat=ok&savekey=AB%2BC%2F%3D&empty=&rand_id=12+34&&x=%E3%81%82");
    ASSERT_TRUE(pairs);
    FormCoding::Pairs expected = {{"res_stat", "ok"},
                                  {"savekey", "AB+C/="},
                                  {"empty", ""},
                                  {"rand_id", "12 34"},
                                  {"x", "\xE3\x81\x82"}};
    EXPECT_EQ(*pairs, expected);
    EXPECT_EQ(FormCoding::decode("")->size(), 0u);
}

TEST(FormCodingTest, RejectsTextThatIsNotUrlEncodedPairs) {
    // Covers a piece without "=", an empty name, escapes with wrong or too few digits, a raw
    // space, a raw line break and an encoded zero byte. One bad piece spoils the whole text:
    // "a=1&b" does not return its good half.
    for (const char* text : {"<html><body>500 Internal Server Error</body></html>", "res_stat", "a=1&b",
                             "=value", "a=%ZZ", "a=%4", "a=x y", "a=\n", "a=%00b", "<html>\r\n<body>\r\n"}) {
        Log::clearHistory();
        EXPECT_FALSE(FormCoding::decode(text)) << text;
        EXPECT_TRUE(Log::contains("FormCoding: the reply is not URL-encoded pairs")) << text;
        ASSERT_EQ(Log::history().size(), 1u) << text;
        // Two of the texts contain line breaks, which must not reach the log, where they would
        // split one entry into several lines.
        EXPECT_EQ(Log::history()[0].find_first_of("\r\n"), std::string::npos) << "one log line: " << text;
    }
}

TEST(FormCodingTest, EncodeRoundTripsAnyText) {
    // Names and values contain the separators themselves, which would break the pairs apart if
    // they were not escaped.
    FormCoding::Pairs pairs = {{"jsonStr", "AB+/=="}, {"name with space", "a&b=c%d\xE3\x81\x82"}, {"n", ""}};
    std::string body = FormCoding::encode(pairs);
    EXPECT_EQ(body.find(' '), std::string::npos);
    EXPECT_EQ(FormCoding::decode(body), pairs);
}

TEST(Base64Test, RoundTripsEveryByteAndKnownVectors) {
    std::vector<uint8_t> all;
    // 256 bytes are 85 groups of three and one left over, so the round trip also passes through
    // padding.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    EXPECT_EQ(Base64::decode(Base64::encode(all)), all);
    // Three bytes fill four characters exactly, two need one "=" and a single byte needs two.
    EXPECT_EQ(Base64::encode({'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(Base64::encode({'M', 'a'}), "TWE=");
    EXPECT_EQ(Base64::decode("TQ=="), (std::vector<uint8_t>{'M'}));
    EXPECT_EQ(Base64::decode(""), std::vector<uint8_t>{});
}

TEST(Base64Test, RejectsDamagedText) {
    // In order: a length that is no multiple of four, a foreign character, a space between groups,
    // too much padding, padding at the start, and a trailing line break.
    for (const char* text : {"TWF", "TW$u", "TWFu TWFu", "T===", "=TWF", "TWFu\n"}) {
        EXPECT_FALSE(Base64::decode(text)) << text;
    }
}

}  // namespace
}  // namespace tovinka::platform
