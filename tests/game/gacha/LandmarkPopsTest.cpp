/*
 * Checks the popups that follow a landmark draw and the list of collected landmarks, together with
 * how bad landmark data is read. Some popups are built alone and initialized directly, which tests
 * their texts and icons without a pull; others are reached through the machine, which tests timing
 * and what closes with what. Landmarks start at 51, so list row 0 is landmark 51 and row 3 is
 * landmark 54. Objects built alone are disposed by the test itself.
 */
#include <gtest/gtest.h>

#include "game/gacha/GachaPopFixture.h"
#include "scenes/Common/SharePop.h"
#include "scenes/Gacha/DecorationListPop/DecorationListPop.h"
#include "scenes/Gacha/DecorationListPop/DecorationListContent.h"
#include "scenes/Gacha/DecorationListPop/ScrollContainer.h"
#include "scenes/Gacha/DuplicateDecorationPop.h"
#include "scenes/Gacha/NewDecorationPop.h"
#include "system/SaveValue.h"

namespace tovinka::testing {
namespace {

using scenes::Gacha::DuplicateDecorationPop;
using scenes::Gacha::NewDecorationPop;
using scenes::Gacha::DecorationListPop::DecorationListPop;
using scenes::Gacha::DecorationListPop::DecorationListContent;

using LandmarkPopsTest = GachaPopFixture;

TEST_F(LandmarkPopsTest, TheNewLandmarkNamesItsPastureAndShowsItsCloseButtonLate) {
    struct Case {
        uint32_t no;
        const char* name;
        const char* sentence;
    };
    const std::vector<Case> cases = {
        {51, "Signboard", "You built a new landmark in Plain Pastures!"},
        {66, "Bell", "You built a new landmark in Airship Pastures!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        auto deco = std::make_shared<NewDecorationPop>(*main->services());
        // The popup takes everything it shows from the landmark number, including the pasture in
        // the sentence: 51 belongs to Plain Pastures and 66 to Airship Pastures.
        deco->initialize(c.no);
        EXPECT_EQ(deco->currentLabel(), "init");
        EXPECT_EQ(child<platform::MovieClip>(*deco, "icon")->currentLabel(),
                  main->master->decoration->code(c.no));
        EXPECT_EQ(textOf(child<platform::MovieClip>(*deco, "nameBoard").get(), "nameText"), c.name);
        EXPECT_EQ(textOf(child<platform::MovieClip>(*deco, "description").get(), "descriptionText"), c.sentence);
        deco->dispose();
    }
    pro().charges().setGoldGachaNoHitCount(5);
    open(true);
    pull();
    // The landmark popup is null until one is drawn, so the pointer is tested before isShowing.
    // The count runs from the tap, through the box opening, to the popup's showing.
    ASSERT_EQ(stepsUntil([this] { return pop->newDecorationPop() && pop->newDecorationPop()->isShowing(); }, 100),
              GachaPop::BOX_OPEN_DELAY_FRAMES + GachaPop::DECORATION_POP_DELAY_FRAMES);
    auto deco = pop->newDecorationPop();
    auto close = child<platform::MovieClip>(*deco, "closeButton");
    // The popup's own delays start only when its appearance has played to the stop label, so that
    // point is awaited first. A result of -1 means it was not reached within 40 steps and ends the
    // test.
    const int appear = stepsUntil([&] { return pop->presenter().currentAnimation()->currentLabel() == "stop"; }, 40);
    ASSERT_GE(appear, 0);
    EXPECT_FALSE(close->visible());
    // The frame of the appearance already ran the popup's first delay pass.
    EXPECT_EQ(stepsUntil([&] { return sePlaying("DECO_GET_1"); }, 100),
              static_cast<int>(NewDecorationPop::DECO_GET_SOUND_DELAY_FRAMES) - 1);
    // This wait starts at the sound, not at the appearance, so the close button comes after both
    // delays in turn.
    EXPECT_EQ(stepsUntil([&] { return close->visible(); }, 100), NewDecorationPop::CLOSE_BUTTON_DELAY_FRAMES);
    EXPECT_FALSE(pop->shouldClose()) << "the machine stays open behind it";
    // The share: the landmark's text and picture.
    tapOn(child<platform::MovieClip>(*deco, "shareButton"));
    ASSERT_NE(deco->shareDecorationPop(), nullptr);
    EXPECT_EQ(deco->shareDecorationPop()->shareMessage, "Baarloo\n ★I built a Signboard!★\n #Baarloo");
    EXPECT_EQ(deco->presenter().currentPopup(), deco->shareDecorationPop());
    // The share popup sits on the landmark popup's own presenter, so it has to go before the close
    // button beneath it is tapped.
    deco->shareDecorationPop()->close();
    step(30);
    tapOn(close);
    // The second tap lands while the popup is already closing and must not disturb the closing of
    // the landmark and then the machine.
    tapOn(close);
    for (int i = 0; i < 60 && provider->isShowingPopup(); ++i) step();
    EXPECT_FALSE(provider->isShowingPopup()) << "closing the landmark closed the machine";
    EXPECT_TRUE(pop->isDropNewDeco);
    EXPECT_EQ(pop->dropDecoNo, 51);
    // The count was set to 5 before the pull; drawing a landmark resets it, and the reset is in
    // the store as well.
    EXPECT_EQ(storeInt("goldGachaNoHitCount"), 0);
}

TEST_F(LandmarkPopsTest, TheDuplicateShowsTheAmountPaid) {
    ownLandmarksUpTo(51);
    pro().sales().setPeakSalesPerDay(1234);
    // Starting from no money makes the balance after the pull equal to the payment: five times the
    // peak daily sales, 5 * 1234 = 6170. The popup writes that amount as 6.17B.
    setMoney(0);
    pro().charges().setGoldGachaNoHitCount(5);
    open(true);
    pull();
    step(GachaPop::BOX_OPEN_DELAY_FRAMES + GachaPop::DECORATION_POP_DELAY_FRAMES + 20);
    auto dup = pop->duplicateDecorationPop();
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(pop->presenter().currentPopup(), dup);
    EXPECT_DOUBLE_EQ(pro().money(), 6170);
    auto* price = dynamic_cast<platform::TextField*>(dup->getChildByName("priceText").get());
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), "6.17B");
    auto label = child<platform::MovieClip>(*dup, "decoNameLabel");
    EXPECT_EQ(textOf(label.get(), "decoNameText"), "Signboard");
    // The label's width is part of its position, so the expected x is worked out from the width it
    // has with this name: a label 80 wide would stand 40 past NAME_CENTRE_X.
    EXPECT_NEAR(label->x(), DuplicateDecorationPop::NAME_CENTRE_X + label->width() / 2, 1e-6);
    EXPECT_EQ(child<platform::MovieClip>(*dup, "icon")->currentLabel(), "signboard_1");
    EXPECT_EQ(dup->bgLayer()->parent()->name(), "background") << "its background goes behind it";
    EXPECT_TRUE(sePlaying("DECO_GET_2"));
    tapOn(child<platform::MovieClip>(*dup, "closeButton"));
    step(30);
    EXPECT_FALSE(pop->presenter().isShowingPopup());
    EXPECT_FALSE(pop->shouldClose()) << "a duplicate leaves the machine open";
}

TEST_F(LandmarkPopsTest, TheListCountsRowsAndPercentages) {
    struct Row {
        uint32_t index;
        const char* frame;
        const char* icon;
        const char* name;
        const char* percentage;
    };
    struct Case {
        const char* name;
        uint32_t ownedUpTo;
        bool statue;
        std::vector<std::pair<uint32_t, uint32_t>> grades;  // landmark, grade
        const char* count;
        std::vector<Row> rows;
    };
    // The landmark table's bonuses: 0.02 for the signboard at grade 1, 0.042 for the well at grade 2.
    const std::string rate51 = "2%";
    // A bonus of 0.042 is 4.2 percent and is shown as 4%. Both strings are declared before the
    // table because its rows keep pointers into them, which must stay valid through the loop.
    const std::string rate52g2 = "4%";
    const std::vector<Case> cases = {
        {"none owned", 0, false, {}, "0/19", {{0, "locked", "", "", ""}, {18, "locked", "", "", ""}}},
        {"two owned, one at grade 2", 52, false, {{52, 2}}, "2/19",
         {{0, "unlocked", "signboard_1", "Signboard", rate51.c_str()},
          {1, "unlocked", "well_2", "Well", rate52g2.c_str()},
          {2, "locked", "", "", ""}}},
        {"all and the statue", 69, true, {}, "19/19", {{18, "unlocked", "chicken_1", "Chicken Coop", ""}}},
    };
    auto list = std::make_shared<DecorationListPop>(*main->services());
    ASSERT_EQ(list->rows()->contents().size(), 19u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ownLandmarksUpTo(c.ownedUpTo);
        // The statue is landmark 70 and has to be added after ownLandmarksUpTo, which sets every
        // number above its limit to not owned. It does not count in the list: with it and all the
        // others owned, the text still reads 19/19.
        if (c.statue) pro().addDecoration(70);
        for (const auto& [no, grade] : c.grades) pro().updateDecorationGrade(no, grade);
        // The same list is filled again for each case, so a row left over from the case before
        // would show up as a wrong label or text.
        list->initialize();
        EXPECT_EQ(textOf(list.get(), "countText"), c.count);
        for (const Row& r : c.rows) {
            SCOPED_TRACE(r.index);
            const auto& row = list->rows()->contents()[r.index];
            EXPECT_EQ(row->currentLabel(), r.frame);
            // A locked row is compared by its frame only; its icon, name and percentage are not
            // read.
            if (std::string(r.frame) == "locked") continue;
            EXPECT_EQ(row->getChildAs<platform::MovieClip>("icon")->currentLabel(), r.icon);
            EXPECT_EQ(textOf(row.get(), "nameText"), r.name);
            if (*r.percentage) {
                EXPECT_EQ(textOf(row.get(), "percentageText"), r.percentage);
            }
        }
        // ownLandmarksUpTo passes levels only, so the grades are put back to 1 here before the
        // next case.
        for (const auto& [no, grade] : c.grades) pro().updateDecorationGrade(no, 1);
    }
    list->dispose();
}

TEST_F(LandmarkPopsTest, TheListOpensFromTheGoldenMachineAndIsRefilledEachTime) {
    open(true);
    tapOn(part("decorationButton"));
    auto list = pop->decorationListPop();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(pop->presenter().currentPopup(), list);
    EXPECT_EQ(textOf(list.get(), "countText"), "0/19");
    list->close();
    step(30);
    // The landmark is added while the list is closed. The second opening reuses the same object,
    // so a count of 1/19 proves that it is filled at each opening and not just when it is made.
    pro().addDecoration(51);
    tapOn(part("decorationButton"));
    EXPECT_EQ(pop->decorationListPop(), list) << "made once";
    EXPECT_EQ(textOf(list.get(), "countText"), "1/19");
    EXPECT_EQ(list->rows()->contents()[0]->currentLabel(), "unlocked");
}

TEST_F(LandmarkPopsTest, BadLandmarkRowsReadSafely) {
    auto row = std::make_shared<DecorationListContent>(*main->master);
    platform::Log::clearHistory();
    // The arguments are landmark, level and grade. A grade of 7 falls back to the picture of grade
    // 1 and leaves one log message, which is why the history is cleared first.
    row->initialize(51, 1, 7);
    EXPECT_EQ(row->getChildAs<platform::MovieClip>("icon")->currentLabel(), "signboard_1");
    EXPECT_EQ(logCount("grade 7; it reads as grade 1"), 1);
    // Number 99 names no landmark, and the row must hide its icon and not keep the signboard from
    // the call before.
    row->initialize(99, 1, 1);
    EXPECT_FALSE(row->getChildAs<platform::MovieClip>("icon")->visible()) << "no picture: the icon stays empty";
    row->dispose();
    // Three landmarks owned: the rows past them are locked.
    for (const auto& entry : pro().facilities().decorationLevelData())
        pro().facilities().setDecorationLevel(entry.no, entry.no < 54 ? 1 : 0);
    auto list = std::make_shared<DecorationListPop>(*main->services());
    list->initialize();
    EXPECT_EQ(textOf(list.get(), "countText"), "3/19");
    // Owning 51, 52 and 53 fills rows 0 to 2, so row 3 is the first locked one.
    EXPECT_EQ(list->rows()->contents()[3]->currentLabel(), "locked");
    list->dispose();
}

}  // namespace
}  // namespace tovinka::testing

namespace tovinka::testing {
namespace {

TEST_F(LandmarkPopsTest, BadSavedLandmarkRowsAreLoggedAndReadAsNotOwnedOrGradeOne) {
    using system::SaveList;
    // Saving first gives the store a complete state, so that only the landmark rows replaced below
    // are bad when it is loaded.
    pro().saveData();
    // Each row holds landmark, level and grade. The rows are 51 twice with different grades, an
    // unknown 99, 52 with a grade out of range, and 53 cut short after its number.
    main->so->data["decorationLevelData"] = SaveList{
        SaveList{uint32_t{51}, uint32_t{1}, uint32_t{1}}, SaveList{uint32_t{51}, uint32_t{1}, uint32_t{2}},
        SaveList{uint32_t{99}, uint32_t{1}, uint32_t{1}}, SaveList{uint32_t{52}, uint32_t{1}, uint32_t{7}},
        SaveList{uint32_t{53}}};
    platform::Log::clearHistory();
    pro().loadSavedData();
    // The size stays at the 20 entries of the landmark table: the unknown 99 adds none, and the
    // repeated 51 does not count twice.
    EXPECT_EQ(pro().facilities().decorationLevelData().size(), 20u);
    EXPECT_TRUE(pro().hasDecoration(51));
    EXPECT_EQ(pro().currentDecorationGrade(51), 2u) << "the last of repeated rows holds";
    // A saved grade out of range costs the whole row: 52 is not owned although its level was saved
    // as 1. This differs from the list row above, which shows a bad grade as grade 1.
    EXPECT_FALSE(pro().hasDecoration(52));
    EXPECT_EQ(pro().currentDecorationGrade(52), 1u);
    EXPECT_FALSE(pro().hasDecoration(53));
    EXPECT_EQ(logCount("repeats its facility"), 1);
    EXPECT_EQ(logCount("names no facility of the table"), 1);
    EXPECT_GE(logCount("decorationLevelData row"), 3);
    auto list = std::make_shared<DecorationListPop>(*main->services());
    list->initialize();
    EXPECT_EQ(textOf(list.get(), "countText"), "1/19");
    // The grade 2 kept from the second row for 51 reaches the list, which picks signboard_2 for
    // it.
    EXPECT_EQ(list->rows()->contents()[0]->getChildAs<platform::MovieClip>("icon")->currentLabel(), "signboard_2");
    list->dispose();
}

}  // namespace
}  // namespace tovinka::testing
