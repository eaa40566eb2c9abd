/*
 * Feeds small JSON texts to an ArtCatalogue and checks either what find() returns afterwards or
 * which words the error string carries. Every test fills its own catalogue through addJson(), so
 * no state passes between them. A symbol comes from a declaration, or from a name pattern the
 * first time a matching name is looked up. checkNesting() is a separate step after a successful
 * addJson(), because catalogues whose symbols loop still load and are refused only there.
 */
#include "platform/art/ArtCatalogue.h"

#include <gtest/gtest.h>

namespace tovinka::platform {
namespace {

// The labels are written with frame 2 ahead of frame 1, and the child STAR has no definition in
// this text. Parsing must therefore cope with both: labels in any order, and a child whose symbol
// is unknown at load time.
const char* kButton = R"({
  "symbols": {
    "BUTTON": {
      "kind": "clip",
      "look": { "shape": "roundRect", "width": 200, "height": 60, "fill": "#f0a030", "caption": "GO" },
      "frames": 3,
      "labels": { "down": 2, "up": 1 },
      "actions": { "1": ["stop"], "3": ["gotoAndStop:up", "event:done"] },
      "frameLooks": { "2": { "fill": "#102030" }, "3": { "caption": "DONE" } },
      "children": [
        { "symbol": "STAR", "name": "star", "frames": [2, 3], "x": 5,
          "keys": [ { "frame": 3, "y": 7, "tween": true } ] },
        { "text": { "width": 80, "value": "hi" }, "name": "label" }
      ]
    },
    "CHIME": { "kind": "sound" }
  },
  "patterns": [
    { "match": "^IMG_BOOK_([0-9]+)$", "kind": "bitmap",
      "look": { "shape": "rect", "width": 96, "height": 96, "caption": "#$1" } }
  ]
})";

TEST(ArtCatalogueTest, ParsesSymbolsWithResolvedLooksAndChildren) {
    ArtCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.addJson(kButton, "button.json", error)) << error;
    const ArtSymbol* button = catalogue.find("BUTTON");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->frames, 3);
    ASSERT_EQ(button->labels.size(), 2u);
    // Labels come out ordered by frame: "up" on frame 1 is first although the text lists "down"
    // first.
    EXPECT_EQ(button->labels[0], (std::pair<int, std::string>{1, "up"}));
    ASSERT_EQ(button->actions.at(3).size(), 2u);
    // The text before the colon picks the action type and the rest is its argument, so
    // "gotoAndStop:up" gives GotoAndStop with "up". The actions of one frame keep their listed
    // order.
    EXPECT_EQ(button->actions.at(3)[0].type, ArtAction::Type::GotoAndStop);
    EXPECT_EQ(button->actions.at(3)[0].argument, "up");
    EXPECT_EQ(button->actions.at(3)[1].type, ArtAction::Type::Event);
    // Overrides accumulate: frame 3 keeps frame 2's fill and changes the caption.
    EXPECT_EQ(button->frameLooks.at(1).fill, 0xf0a030u);
    EXPECT_EQ(button->frameLooks.at(3).fill, 0x102030u);
    EXPECT_EQ(button->frameLooks.at(3).caption, "DONE");
    ASSERT_EQ(button->children.size(), 2u);
    EXPECT_EQ(button->children[0].keys[0].placement.x, 5);  // a key keeps what it does not change
    EXPECT_EQ(button->children[0].keys[0].placement.y, 7);
    // The label child gives no "frames", so it stays until the symbol's last frame, 3.
    EXPECT_EQ(button->children[1].lastFrame, 3);
    // A sound that names no file gets a path made from its symbol name.
    EXPECT_EQ(catalogue.find("CHIME")->file, "sound/CHIME.wav");
}

TEST(ArtCatalogueTest, PatternsMakeSymbolsOnFirstUse) {
    ArtCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.addJson(kButton, "button.json", error)) << error;
    size_t before = catalogue.size();
    const ArtSymbol* book = catalogue.find("IMG_BOOK_42");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->kind, ArtSymbol::Kind::Bitmap);
    // The pattern's $1 stands for the first captured group: IMG_BOOK_42 captures "42", so "#$1"
    // becomes "#42".
    EXPECT_EQ(book->look.caption, "#42");
    // The symbol made by the first lookup is stored, so a second lookup gives the same pointer and
    // the catalogue grows by one, not two.
    EXPECT_EQ(catalogue.find("IMG_BOOK_42"), book);
    EXPECT_EQ(catalogue.size(), before + 1);
    // The pattern takes digits only after the last underscore, so "x" does not match and no symbol
    // is made.
    EXPECT_EQ(catalogue.find("IMG_BOOK_x"), nullptr);
    EXPECT_EQ(catalogue.find("NOTHING"), nullptr);
}

// Each row pairs a faulty text with a piece of the message it must cause. The rows near a limit
// show which check catches them: 4e4444 is too large for a double and fails as JSON, while 1e300
// parses and is stopped by the frame number check.
TEST(ArtCatalogueTest, BadFilesAreRejectedWholeWithTheFileAndFaultNamed) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"symbols": {"A": {"frames": 4e4444}}})", "not valid JSON"},
        {R"({"symbol": {}})", "unknown member \"symbol\""},
        {R"({"symbols": {"A": {"colour": "#ffffff"}}})", "A: unknown member \"colour\""},
        {R"({"symbols": {"A": {"look": {"fill": "red"}}}})", "expected a colour"},
        {R"({"symbols": {"A": {"frames": 2, "labels": {"x": 3}}}})", "beyond the last frame"},
        {R"({"symbols": {"A": {"actions": {"1": ["jump"]}}}})", "unknown action"},
        {R"({"symbols": {"A": {"actions": {"1": ["gotoAndStop"]}}}})", "malformed action"},
        {R"({"symbols": {"A": {"actions": {"1": ["showChild"]}}}})", "malformed action"},
        {R"({"symbols": {"A": {"actions": {"1": ["childGotoAndPlay:a"]}}}})", "malformed action"},
        {R"({"symbols": {"A": {"actions": {"1": ["childGotoAndPlayUnless::walk"]}}}})", "malformed action"},
        {R"({"symbols": {"A": {"children": [{"name": "x"}]}}})", "exactly one of"},
        {R"({"patterns": [{"match": "(", "kind": "clip"}]})", "not a valid regular expression"},
        {R"j({"patterns": [{"match": "A_(\\d)\\1111111111111111111111"}]})j", "without back-references"},
        {R"({"patterns": [{"match": "A{11111111111111111111}"}]})", "counts above 9999"},
        {R"({"patterns": [{"match": "A{2,11111111111111111111}"}]})", "counts above 9999"},
        {R"({"patterns": [{"match": "IM*******************}],*** "}]})", "repeated repetitions"},
        {R"({"symbols": {"OK": {}, "B": {"kind": "movie"}}})", "unknown kind"},
        {R"({"symbols": {"Huge": {"frames": 2147483647}}})", "Huge.frames: expected a frame number"},
        {R"({"symbols": {"Far": {"frames": 1e300}}})", "Far.frames: expected a frame number"},
        {R"({"symbols": {"Late": {"actions": {"99999999999": ["stop"]}}}})", "no frame number"},
        {R"({"symbols": {"Wide": {"look": {"width": 1e9, "height": 5}}}})", "Wide.look.width: expected a size"},
        {R"({"symbols": {"Neg": {"look": {"height": -4}}}})", "Neg.look.height: expected a size"},
        {R"({"symbols": {"T": {"children": [{"text": {"size": 1e7}}]}}})", "T.children[0].text.size"},
    };
    for (const auto& c : cases) {
        // A fresh catalogue for each row keeps one row's outcome from affecting the next.
        ArtCatalogue catalogue;
        std::string error;
        EXPECT_FALSE(catalogue.addJson(c.json, "bad.json", error)) << c.json;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // This bites on the row that declares a valid OK next to a B of unknown kind: OK must not
        // remain when B fails.
        EXPECT_EQ(catalogue.find("OK"), nullptr) << "a faulty file must add nothing";
    }
}

TEST(ArtCatalogueTest, ASymbolDefinedInTwoFilesIsAnError) {
    ArtCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.addJson(R"({"symbols": {"A": {}}})", "one.json", error));
    // The two definitions are identical, yet the second is still refused: the name alone decides.
    EXPECT_FALSE(catalogue.addJson(R"({"symbols": {"A": {}}})", "two.json", error));
    EXPECT_NE(error.find("defined twice"), std::string::npos);
}

// The first two rows come back to a name already on the path, directly or through A > B > C > A.
// The third never repeats a name: Step_1 captures "1" and places Step_11, which places Step_111,
// and so on. Comparing names cannot catch that, so the depth limit of 32 ends it.
TEST(ArtCatalogueTest, SymbolsThatContainThemselvesAreRefusedWithTheSymbolNamed) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"symbols": {"Loop": {"children": [{"symbol": "Loop"}]}}})", "symbol \"Loop\" contains itself"},
        {R"({"symbols": {"A": {"children": [{"symbol": "B"}]}, "B": {"children": [{"symbol": "C"}]},
                         "C": {"children": [{"symbol": "A"}]}}})",
         "A > B > C > A"},
        {R"j({"symbols": {"Top": {"children": [{"symbol": "Step_1"}]}},
             "patterns": [{"match": "Step_(1+)", "children": [{"symbol": "Step_$11"}]}]})j",
         "nests symbols deeper than 32 levels"},
    };
    for (const auto& c : cases) {
        ArtCatalogue catalogue;
        std::string error;
        // Loading has to succeed here, which shows that the loop is found by checkNesting() and
        // not by addJson().
        ASSERT_TRUE(catalogue.addJson(c.json, "loops.json", error)) << error;
        EXPECT_FALSE(catalogue.checkNesting(error)) << c.json;
        EXPECT_NE(error.find("loops.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }

    // The same symbol placed twice side by side is no loop, and a child with no definition does
    // not fail the nesting check either.
    ArtCatalogue fine;
    std::string error;
    ASSERT_TRUE(fine.addJson(R"({"symbols": {"Leaf": {}, "Twice": {"children": [{"symbol": "Leaf"},
                                 {"symbol": "Leaf"}, {"symbol": "Unknown"}]}}})",
                             "fine.json", error));
    EXPECT_TRUE(fine.checkNesting(error)) << error;
}

TEST(ArtCatalogueTest, APatternSymbolThatContainsItselfIsNoSymbol) {
    ArtCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.addJson(R"j({"patterns": [{"match": "Self_(\\d)", "children": [{"symbol": "Self_$1"}]}]})j",
                                  "p.json", error))
        << error;
    // No declared symbol leads to a Self_ name, so the nesting check has nothing to follow and
    // passes. The loop shows only when a name is looked up: Self_3 would place Self_3, and find()
    // gives null.
    EXPECT_TRUE(catalogue.checkNesting(error));
    EXPECT_EQ(catalogue.find("Self_3"), nullptr);
}

}  // namespace
}  // namespace tovinka::platform
