/*
 * Drives a text display adapter step by step and checks what its text field shows, whether it
 * still reports typing and how often its callback has run. A table of cases covers the timing:
 * each step first performs the owner's action, if there is one, then one playLoop(), then
 * compares. Two further tests cover the UTF-16 length, the colour, a callback that sets a new
 * text, and disposal with a text pending.
 */
#include "lib/TextDisplayAdapter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextField.h"

namespace tovinka::lib {
namespace {

// One step of a case: what the owner does before the step, then what the step must leave behind.
struct Step {
    // Empty when the owner does nothing before this step.
    std::function<void(TextDisplayAdapter&, std::function<void()>)> before;
    std::string shown;
    bool displaying;
    // Total since the start of the case, not the calls made in this step alone.
    int calls;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// The owner's actions; each gets the counting callback of the case.
void set(TextDisplayAdapter& a, std::function<void()> cb, const std::string& text) {
    a.setText(text, 0x333333, std::move(cb));
}

TEST(TextDisplayAdapterTest, StepsAndCallbacksFollowTheTypingRules) {
    const auto setHello = [](TextDisplayAdapter& a, std::function<void()> cb) { set(a, cb, "Hello world"); };
    const auto setOne = [](TextDisplayAdapter& a, std::function<void()> cb) { set(a, cb, "A"); };
    const auto setEmpty = [](TextDisplayAdapter& a, std::function<void()> cb) { set(a, cb, ""); };
    const auto setLong = [](TextDisplayAdapter& a, std::function<void()> cb) { set(a, cb, "abcdefghij"); };
    // The units are a, two for the sheep, and b. Step 3 would show two units and so half the
    // sheep, so it stays at "a"; step 4 shows three, and step 5 the whole text.
    const auto setEmoji = [](TextDisplayAdapter& a, std::function<void()> cb) { set(a, cb, "a\U0001F411b"); };
    const auto clear = [](TextDisplayAdapter& a, std::function<void()>) { a.clearText(); };
    const auto finish = [](TextDisplayAdapter& a, std::function<void()>) { a.displayAllText(); };
    const auto none = nullptr;

    std::vector<Step> hello = {{setHello, "", true, 0}};
    // Step k shows k - 1 units: "H" on step 2, "Hello worl" on step 11. Step 12 then shows all 11
    // units and runs the callback, and step 13 must not run it again.
    for (int k = 2; k <= 11; ++k) hello.push_back({none, std::string("Hello world").substr(0, k - 1), true, 0});
    hello.push_back({none, "Hello world", false, 1});
    hello.push_back({none, "Hello world", false, 1});

    const std::vector<Case> cases = {
        {"a new adapter blanks its field on its first step, then is finished", {{none, "", false, 0}, {none, "", false, 0}}},
        // The adapter holds the empty text already, so the callback is not taken.
        {"an empty text", {{setEmpty, "", false, 0}, {none, "", false, 0}}},
        {"one unit", {{setOne, "", true, 0}, {none, "A", false, 1}, {none, "A", false, 1}}},
        {"n units: k - 1 on step k, the whole text and the callback on step n + 1", hello},
        {"the same text again while typing restarts nothing",
         {{setOne, "", true, 0}, {setOne, "A", false, 1}, {setOne, "A", false, 1}}},
        {"the same text again once finished runs no callback again",
         {{setHello, "", true, 0}, {finish, "Hello world", false, 1}, {setHello, "Hello world", false, 1},
          {none, "Hello world", false, 1}}},
        {"a clear keeps the pending callback, which runs as the field is blanked",
         {{setLong, "", true, 0}, {none, "a", true, 0}, {clear, "", false, 1}, {none, "", false, 1}}},
        {"a clear after finishing runs nothing",
         {{setOne, "", true, 0}, {none, "A", false, 1}, {clear, "", false, 1}}},
        {"an early finish after the third step writes everything on the fourth",
         {{setLong, "", true, 0}, {none, "a", true, 0}, {none, "ab", true, 0}, {finish, "abcdefghij", false, 1},
          {none, "abcdefghij", false, 1}}},
        {"an early finish before the first step", {{setLong, "", true, 0}, {finish, "abcdefghij", false, 1}}},
        {"an early finish of a cleared adapter has nothing to write",
         {{clear, "", false, 0}, {finish, "", false, 0}}},
        {"a character of two units is never cut in two",
         {{setEmoji, "", true, 0}, {none, "a", true, 0}, {none, "a", true, 0}, {none, "a\U0001F411", true, 0},
          {none, "a\U0001F411b", false, 1}}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = std::make_shared<platform::TextField>();
        // Old content lets the first step prove that the adapter blanks the field.
        field->setText("old");
        TextDisplayAdapter adapter(field);
        EXPECT_TRUE(adapter.isDisplaying()) << "until one step has run";
        int calls = 0;
        int stepNo = 0;
        for (const Step& s : c.steps) {
            ++stepNo;
            SCOPED_TRACE("step " + std::to_string(stepNo));
            // Each action that sets a text passes a new callback on the same counter, so a
            // callback run twice and a second one accepted by mistake both show in calls.
            if (s.before) s.before(adapter, [&calls] { ++calls; });
            adapter.playLoop();
            EXPECT_EQ(field->text(), s.shown);
            EXPECT_EQ(adapter.isDisplaying(), s.displaying);
            EXPECT_EQ(calls, s.calls);
        }
        adapter.dispose();
    }
}

TEST(TextDisplayAdapterTest, LengthsCountUtf16UnitsAndTheColourIsApplied) {
    auto field = std::make_shared<platform::TextField>();
    TextDisplayAdapter adapter(field);
    adapter.setText("caf\u00e9 \U0001F411", 0x1333333);
    // Four units for the word, one for the space and two for the sheep.
    EXPECT_EQ(adapter.textLength(), 7);
    adapter.playLoop();
    EXPECT_EQ(field->defaultTextFormat().color, 0x333333u) << "a 24-bit colour";
    adapter.setText("bad \xff byte", 0x112233);
    // Three letters, a space, the replacement character, a space and four letters.
    EXPECT_EQ(adapter.textLength(), 10) << "a broken byte counts as one replacement character";
}

TEST(TextDisplayAdapterTest, ACallbackMayReplaceTheTextAndADisposedAdapterWritesNothing) {
    auto field = std::make_shared<platform::TextField>();
    TextDisplayAdapter adapter(field);
    int second = 0;
    adapter.setText("x", 0, [&] { adapter.setText("yz", 0, [&] { ++second; }); });
    adapter.playLoop();
    // The second step shows "x" and runs its callback, which sets "yz" from inside playLoop().
    adapter.playLoop();
    EXPECT_EQ(field->text(), "x");
    EXPECT_TRUE(adapter.isDisplaying()) << "the new text starts";
    // Blank, "y", then "yz" with the second callback: n + 1 steps for n units again.
    for (int i = 0; i < 3; ++i) adapter.playLoop();
    EXPECT_EQ(field->text(), "yz");
    EXPECT_EQ(second, 1);

    adapter.setText("later", 0, [&] { ++second; });
    adapter.dispose();
    // Six steps would finish the five units of "later", so ten are enough to show that disposal
    // dropped both text and callback.
    for (int i = 0; i < 10; ++i) adapter.playLoop();
    EXPECT_EQ(field->text(), "yz");
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace tovinka::lib
