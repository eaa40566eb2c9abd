/*
 * Tests the field's decoration layer and its buttons by changing the player's state on Pro and
 * reading back the clip tree. The fixture starts a new game, creates the Decoration clip from the
 * art library and remembers its removable children, so a test can set levels or landmarks, call
 * update() and see which children are still attached. The button tests build their buttons
 * directly. They drive the reward buttons with stage frames and the unlock tag with money, then
 * compare labels, frame numbers, scales and visible parts.
 */
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FieldViewFixture.h"
#include "Pro.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/MainGame/Field/AmagoiWoolButton.h"
#include "scenes/MainGame/Field/Decoration.h"
#include "scenes/MainGame/Field/GoldenSheepButton.h"
#include "scenes/MainGame/Field/MapUnlockButton.h"

namespace tovinka::testing {
namespace {

using namespace scenes::MainGame::Field;
using data::Master::Master;

// Children that update() takes out of the layer for good: eight trees tied to landmarks, then
// eighteen covers tied to pasture and district levels. The names double as keys of the removables
// map and as the expected sets in the cases below, so a spelling must match in all three places.
const char* const kRemovables[] = {
    "siloTree",     "wellTree",     "boatHouseTree", "treeTree",     "pumpWindmillTree", "shopTree",
    "fieldTree",    "chickenTree",  "firstArea1",    "trainArea1",   "trainArea2",       "trainArea3",
    "boatArea1",    "boatArea2",    "boatArea3",     "factoryArea1", "factoryArea2",     "factoryArea3",
    "factoryArea4", "factoryArea5", "factoryArea6",  "factoryArea7", "factoryArea8",     "factoryArea9",
    "factoryArea10", "factoryArea11"};
// These stay attached and are switched by visibility, unlike the removables, so they are looked up
// by name again at each check.
const char* const kLandmarkClips[] = {"silo", "duck", "windmill", "boatHouse", "waterWheel", "fishing", "statue"};

class DecorationAndButtonsTest : public FieldViewFixture {
protected:
    void SetUp() override {
        FieldViewFixture::SetUp();
        world->startNewGame();
        decoration = std::dynamic_pointer_cast<Decoration>(platform::ArtLibrary::instance().createClip("Decoration"));
        ASSERT_TRUE(decoration);
        // The lookup happens before the first update(), while the children are still attached.
        // Holding the pointers keeps a removed child alive, so standing() can still ask for its
        // parent. A name the art lacks is stored as null, which the first test reports.
        for (const char* name : kRemovables) removables[name] = decoration->getChildByName(name);
    }
    Pro& pro() { return *world->pro; }
    // The removable children still in the layer.
    std::set<std::string> standing() const {
        // A child counts as standing when its parent is the layer itself. Merely hiding it would
        // not take it out of this set, while a null entry is left out as if it had been removed.
        std::set<std::string> out;
        for (const auto& [name, child] : removables) {
            if (child && child->parent() == decoration.get()) out.insert(name);
        }
        return out;
    }
    // Builds a district level from the nine workshops 31 to 39: the first ones get level 1 and the
    // rest level 0. With open = 3, workshops 31, 32 and 33 are open and 34 to 39 are closed.
    void setDistrict(uint32_t open) {
        for (uint32_t no = 31; no <= 39; ++no) pro().updateFactoryLevel(no, no < 31 + open ? 1 : 0);
    }

    std::shared_ptr<Decoration> decoration;
    // Filled once in SetUp and left alone afterwards, so it still lists children that update() has
    // since detached.
    std::map<std::string, std::shared_ptr<platform::DisplayObject>> removables;
};

TEST_F(DecorationAndButtonsTest, ANewPlayersLayerRemovesNothingAndHidesTheSevenLandmarks) {
    for (const auto& [name, child] : removables) EXPECT_TRUE(child) << name;
    EXPECT_FALSE(decoration->getChildByName("windmillDummy1")->visible());
    EXPECT_EQ(clipAt(*decoration, "windmillDummy2").numChildren(), 0);
    EXPECT_FALSE(decoration->mouseEnabled() || decoration->mouseChildren());
    // The second pass checks that update() gives the same result when nothing has changed in
    // between.
    for (int run = 0; run < 2; ++run) {
        decoration->update();
        EXPECT_EQ(standing().size(), std::size(kRemovables));
        for (const char* name : kLandmarkClips) EXPECT_FALSE(clipAt(*decoration, name).visible()) << name;
    }
    // The fourteen cover trees are not among kRemovables; they must still be found by name after
    // the updates above.
    for (int i = 1; i <= 14; ++i) EXPECT_TRUE(decoration->getChildByName("factoryCoverTree" + std::to_string(i)));
}

TEST_F(DecorationAndButtonsTest, CoversGoWithPastureAndDistrictLevelsAndStayGone) {
    // Pasture levels, the district level and the full set of covers expected to be gone
    // afterwards. A level of -1 stands for a pasture that is not open, since level 0 already takes
    // the first train and boat covers away.
    struct Case {
        int32_t first, train, boat;
        uint32_t district;
        std::set<std::string> gone;
    };
    // The thresholds can be read from the rows. Train level 0 removes trainArea1 and level 1
    // removes the other two; the boat covers behave the same way. District level 2 removes
    // factoryArea1, level 3 factoryArea2, and levels 6 and 8 have taken the covers up to 7 and 11.
    const Case cases[] = {
        {1, -1, -1, 0, {}},
        {1, 0, -1, 1, {"trainArea1"}},
        {1, 1, -1, 1, {"trainArea1", "trainArea2", "trainArea3"}},
        {2, 1, 0, 2, {"trainArea1", "trainArea2", "trainArea3", "firstArea1", "boatArea1", "factoryArea1"}},
        {2, 1, 1, 3, {"trainArea1", "trainArea2", "trainArea3", "firstArea1", "boatArea1", "boatArea2", "boatArea3",
                      "factoryArea1", "factoryArea2"}},
        {2, 1, 1, 6, {"trainArea1", "trainArea2", "trainArea3", "firstArea1", "boatArea1", "boatArea2", "boatArea3",
                      "factoryArea1", "factoryArea2", "factoryArea3", "factoryArea4", "factoryArea5",
                      "factoryArea6", "factoryArea7"}},
        {2, 1, 1, 8, {"trainArea1", "trainArea2", "trainArea3", "firstArea1", "boatArea1", "boatArea2", "boatArea3",
                      "factoryArea1", "factoryArea2", "factoryArea3", "factoryArea4", "factoryArea5",
                      "factoryArea6", "factoryArea7", "factoryArea8", "factoryArea9", "factoryArea10",
                      "factoryArea11"}},
        // Lower levels afterwards bring nothing back.
        {1, -1, -1, 0, {"trainArea1", "trainArea2", "trainArea3", "firstArea1", "boatArea1", "boatArea2",
                        "boatArea3", "factoryArea1", "factoryArea2", "factoryArea3", "factoryArea4", "factoryArea5",
                        "factoryArea6", "factoryArea7", "factoryArea8", "factoryArea9", "factoryArea10",
                        "factoryArea11"}},
    };
    // The rows share one layer, so each expected set also contains what earlier rows removed.
    // Reordering or dropping a row changes what the later ones must expect.
    for (const Case& c : cases) {
        pro().updateAreaLevel(Master::FIRST_AREA, c.first);
        pro().updateAreaLevel(Master::TRAIN_AREA, c.train);
        pro().updateAreaLevel(Master::BOAT_AREA, c.boat);
        setDistrict(c.district);
        // The district level is computed by Pro from the workshop levels, so this confirms that
        // setDistrict() produced the intended level before its effect is judged.
        ASSERT_EQ(pro().currentFactoryAreaLevel(), c.district);
        for (int run = 0; run < 2; ++run) {
            decoration->update();
            std::set<std::string> gone;
            for (const char* name : kRemovables) {
                if (!standing().count(name)) gone.insert(name);
            }
            EXPECT_EQ(gone, c.gone) << c.district;
        }
    }
}

TEST_F(DecorationAndButtonsTest, LandmarksShowAtTheirGradeAndTakeTheirTreesAway) {
    // A null clip or tree means that this test has no such child to check for that landmark.
    struct Case {
        uint32_t no;
        const char* clip;
        const char* tree;
    };
    const Case cases[] = {
        {Master::DECO_WELL, nullptr, "wellTree"},          {Master::DECO_SILO, "silo", "siloTree"},
        {Master::DECO_WINDMILL, "windmill", nullptr},      {Master::DECO_SHOP, nullptr, "shopTree"},
        {Master::DECO_TREE, nullptr, "treeTree"},          {Master::DECO_PUMP_WINDMILL, nullptr, "pumpWindmillTree"},
        {Master::DECO_BOAT_HOUSE, "boatHouse", "boatHouseTree"}, {Master::DECO_WATER_WHEEL, "waterWheel", nullptr},
        {Master::DECO_FISHING, "fishing", nullptr},        {Master::DECO_FIELD, nullptr, "fieldTree"},
        {Master::DECO_CHICKEN, nullptr, "chickenTree"},
    };
    for (const Case& c : cases) {
        pro().addDecoration(c.no);
        decoration->update();
        if (c.clip) {
            EXPECT_TRUE(clipAt(*decoration, c.clip).visible()) << c.clip;
            // A landmark just added has grade 1 and its clip stands on frame 1; after grade 2 is
            // set below, the frame must be 2. The frame number equals the grade.
            EXPECT_EQ(clipAt(*decoration, c.clip).currentFrame(), 1) << c.clip;
        }
        if (c.tree) {
            EXPECT_FALSE(standing().count(c.tree)) << c.tree;
        }
        // Without a clip there is no frame on which a grade could show, so the grade step is
        // skipped.
        if (!c.clip) continue;
        pro().updateDecorationGrade(c.no, 2);
        for (int run = 0; run < 2; ++run) {
            decoration->update();
            EXPECT_EQ(clipAt(*decoration, c.clip).currentFrame(), 2) << c.clip;
        }
    }
    // The duck stays out of the table because its grade shows in a nested child: the house is
    // hidden at grade 1 and visible at grade 2.
    pro().addDecoration(Master::DECO_DUCK);
    decoration->update();
    EXPECT_TRUE(clipAt(*decoration, "duck").visible());
    EXPECT_FALSE(clipAt(*decoration, "duck/house").visible());
    pro().updateDecorationGrade(Master::DECO_DUCK, 2);
    decoration->update();
    EXPECT_TRUE(clipAt(*decoration, "duck/house").visible());
    // By now all the other landmarks of this test have been added, so a statue still hidden shows
    // that it waits for its own number.
    EXPECT_FALSE(clipAt(*decoration, "statue").visible());
    pro().addDecoration(Master::DECO_STATUE);
    decoration->update();
    EXPECT_TRUE(clipAt(*decoration, "statue").visible());
}

// The reward buttons' frames through the open and close states and the zoom switches.
TEST_F(DecorationAndButtonsTest, RewardButtonsSwitchIconsOnlyWhenTheModeChanges) {
    // Joins the names of the visible parts with spaces, in the order of the given list and not in
    // display order. The expected strings must therefore follow the lists below, and each listed
    // name must exist because the lookup result is dereferenced.
    auto visibleParts = [](platform::DisplayObjectContainer& button, const std::vector<std::string>& names) {
        std::string out;
        for (const auto& name : names) {
            if (button.getChildByName(name)->visible()) out += (out.empty() ? "" : " ") + name;
        }
        return out;
    };
    // Both buttons are handled through their common base, so one sequence covers them and only the
    // part names differ.
    std::vector<std::shared_ptr<FieldRewardButton>> buttons = {std::make_shared<AmagoiWoolButton>(),
                                                               std::make_shared<GoldenSheepButton>()};
    const std::vector<std::string> amagoi = {"k", "kr1", "kr2", "minimumIcon", "ni", "yo1", "yo2", "timeText"};
    const std::vector<std::string> golden = {"co", "d1", "d2", "h1", "h2", "s1", "s2", "k", "kr1", "kr2",
                                             "minimumIcon", "timeText"};
    for (auto& button : buttons) {
        const bool isAmagoi = button->name() == "AmagoiWoolButton";
        const auto& names = isAmagoi ? amagoi : golden;
        // The button has to be on the stage, since its frames are advanced by stage->tickFrame().
        stage->addChild(button);
        EXPECT_EQ(button->currentLabel(), "close") << "a new button reads close";
        EXPECT_EQ(visibleParts(*button, names), "k timeText");
        button->open();
        EXPECT_EQ(button->currentFrame(), 2);
        EXPECT_EQ(visibleParts(*button, names), isAmagoi ? "kr1 kr2 ni yo1" : "co d1 h1 s1 kr1 kr2");
        for (int i = 0; i < 3; ++i) stage->tickFrame();
        const int inLoop = button->currentFrame();
        // open() lands on frame 2 and three ticks bring it to 5. Being away from frame 2 is what
        // makes the later return to it recognizable as a restart.
        EXPECT_EQ(inLoop, 5);
        // Far out: the still icon, and further calls only rescale.
        button->changeMinimumIcon(1.25);
        EXPECT_EQ(button->currentLabel(), "open_minimum");
        EXPECT_EQ(visibleParts(*button, names), "minimumIcon");
        stage->tickFrame();
        button->changeMinimumIcon(2.5);
        EXPECT_EQ(button->currentLabel(), "open_minimum");
        // The factor is set and not multiplied onto the earlier one: after 1.25 and then 2.5 the
        // scale is 2.5, not 3.125.
        EXPECT_DOUBLE_EQ(button->scaleX(), 2.5);
        // Back in: the loop restarts from its first frame, once.
        button->changeNormalIcon();
        EXPECT_EQ(button->currentFrame(), 2);
        EXPECT_DOUBLE_EQ(button->scaleX(), 1);
        stage->tickFrame();
        button->changeNormalIcon();
        // The restart put the button on frame 2 and one tick moved it to 3. Had the second call
        // restarted the loop, the frame would read 2 again.
        EXPECT_EQ(button->currentFrame(), 3) << "a repeated normal call does not restart the loop";
        // A recharging button vanishes far out and comes back at close.
        button->close();
        EXPECT_EQ(visibleParts(*button, names), "k timeText");
        button->changeMinimumIcon(1.6);
        EXPECT_FALSE(button->visible());
        button->changeNormalIcon();
        EXPECT_TRUE(button->visible());
        EXPECT_EQ(button->currentLabel(), "close");
        // Opening while small shows the still icon.
        button->changeMinimumIcon(2);
        button->open();
        EXPECT_EQ(button->currentLabel(), "open_minimum");
        EXPECT_FALSE(button->isPlaying());
        // The button is open, small and now hidden as well. The call with true must still leave
        // the still icon and land on the loop's first frame.
        button->hide();
        EXPECT_FALSE(button->visible());
        button->changeNormalIcon(true);
        EXPECT_EQ(button->currentFrame(), 2);
    }
}

TEST_F(DecorationAndButtonsTest, TheGoldenButtonsLoopShowsOnePairAtATime) {
    auto button = std::make_shared<GoldenSheepButton>();
    stage->addChild(button);
    button->open();
    // Each key is a frame at which the visible pair changes, and the value holds until the next
    // key. Frame 10 is not listed, for example, so it still shows pair 1 from frame 9.
    std::map<int, int> pairAt = {{2, 1}, {5, 2}, {9, 1}, {13, 2}, {17, 3}, {19, 4}, {21, 5}, {23, 6}, {25, 2}};
    // The same scheme for d1 and d2: d2 shows from frame 8 to 13, then d1 until 20. Only the
    // expected one is checked; the other is not required to be hidden.
    std::map<int, const char*> dAt = {{2, "d1"}, {8, "d2"}, {14, "d1"}, {21, "d2"}};
    int pair = 1;
    const char* d = "d1";
    // The tick comes at the end of each pass, so frame 2 is checked directly after open(). The
    // assertion stops the test at once if the playhead and the counter drift apart, as all later
    // expectations would be off.
    for (int frame = 2; frame <= 27; ++frame) {
        ASSERT_EQ(button->currentFrame(), frame);
        if (pairAt.count(frame)) pair = pairAt[frame];
        if (dAt.count(frame)) d = dAt[frame];
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(button->getChildByName("h" + std::to_string(n))->visible(), n == pair) << frame;
            EXPECT_EQ(button->getChildByName("s" + std::to_string(n))->visible(), n == pair) << frame;
        }
        EXPECT_TRUE(button->getChildByName(d)->visible()) << frame;
        stage->tickFrame();
    }
    // The last pass already ticked once beyond frame 27, so this is the second tick after it.
    // Reading "open" now shows that the playhead has not run on into frames under another label.
    stage->tickFrame();
    EXPECT_EQ(button->currentLabel(), "open") << "the loop jumps back";
}

TEST_F(DecorationAndButtonsTest, TheUnlockTagShowsItsPriceAndItsMarkFollowsTheMoney) {
    MapUnlockButton button(&pro(), pro().links().master->price.get());
    // The price is read from the master data, so the money steps below follow the data if it
    // changes. NaN is how the table reports that it has no price, and the arithmetic would be
    // meaningless with it.
    const double price = pro().links().master->price->unlockPrice(Master::TRAIN_AREA, 1);
    ASSERT_FALSE(std::isnan(price));
    // Empties the purse, so the tag starts with a price that cannot be paid.
    pro().subMoney(pro().money());
    button.initialize(Master::TRAIN_AREA, 1);
    EXPECT_EQ(button.facilityNo(), Master::TRAIN_AREA);
    EXPECT_EQ(button.nextLevel(), 1u);
    auto* text = dynamic_cast<platform::TextField*>(scenes::MainGame::Field::ClipChildPath::find(button, "priceLog/priceText", "test"));
    ASSERT_TRUE(text);
    EXPECT_NE(text->htmlText().find("#e6630f"), std::string::npos);
    EXPECT_FALSE(button.showAttention());
    // Walks across the exact limit: one below the price shows no mark, the price itself does, and
    // one below again clears it. The limit is inclusive, and refresh() runs after each change
    // before the mark is read.
    pro().addMoney(price - 1);
    button.refresh();
    EXPECT_FALSE(button.showAttention());
    pro().addMoney(1);
    button.refresh();
    EXPECT_TRUE(button.showAttention());
    pro().subMoney(1);
    button.refresh();
    EXPECT_FALSE(button.showAttention());

    button.changeMinimumIcon(2);
    // Zooming enlarges the inner icon and hides the price, while the button's own scale stays 1.
    // The reward buttons above scale themselves instead.
    EXPECT_DOUBLE_EQ(clipAt(button, "icon/mc").scaleX(), 2);
    EXPECT_FALSE(clipAt(button, "priceLog").visible());
    EXPECT_DOUBLE_EQ(button.scaleX(), 1);
    button.changeNormalButton();
    EXPECT_DOUBLE_EQ(clipAt(button, "icon/mc").scaleX(), 1);
    EXPECT_TRUE(clipAt(button, "priceLog").visible());
    EXPECT_FALSE(button.mouseChildren());

    // With this much money, a mark that stays off can only come from the absent price, not from a
    // lack of funds. The old price text must be cleared too, so that the previous level's price is
    // not left standing.
    pro().addMoney(1e30);
    button.initialize(Master::TRAIN_AREA, 9);
    EXPECT_TRUE(platform::Log::contains("no unlock price for facility 2 level 9"));
    EXPECT_FALSE(button.showAttention());
    EXPECT_EQ(text->text(), "");
}

}  // namespace
}  // namespace tovinka::testing
