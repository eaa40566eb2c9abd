/*
 * Checks the parser that turns a subset of HTML into plain text with styled runs, and the
 * TextField that measures, wraps and escapes text. Measures are mostly compared with each other or
 * with loose bounds, so the tests do not hang on the exact metrics of a font.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/display/HtmlTextParser.h"
#include "platform/display/TextField.h"

namespace tovinka::platform {
namespace {

TEST(HtmlTextParserTest, SubsetGivesTextAndStyledRuns) {
    StyleSheet sheet;
    // The 4 is relative, so the span's size is the base 20 + 4 = 24. The font tag inside it then
    // takes 2 off that, giving 22.
    sheet.setStyle("red", TextStyle{2.0, 0xFF0000, FontSize{4, true}, std::nullopt});
    TextFormat base;
    base.size = 20;
    base.color = 0x111111;
    auto r = HtmlTextParser::parse(
        "a<span class='red'>b<font size='-2' color=\"#00ff00\">c</font></span><br/><b>d</b> "
        "&amp;&lt;&gt;&quot;&#x41;",
        base, sheet);
    EXPECT_EQ(r.text, "abc\nd &<>\"A");
    ASSERT_GE(r.runs.size(), 4u);
    EXPECT_EQ(r.runs[0].end, 1u);
    EXPECT_EQ(r.runs[0].color, 0x111111u);
    EXPECT_EQ(r.runs[1].size, 24);
    EXPECT_EQ(r.runs[1].color, 0xFF0000u);
    EXPECT_EQ(r.runs[1].letterSpacing, 2);
    EXPECT_EQ(r.runs[2].size, 22) << "relative to the span's size";
    EXPECT_EQ(r.runs[2].color, 0x00FF00u);
    // Looked up by its style, as the number of runs is only bounded from below. Start and end are
    // offsets into the text, with the end not included.
    const auto& bold = *std::find_if(r.runs.begin(), r.runs.end(), [](const auto& run) { return run.bold; });
    EXPECT_EQ(r.text.substr(bold.start, bold.end - bold.start), "d");
}

TEST(HtmlTextParserTest, BadMarkupIsKeptAsTextOrDroppedWithALogLine) {
    // The log history is shared, so a line left by an earlier test could otherwise satisfy the
    // checks below.
    Log::clearHistory();
    struct Case {
        const char* html;
        const char* text;
        const char* log;
    };
    for (Case c : {Case{"<p>x</p>", "x", "unsupported HTML tag <p>"}, Case{"a < b", "a < b", "unclosed tag"},
                   Case{"&bogus; &", "&bogus; &", nullptr},
                   Case{"<font size='huge'>y</font>", "y", "bad font size"}, Case{"</b>z", "z", nullptr}}) {
        auto r = HtmlTextParser::parse(c.html, {}, {});
        EXPECT_EQ(r.text, c.text) << c.html;
        // Rows without a log text check the result only; they do not claim that nothing was
        // logged.
        if (c.log) {
            EXPECT_TRUE(Log::contains(c.log)) << c.html;
        }
    }
}

TEST(TextFieldTest, MeasuresGrowWithTextAndAutoSizeFollows) {
    TextField field;
    TextFormat f;
    f.size = 24;
    field.setDefaultTextFormat(f);
    field.setText("A");
    double one = field.textWidth();
    field.setText("AAAA");
    EXPECT_GT(field.textWidth(), one * 3);
    double lineHeight = field.textHeight();
    EXPECT_GT(lineHeight, 20);
    field.setText("日本語\n二行目");
    EXPECT_EQ(field.numLines(), 2);
    EXPECT_GT(field.textHeight(), lineHeight * 1.8);
    field.setX(100);
    field.setAutoSize(TextFieldAutoSize::Center);
    EXPECT_NEAR(field.boxWidth(), field.textWidth() + 4, 1e-9);
    // The box was 100 wide at x 100, so its centre was 150. Automatic sizing changes the width and
    // must move x to keep that centre.
    EXPECT_NEAR(field.x() + field.boxWidth() / 2, 150, 1e-9) << "centre kept";
    field.setHtmlText("<font size='+24'>大</font>");
    EXPECT_GT(field.textHeight(), lineHeight * 1.5);
}

TEST(TextFieldTest, WordWrapBreaksAtTheBoxAndLayoutIsCached) {
    TextField field;
    field.setWidth(80);
    field.setWordWrap(true);
    field.setText("one two three four five six seven");
    EXPECT_GT(field.numLines(), 2);
    // The text gets 4 less than the box of 80; the small addition allows for rounding.
    EXPECT_LE(field.textWidth(), 76 + 1e-6);
    auto version = field.layoutVersion();
    field.setText("one two three four five six seven");
    // Asking for a measure would carry out a layout still waiting, so an unchanged version really
    // means none was needed.
    field.textWidth();
    EXPECT_EQ(field.layoutVersion(), version) << "same text: no new layout";
    field.setText("changed");
    EXPECT_NE(field.layoutVersion(), version);
}

TEST(TextFieldTest, PlainTextReadsBackAsEscapedHtmlAndInvalidUtf8IsRepaired) {
    TextField field;
    field.setText("a<b>&");
    EXPECT_EQ(field.htmlText(), "a&lt;b&gt;&amp;");
    // The byte 0xFF never occurs in valid UTF-8. The test leaves open what replaces it and asks
    // only that the start survives and the text can be measured.
    field.setText(std::string("ok\xFF"));
    EXPECT_EQ(field.text().substr(0, 2), "ok");
    EXPECT_GT(field.textWidth(), 0);
}

}  // namespace
}  // namespace tovinka::platform
