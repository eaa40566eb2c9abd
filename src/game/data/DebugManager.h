#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovinka {
class Pro;
}

namespace tovinka::data {

namespace Master {
class Master;
}
class FieldManager;
class IFAutoPlayLinks;

// The developers' balance log: at each event that moves the economy a hook appends one line to the
// player state's log, the event with a snapshot of money, sales, stones, kinds and days. Nothing in
// the game turns it on: debugEnable stays false and every hook returns at once. It also holds the two
// upgrade lists, cheapest first, that the auto-play simulator buys from, and the simulator itself
// (DebugManagerAutoPlay.cpp), which plays days of the economy on the player state and the field model.
class DebugManager {
public:
    // An upgrade: the workshop or landmark, its level or grade, and its price (money or stones).
    struct Upgrade {
        uint32_t no;
        int32_t level;
        double price;
        bool operator==(const Upgrade&) const = default;
    };
    // Events are cut to this many UTF-16 units in full lines.
    static constexpr size_t EVENT_UNITS = 12;

    // Builds the upgrade lists from the master's prices (empty without a master); the log is untouched.
    DebugManager(Pro& pro, const Master::Master* master);

    // A full line (index, skips, event cut to 12 units, value, sales per day, sheep sales, money,
    // stones, kinds, days), every field followed by a tab; nothing while the log is off.
    void addLog(std::string_view event, std::string_view value);
    // A free line (index, skips, event, value); nothing while the log is off.
    void addFreeLog(std::string_view event, std::string_view value);

    void addLogForCaptureAreaUnlock(uint32_t areaNo);
    void addLogForFactoryRankUp(uint32_t factoryNo, uint32_t level);
    void addLogForFactoryGradeUp(uint32_t factoryNo, uint32_t grade);
    void addLogForDecorationRankUp(uint32_t decorationNo, uint32_t level);
    void addLogForDecorationGradeUp(uint32_t decorationNo, uint32_t grade);
    void addLogForUnlock(uint32_t facilityNo, uint32_t level);
    void addLogForDecorationGet(uint32_t decoNo);
    void addLogForGoldGachaConfirmed();
    void addLogForCaptureLevelUp(uint32_t level);
    void addLogForFever();
    void addLogForFeverResultReward();
    void addLogForFeverChargeReward();
    void addLogForGoldGacha();
    void addLogForGoldenSheep();
    void addLogForAmagoi();
    void addLogForRainbowStoneAuto();
    void addLogForHouchi();
    void addLogForSkip();
    void addLogForHouchiReward();
    // Events the log leaves out, whether it is on or off.
    void addLogForDecorationDuplicate(uint32_t) {}
    void addLogForCapture(uint32_t, double) {}
    void addLogForNormalGacha() {}
    void addLogForRainbowStone(uint32_t) {}

    // ---- the auto-play simulator (DebugManagerAutoPlay.cpp) ----

    // One simulated day of a diligent player: every affordable unlock and upgrade, every capsule in
    // stock, the field's stones, every finished mission, the nets, a charged fever, then buying again.
    // A day number that is a multiple of 5 adds a net recharge and a second capture.
    void autoSkip(uint32_t seed = 1);
    // A charged fever's money (ten times the peak sales per day) without playing it.
    void feverSkip();
    // Moves every date of the player state sec seconds back (dailyAt exactly one day when forced),
    // restarts the ad counters and re-initialises the player state, as if the player had been away.
    void houchi(uint32_t sec, bool forceDailyChange = false);
    // A batch as the developer popup plays it: for day i from 0 to days − 1, autoSkip(i), the idle
    // check, a time skip of BATCH_SKIP_SEC forcing the daily change, the pending idle bonus added to
    // the money (the pending amount stays), one more day on the player state's elapsed time (the skip
    // forces a new day), one more counted skip and its log line. afterDay, when set, sees the end of each
    // day.
    void autoSkipDays(uint32_t days, const std::function<void(uint32_t day)>& afterDay = {});
    static constexpr uint32_t BATCH_SKIP_SEC = 10'800;
    static constexpr double DAY_SEC = 86'400;

    // The steps of a day, each one purchase or one trip (true when something was bought).
    bool autoUnlock();
    bool autoRankUp();
    // A simulated capture trip; its summary: the caught sales in money-unit form and, in brackets,
    // the count. Nothing is caught and no net spent when no unlocked area has a kind the level allows.
    std::string autoCapture();

    // ---- reading the log ----

    static constexpr size_t LOG_COLUMNS = 9;
    // The log's nine columns as the developer popup shows them (skips, event, value, sales per day,
    // sheep sales, money, stones, kinds, days), each entry followed by a line break, newest line first
    // when asked. A line of 9 pieces or more is a full line; a shorter one fills the first three columns
    // and leaves the others an empty entry.
    static std::array<std::string, LOG_COLUMNS> logColumns(const std::vector<std::string>& lines, bool newestFirst);
    // The log's copy, always oldest first: pieces 1 to 9 of a full line (1 to 3 of a free line) joined by
    // tabs, each line followed by a line break.
    static std::string logCopyText(const std::vector<std::string>& lines);
    // A log line's pieces at its tabs (a full line gives 11, a free line 5, the last empty).
    static std::vector<std::string> splitAtTabs(const std::string& line);

    // The first units of a UTF-8 text counted in UTF-16 units, never splitting a character.
    static std::string cutToUnits(std::string_view text, size_t units);

    bool debugEnable = false;
    FieldManager* fieldManager = nullptr;
    // The game's draw, mission rule, experience rule and ad counters; the root sets it.
    IFAutoPlayLinks* autoPlayLinks = nullptr;
    // Workshop levels 1 to 100 and landmark levels 2 to 50 by money; grades by stones.
    std::vector<Upgrade> factoryRankUpList;
    std::vector<Upgrade> factoryGradeUpList;

private:
    // Places caught sheep grown, from the last caught to the first.
    void addSheepToField(const std::vector<uint32_t>& list);
    void tapReceiveButtonCallback(const std::string& achievementType, int32_t no, const std::string& rewardType,
                                  double rewardNum);
    // Moves sheep of the field to the cage, kinds in ascending order, until over reaches 0.
    void moveOverflowToCage(int64_t over);
    bool isLandmark(uint32_t no) const;

    // "<prefix><no>_<name>" for a workshop (or landmark) name.
    std::string facilityText(std::string_view prefix, uint32_t no, bool landmark) const;
    std::string lineStart() const;

    Pro& pro;
    const Master::Master* master;
};

}  // namespace tovinka::data
