/*
 * Runs the automatic player of DebugManager against a real field and player state and checks what
 * it buys, catches, skips and logs. The fixture joins a FieldWorld, a GameManager and a
 * DebugManager, and RecordingLinks stands in for the scenes that draw capsules, hand out missions
 * and reset ads. Tests arrange the player state, call one auto step and compare stocks, levels and
 * the tab-separated lines of the developer log. The log is shared by all steps, so tests that
 * count its lines exactly clear it just before the step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Pro.h"
#include "data/DebugManager.h"
#include "data/GameManager.h"
#include "data/IFAutoPlayLinks.h"
#include "data/Master/PriceMaster.h"
#include "data/Sheep.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/time/LocalDate.h"
#include "support/FieldFixture.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::data {
namespace {

using testing::FieldWorld;

// The game's side, recorded: draws and ad resets are counted, the missions are what the test sets,
// and the experience rule is the capture scene's.
class RecordingLinks : public IFAutoPlayLinks {
public:
    void drawCapsule(bool isGold) override { (isGold ? goldDraws : normalDraws)++; }
    // Hands out the same claims at each pass until the test changes them; nothing is removed when
    // a claim is received.
    std::vector<MissionClaim> receivableMissions() override {
        ++missionPasses;
        return claims;
    }
    // A sheep caught with the throwing net gives one experience less, so 4 becomes 3, but a value
    // below 2 is left alone. The level-ups in the capture test depend on this.
    double adjustCaptureExp(double exp, std::string_view toolName) override {
        return toolName == "toami" && exp >= 2 ? exp - 1 : exp;
    }
    void resetAds() override { ++adResets; }

    int normalDraws = 0, goldDraws = 0, missionPasses = 0, adResets = 0;
    std::vector<MissionClaim> claims;
};

// Uses the manager's own splitter, so the tests cut a line just as it does. Field 2 is the event
// and field 3 its value.
std::vector<std::string> pieces(const std::string& line) {
    return DebugManager::splitAtTabs(line);
}

class AutoPlayTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    // Builds everything anew, also in the middle of a test, so that the cases of a table do not
    // influence each other. The old parts go in order: the player state lets go of the debug
    // manager, then the game manager, which was built on that state, is destroyed, and only then
    // is the world replaced.
    void fresh() {
        // On the first call there is no world yet.
        if (worldPtr) worldPtr->pro->setDebugManager(nullptr);
        game.reset();
        worldPtr = std::make_unique<FieldWorld>();
        // Assigned and not recreated, so the object keeps its address while its counters and
        // claims return to their defaults.
        links = RecordingLinks{};
        // Noon, so that a skip of seconds never crosses midnight.
        auto noon = platform::LocalDate::fields(platform::LocalDate::nowMs());
        noon.hour = 12;
        noon.minute = 0;
        noon.second = 0;
        platform::Clock::instance().setWallMs(platform::LocalDate::fromFields(noon));
        // A game manager, so that the player state reaches the field (its sheep count and sales).
        world().pro->initialize();
        game = std::make_unique<GameManager>(*world().pro);
        game->initialize();
        debug = std::make_unique<DebugManager>(*world().pro, &world().master);
        // A plain pointer into the game manager, which keeps ownership of the field; it is valid
        // only as long as game is.
        debug->fieldManager = game->fieldManager.get();
        debug->autoPlayLinks = &links;
        // Log lines are written only while this is on; the last test switches it off to check
        // that.
        debug->debugEnable = true;
        world().pro->setDebugManager(debug.get());
    }
    // The debug member is destroyed before worldPtr, so the player state must drop its pointer to
    // it first. The game manager goes while the world it refers to still exists.
    void TearDown() override {
        worldPtr->pro->setDebugManager(nullptr);
        game.reset();
    }
    FieldManager& field() const { return *game->fieldManager; }
    FieldWorld& world() const { return *worldPtr; }

    Pro& pro() { return *world().pro; }
    // The price of reaching the given level, not of leaving it: callers pass the current level
    // plus one.
    double price(uint32_t no, int32_t level) const { return world().master.price->unlockPrice(no, level); }
    // Event and value of every full or free line whose event starts with the prefix.
    std::vector<std::string> logged(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : world().pro->developer().logData()) {
            // Lines with fewer than four fields are passed over, as they have no event and value
            // to read. Searching backwards from position 0 matches only at the start of the event.
            const auto p = pieces(line);
            if (p.size() >= 4 && p[2].rfind(prefix, 0) == 0) out.push_back(p[2] + "=" + p[3]);
        }
        return out;
    }
    // Goes through the master rows so that each workshop gets the same level and grade, whatever
    // their numbers are.
    void setAllWorkshops(uint32_t level, uint32_t grade) {
        for (const auto& row : pro().facilities().factoryLevelData()) pro().facilities().setFactory(row.no, level, grade);
    }

    // Members are destroyed in reverse order, so the world is declared first and outlives the
    // managers that refer to it.
    std::unique_ptr<FieldWorld> worldPtr;
    std::unique_ptr<GameManager> game;
    RecordingLinks links;
    std::unique_ptr<DebugManager> debug;
};

TEST_F(AutoPlayTest,
       UnlockSkipsLockedAndTopPasturesKeepsLateAreasForAHundredKindsAndBuysWorkshopsFromLevelZero) {
    struct Case {
        const char* name;
        std::function<void(Pro&)> arrange;
        // What the single purchase is, as the log line's event and value.
        std::string bought;
    };
    // Each case closes the choices that come earlier, so that the next one in line shows: pastures
    // first, then capture areas, then workshops. A pasture at -1 is locked and one at 4 is at the
    // top, so neither can be bought.
    const std::vector<Case> cases = {
        {"the first pasture comes first", [](Pro&) {}, "解放:"},
        {"a pasture at -1 or 4 is skipped for the next capture area",
         [](Pro& p) {
             p.updateAreaLevel(1, 4);
             for (uint32_t no = 2; no <= 5; ++no) p.updateAreaLevel(no, -1);
         },
         "捕獲エリア解放★★=No.2"},
        {"areas 17 to 21 wait for a hundred kinds, workshops follow",
         [](Pro& p) {
             p.updateAreaLevel(1, 4);
             for (uint32_t no = 2; no <= 5; ++no) p.updateAreaLevel(no, -1);
             for (uint32_t area = 1; area <= 16; ++area) p.addUnlockedCaptureArea(area);
         },
         "解放:Sock Work=1"},
        {"with a hundred kinds area 17 is bought",
         [](Pro& p) {
             p.updateAreaLevel(1, 4);
             for (uint32_t no = 2; no <= 5; ++no) p.updateAreaLevel(no, -1);
             for (uint32_t area = 1; area <= 16; ++area) p.addUnlockedCaptureArea(area);
             for (uint32_t kind = 1; kind <= 100; ++kind) p.addCapturedSheepCount(kind, 1);
         },
         "捕獲エリア解放★★=No.17"},
        {"a workshop above level 0 is not unlocked again, a later one is",
         [](Pro& p) {
             p.updateAreaLevel(1, 4);
             for (uint32_t no = 2; no <= 5; ++no) p.updateAreaLevel(no, -1);
             for (uint32_t area = 1; area <= 16; ++area) p.addUnlockedCaptureArea(area);
             p.updateFactoryLevel(31, 1);
         },
         "解放:Glove Wor=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.arrange(pro());
        // More than any price here, so that the order of choice decides the purchase and not the
        // money.
        pro().addMoney(1e60);
        // Arranging a case may write lines too; from here on only the purchase is counted.
        pro().developer().clearLog();
        ASSERT_TRUE(debug->autoUnlock());
        // One call makes one purchase, and one purchase writes one line.
        ASSERT_EQ(pro().developer().logData().size(), 1u);
        const auto line = pieces(pro().developer().logData()[0]);
        // Compared as a prefix, because the table leaves out the end of some values and, in the
        // first case, the pasture.
        EXPECT_EQ((line[2] + "=" + line[3]).rfind(c.bought, 0), 0u) << line[2] << "=" << line[3];
    }
}

TEST_F(AutoPlayTest, UnlockSpendsExactlyThePriceAndStopsWhenNothingIsAffordable) {
    const int32_t level = pro().currentAreaLevel(1);
    // The money is first brought to zero and then set to the exact price, so a balance of 0
    // afterwards proves that this price was paid.
    pro().subMoney(pro().money());
    pro().addMoney(price(1, level + 1));
    ASSERT_TRUE(debug->autoUnlock());
    EXPECT_EQ(pro().currentAreaLevel(1), level + 1);
    EXPECT_EQ(pro().money(), 0);
    EXPECT_FALSE(debug->autoUnlock()) << "no money, nothing bought";
}

TEST_F(AutoPlayTest, RankUpBuysTheCheapestRankUpFirstAndGradesOnlyWhenNoRankUpIsAffordable) {
    // Grade 1 leaves room for a grade-up, and only workshops 31 and 32 are then raised above level
    // 0.
    setAllWorkshops(0, 1);
    pro().updateFactoryLevel(31, 1);
    pro().updateFactoryLevel(32, 1);
    pro().subMoney(pro().money());
    // Just enough for workshop 31 to reach level 2. After that the money is spent, so the second
    // call finds no rank-up it can pay for and turns to the stones.
    pro().addMoney(price(31, 2));
    pro().addRainbowStone(1000);
    pro().developer().clearLog();
    ASSERT_TRUE(debug->autoRankUp());
    EXPECT_EQ(pro().currentFactoryLevel(31), 2u);
    EXPECT_EQ(pro().rainbowStone(), 1000u) << "no grade-up while a rank-up was bought";
    ASSERT_TRUE(debug->autoRankUp()) << "now the stones go to the cheapest grade-up";
    // The list is expected in order of rising price, so the first match is the cheapest. Entries
    // for grade 1 are skipped because the workshops already have it, and numbers from 51 up are
    // landmarks.
    const auto& cheapest =
        *std::find_if(debug->factoryGradeUpList.begin(), debug->factoryGradeUpList.end(),
                      [](const DebugManager::Upgrade& u) { return u.level > 1 && u.no < 51; });
    // The level of an entry is the grade it leads to, not the one it starts from.
    EXPECT_EQ(pro().currentFactoryGrade(cheapest.no), static_cast<uint32_t>(cheapest.level));
    EXPECT_EQ(pro().rainbowStone(), 1000u - static_cast<uint32_t>(cheapest.price));
    EXPECT_EQ(logged("工房強化:31").size(), 1u);
    EXPECT_EQ(logged("工房GUP:").size(), 1u);
}

TEST_F(AutoPlayTest, LandmarksAreNeitherRankedNorGradedBeforeTheExpansion) {
    // At level 0 and grade 5 the workshops offer nothing to buy, so the result depends on landmark
    // 51 and the tutorial flag alone.
    setAllWorkshops(0, 5);
    pro().updateDecorationLevel(51, 1);
    pro().addMoney(1e60);
    pro().addRainbowStone(9999);
    pro().progress().setFinished(Tutorial::Expansion1, false);
    EXPECT_FALSE(debug->autoRankUp());
    EXPECT_EQ(pro().currentDecorationLevel(51), 1u);

    pro().progress().finish(Tutorial::Expansion1);
    ASSERT_TRUE(debug->autoRankUp());
    EXPECT_GT(pro().currentDecorationLevel(51), 1u);
    EXPECT_EQ(logged("建物強化:51").size(), 1u);
}

TEST_F(AutoPlayTest, CaptureTakesOneNeverCaughtKindPerThrowingNetLoopAndOneForEveryHandNet) {
    // A new game: capture level 1, five hand nets, three throwing nets, nothing caught, area 1 open
    // (kinds 1 to 6, levels 1, 1, 2, 2, 3, 3; experience 4, 4, 4, 4, 5, 5; level 2 at 20, 3 at 22 more).
    ASSERT_EQ(pro().amiStock(), 5u);
    ASSERT_EQ(pro().toamiStock(), 3u);
    ASSERT_EQ(pro().captures().captureLevel(), 1u);
    const std::string summary = debug->autoCapture();
    // Throwing nets: 1 (new) + 2×3; 2×3 (level 2 now); 4×3. Hand nets: 3 (new), 4, 4, then level 3: 5.
    const std::map<uint32_t, uint32_t> expected = {{1, 1}, {2, 6}, {3, 1}, {4, 5}, {5, 1}};
    for (const auto& [kind, count] : expected) {
        EXPECT_EQ(pro().capturedTotalSheepCountBy(kind), count) << "kind " << kind;
    }
    EXPECT_EQ(pro().capturedTotalSheepCountBy(6), 0u);
    // The first hand net gives 4 and two throwing nets 3 * 3 each, in all 22: level 2 is reached
    // at 20 with 2 left over. The third throwing net adds 9 and three hand nets 4 each, which
    // makes 23, past the 22 needed for level 3. The last hand net then catches kind 5, and none is
    // left for kind 6.
    EXPECT_EQ(pro().captures().captureLevel(), 3u);
    EXPECT_EQ(pro().amiStock(), 0u);
    EXPECT_EQ(pro().toamiStock(), 0u);
    // The sum of price times count for kinds 1 to 5, 395.2 in all. The bracket in the summary
    // holds the number of sheep caught.
    const double sales = 25 + 6 * 25 + 30.5 + 5 * 30.5 + 37.2;
    EXPECT_EQ(summary, utilities::MoneyUtils::convertToOriginalUnitFormat(sales) + "(14)");
    EXPECT_EQ(logged("捕獲LvUP").size(), 2u) << "one line per level gained";
}

TEST_F(AutoPlayTest, CaptureOverflowGoesToTheCageByAscendingKindAndSheepWithoutRoomAreNotPlaced) {
    struct Case {
        const char* name;
        // Queued arrivals of kind 1: the cage takes them before sheep on the field.
        size_t queued;
        // Kind 1 on the field after the trip, which catches one of kind 1 and one of kind 2.
        uint32_t kind1After;
    };
    // In the first case two of the ten starters go to the cage and the caught sheep of kind 1
    // comes in, which leaves nine; the caught one of kind 2 takes the other place. In the second
    // the queued pair fills the demand for the cage, so the field stays full and the ten remain.
    const std::vector<Case> cases = {
        {"two field sheep of the lowest kind make room", 0, 10 - 2 + 1},
        {"queued arrivals go first and leave no room", 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // The ten starter sheep of kind 1, then kind 3 up to the capacity.
        while (field().allSheep.size() < pro().totalSheepCapacity() && field().addSheep(3, true)) {
        }
        // The field has to be exactly full, or the two caught sheep would find room without
        // anything going to the cage.
        const uint32_t capacity = pro().totalSheepCapacity();
        ASSERT_EQ(field().allSheep.size(), capacity);
        const uint32_t kind3 = capacity - 10;
        // Queued arrivals sit in the waiting list and not on the field, so they do not change the
        // count asserted above.
        for (size_t i = 0; i < c.queued; ++i) pro().sheepLists().add(SheepLists::Place::Waiting, {1, true});
        while (pro().toamiStock() > 0) pro().toamiUsed();
        while (pro().amiStock() > 2) pro().amiUsed();
        // No throwing net and two hand nets are left by now, so the trip catches exactly two
        // sheep.
        const std::string summary = debug->autoCapture();
        // Only the count at the end is compared; the sales text before it is of no interest here.
        EXPECT_EQ(summary.substr(summary.size() - 3), "(2)");
        // Two caught sheep meet a full field, so two go to the cage, and in both cases they are of
        // kind 1, the lowest.
        EXPECT_EQ(pro().sheepLists().size(SheepLists::Place::Cage), 2u);
        for (const SheepData& s : pro().sheepLists().records(SheepLists::Place::Cage)) EXPECT_EQ(s.no, 1u);
        std::map<uint32_t, uint32_t> onField;
        for (const auto& sheep : field().allSheep) ++onField[sheep->no];
        EXPECT_EQ(onField[1], c.kind1After);
        EXPECT_EQ(onField[3], kind3) << "the next kind is not touched";
        EXPECT_EQ(field().allSheep.size(), capacity) << "the caught fill the room made, and no more";
        EXPECT_EQ(pro().capturedTotalSheepCountBy(1) + pro().capturedTotalSheepCountBy(2), 2u)
            << "caught sheep count whether placed or not";
    }
}

TEST_F(AutoPlayTest, CaptureThatCanCatchNothingEndsAtOnceWithoutSpendingANet) {
    struct Case {
        const char* name;
        std::function<void(Pro&)> arrange;
    };
    const std::vector<Case> cases = {
        {"no unlocked area", [](Pro& p) { p.captures().clearUnlockedCaptureAreas(); }},
        {"only areas above the capture level",
         [](Pro& p) {
             p.captures().clearUnlockedCaptureAreas();
             // Opens one area that lies above the capture level of a new game, so an area is
             // unlocked but yields no kind to catch.
             p.addUnlockedCaptureArea(21);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.arrange(pro());
        // Cleared for each case, as the line of the first would otherwise satisfy the search in
        // the second.
        platform::Log::clearHistory();
        const uint32_t ami = pro().amiStock(), toami = pro().toamiStock();
        EXPECT_EQ(debug->autoCapture(), utilities::MoneyUtils::convertToOriginalUnitFormat(0) + "(0)");
        EXPECT_EQ(pro().amiStock(), ami);
        EXPECT_EQ(pro().toamiStock(), toami);
        // Not even an entry with a count of zero may be created.
        EXPECT_TRUE(pro().captures().totalCapturedSheepCountByNo().empty());
        bool logged = false;
        for (const std::string& line : platform::Log::history()) {
            logged = logged || line.find("autoCapture: no unlocked capture area") != std::string::npos;
        }
        EXPECT_TRUE(logged);
    }
}

TEST_F(AutoPlayTest, TimeSkipMovesEveryDateBackTheSentinelTooAndRestartsTheAds) {
    Pro& p = pro();
    const int64_t now = platform::LocalDate::nowMs();
    p.idleBonus().setLastChudanAt(now - 1000);
    p.charges().setLastFeverAt(now - 2000);
    p.charges().setLastAmagoiUsedAt(now - 3000);
    p.charges().setLastGoldenSheepUsedAt(now - 4000);
    // The start value for a date not yet used. It is shifted like a real date, so code that
    // compares against it must not expect it to stay equal after a skip.
    p.charges().setLastRainbowStoneAutoUsedAt(Pro::initDate());
    p.charges().setLastNormalGachaEmptyAt(now - 6000);
    const int64_t daily = p.missions().dailyAt();
    // Kept in the same order as the list read after the skip, because the two are compared by
    // index.
    const std::vector<std::pair<const char*, int64_t>> before = {
        {"lastChudanAt", p.idleBonus().lastChudanAt()},
        {"lastFeverAt", p.charges().lastFeverAt()},
        {"lastAmagoiUsedAt", p.charges().lastAmagoiUsedAt()},
        {"lastGoldenSheepUsedAt", p.charges().lastGoldenSheepUsedAt()},
        {"lastRainbowStoneAutoUsedAt", p.charges().lastRainbowStoneAutoUsedAt()},
        {"lastNormalGachaEmptyAt", p.charges().lastNormalGachaEmptyAt()}};
    // The argument is in seconds while the dates are in milliseconds, hence the 60'000 below.
    debug->houchi(60);
    const std::vector<int64_t> after = {p.idleBonus().lastChudanAt(),
                                        p.charges().lastFeverAt(),
                                        p.charges().lastAmagoiUsedAt(),
                                        p.charges().lastGoldenSheepUsedAt(),
                                        p.charges().lastRainbowStoneAutoUsedAt(),
                                        p.charges().lastNormalGachaEmptyAt()};
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i], before[i].second - 60'000) << before[i].first;
    }
    // Holds because the fixture set the clock to noon: a minute back is still today. Close to
    // midnight the roll-over would stamp the date anew.
    EXPECT_EQ(p.missions().dailyAt(), daily - 60'000) << "the same calendar day: no roll-over";
    EXPECT_EQ(links.adResets, 1);

    // Something for the roll-over to clear; with an empty list the check below would show nothing.
    p.missions().setTodayDailyReceivedNos({1});
    // With the second argument set the daily date goes back a whole day although only 60 seconds
    // are skipped.
    debug->houchi(60, true);
    EXPECT_TRUE(p.missions().todayDailyReceivedNos().empty()) << "a day back forces the daily roll-over";
    EXPECT_GE(p.missions().dailyAt(), now) << "the roll-over stamps the day anew";
}

TEST_F(AutoPlayTest, ATenDayBatchGivesDaysZeroAndFiveTheExtraRechargeAndCapture) {
    std::vector<uint32_t> days;
    pro().progress().finish(Tutorial::Op);
    const double sales = pro().sales().salesPerDay();
    const uint32_t charges = pro().records().total(Total::AmiChargeReward);
    const double pendingBefore = pro().idleBonus().unReceivedHouchiBonusPrice();
    // The callback receives the index of the day, counted from 0, and is called once for each day
    // of the batch.
    debug->autoSkipDays(10, [&](uint32_t day) { days.push_back(day); });
    EXPECT_EQ(days, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Days 0 and 5 each bring one extra recharge, which makes two in ten days; the second capture
    // in the log follows the same pattern.
    EXPECT_EQ(pro().records().total(Total::AmiChargeReward), charges + 2);
    EXPECT_EQ(logged("自動捕獲2").size(), 2u);
    // The line written after a skip, the skip total and the mission pass each occur once a day,
    // unlike the extras of days 0 and 5.
    EXPECT_EQ(logged("スキップ後").size(), 10u);
    EXPECT_EQ(pro().records().total(Total::Skip), 10u);
    EXPECT_EQ(links.missionPasses, 10);
    EXPECT_GE(pro().idleBonus().unReceivedHouchiBonusPrice(), pendingBefore) << "the pending idle bonus is never cleared";
    EXPECT_GT(pro().sales().salesPerDay(), sales) << "caught sheep sell";
    EXPECT_FALSE(logged("解放:").empty()) << "the idle bonus paid for unlocks";
}

TEST_F(AutoPlayTest, EachBatchDayMovesTheElapsedDaysOfTheBalanceLogByOneDay) {
    pro().progress().finish(Tutorial::Op);
    const double start = pro().totalElapsedDay();
    std::vector<double> days;
    // The callback runs after its day has been skipped, so the first value is already start + 1.
    debug->autoSkipDays(3, [&](uint32_t) { days.push_back(pro().totalElapsedDay()); });
    EXPECT_EQ(days, (std::vector<double>{start + 1, start + 2, start + 3}));
    std::vector<std::string> skipLines;
    for (const std::string& line : pro().developer().logData()) {
        if (line.find("スキップ後") != std::string::npos) skipLines.push_back(line);
    }
    ASSERT_EQ(skipLines.size(), 3u);
    for (size_t i = 0; i < skipLines.size(); ++i) {
        char expected[32];
        // The log writes the elapsed days with two decimals: a start of 0 would give 1.00, 2.00
        // and 3.00.
        std::snprintf(expected, sizeof expected, "%.2f", start + static_cast<double>(i + 1));
        EXPECT_NE(skipLines[i].find(expected), std::string::npos) << skipLines[i];
    }
}

TEST_F(AutoPlayTest, ADayClaimsTheMissionsItIsGivenAndDrawsEveryCapsuleInStock) {
    // One claim for each way a reward is handled, with a name no reward has as the last. The
    // numbers differ so that the received lists show which claim went where.
    links.claims = {{"daily", 1, "toami", 2},
                    {"achievement", 11, "rainbow_stone", 5},
                    {"achievement", 21, "gacha_ticket", 1},
                    {"achievement", 31, "money", 100},
                    {"achievement", 41, "unknown", 7}};
    pro().progress().finish(Tutorial::Gacha);
    // Read before the skip, because the draws use the stock up.
    const uint32_t normal = pro().normalGachaStock();
    debug->autoSkip();
    EXPECT_EQ(links.normalDraws, static_cast<int>(normal));
    EXPECT_EQ(links.goldDraws, 0) << "missions come after the draws";
    // The ticket from claim 21. It arrives after this day's draws, so it is still in stock.
    EXPECT_EQ(pro().goldGachaStock(), 1u);
    // Only the claim marked daily goes into the daily list; the four others belong to the
    // achievements.
    EXPECT_EQ(pro().missions().todayDailyReceivedNos(), (std::vector<uint32_t>{1}));
    for (uint32_t no : {11u, 21u, 31u, 41u}) {
        EXPECT_NE(std::find(pro().missions().achievementReceivedNos().begin(), pro().missions().achievementReceivedNos().end(), no),
                  pro().missions().achievementReceivedNos().end())
            << no << " is recorded as received, whatever its reward";
    }
    // Otherwise the next day would receive the same claims once more.
    links.claims.clear();
    debug->autoSkip();
    EXPECT_EQ(links.goldDraws, 1) << "the next day draws the ticket";
}

TEST_F(AutoPlayTest, FeverSkipPaysTenTimesThePeakOnlyWhenCharged) {
    pro().sales().setPeakSalesPerDay(1000);
    // Seconds still to wait before the next fever, so the first skip may neither pay nor count.
    pro().charges().setFeverChargeRemainingSec(10);
    const double money = pro().money();
    debug->feverSkip();
    EXPECT_EQ(pro().money(), money);
    pro().charges().setFeverChargeRemainingSec(0);
    const uint32_t fevers = pro().records().total(Total::Fever);
    debug->feverSkip();
    // Ten times the peak of 1000 set above.
    EXPECT_EQ(pro().money(), money + 10'000);
    EXPECT_EQ(pro().records().total(Total::Fever), fevers + 1);
    EXPECT_FALSE(pro().isChargedFever());
    EXPECT_EQ(logged("フィーバー").size(), 1u) << "the player state's own fever line";
}

TEST_F(AutoPlayTest, ThePlayerStatesOwnEventsWriteTheirLines) {
    struct Case {
        const char* name;
        std::function<void(Pro&)> event;
        std::string line;
    };
    // The cases share one world and do not start afresh, so each sees the state the earlier ones
    // left. The capture case relies on none of them adding experience: 20 is just what level 1
    // needs to reach 2.
    const std::vector<Case> cases = {
        {"fever", [](Pro& p) { p.FeverUsed(); }, "フィーバー="},
        {"fever charge", [](Pro& p) { p.feverChargeNow(); }, "フィーバー回復リワード="},
        {"gold draw",
         [](Pro& p) {
             // A gold draw uses up a ticket, so one is added first.
             p.addGachaTicket(1);
             p.goldGachaUsed();
         },
         "ゴールドガチャ="},
        {"golden sheep", [](Pro& p) { p.goldenSheepUsed(); }, "お金リワード="},
        {"rain", [](Pro& p) { p.amagoiUsed(); }, "虹の石リワード="},
        {"stone pickup", [](Pro& p) { p.rainbowStoneAutoUsed(); }, "虹の石回収リワード="},
        {"capture level", [](Pro& p) { p.addCaptureExp(20); }, "捕獲LvUP=Lv:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each event, so that the single line expected below must be its own.
        pro().developer().clearLog();
        c.event(pro());
        ASSERT_EQ(pro().developer().logData().size(), 1u);
        const auto line = pieces(pro().developer().logData()[0]);
        EXPECT_EQ((line[2] + "=" + line[3]).rfind(c.line, 0), 0u) << line[2] << "=" << line[3];
    }
    pro().developer().clearLog();
    pro().normalGachaUsed();
    EXPECT_TRUE(pro().developer().logData().empty()) << "the normal draw's hook is empty";
    debug->debugEnable = false;
    // The same events run once more, so the empty log is due to the switch and not to the events.
    for (const Case& c : cases) c.event(pro());
    EXPECT_TRUE(pro().developer().logData().empty()) << "nothing while the log is off";
}

}  // namespace
}  // namespace tovinka::data
