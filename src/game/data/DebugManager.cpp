/*
 * Writes and reads back a tab-separated log of economy events, and builds price-sorted upgrade
 * lists. Each event hook makes a label and a value and passes them to addLog, which adds a
 * snapshot of the player state and appends the line there. Reading goes the other way: lines are
 * split at tabs, trimmed to the shown pieces, then laid out as columns or as copy text. Writer and
 * reader share the field order, so a change to one needs the same change in the other.
 */
#include "data/DebugManager.h"

#include <algorithm>
#include <cstdio>

#include "Pro.h"
#include "data/Master/DecorationMaster.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using utilities::MoneyUtils;

constexpr uint32_t FIRST_WORKSHOP = 31, LAST_WORKSHOP = 39;
// The statue (70) has no levels or grades to buy.
constexpr uint32_t FIRST_LANDMARK = 51, LAST_LANDMARK = 69;

// The tab follows the field even at the end of a line, which is why splitting a written line
// yields one extra, empty piece.
std::string field(std::string_view text) {
    std::string out(text);
    out += '\t';
    return out;
}

// Pieces 1 to 9 of a full line, 1 to 3 of a free one; a piece the line lacks is empty.
std::vector<std::string> shownPieces(const std::string& line) {
    const std::vector<std::string> pieces = DebugManager::splitAtTabs(line);
    // The piece count alone tells the two kinds of line apart: a full line splits into 11 pieces,
    // a free one into 5, and the threshold of 9 lies between them.
    const size_t shown = pieces.size() >= DebugManager::LOG_COLUMNS ? DebugManager::LOG_COLUMNS : 3;
    std::vector<std::string> out;
    // Starts at 1 to leave out piece 0, the line's index in the log.
    for (size_t i = 1; i <= shown; ++i) out.push_back(i < pieces.size() ? pieces[i] : "");
    return out;
}

}  // namespace

std::vector<std::string> DebugManager::splitAtTabs(const std::string& line) {
    // Starting with one piece keeps back() valid and makes an empty line give one empty piece.
    std::vector<std::string> pieces(1);
    for (char c : line) {
        if (c == '\t') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::array<std::string, DebugManager::LOG_COLUMNS> DebugManager::logColumns(const std::vector<std::string>& lines,
                                                                          bool newestFirst) {
    std::array<std::string, LOG_COLUMNS> columns;
    const auto add = [&columns](const std::string& line) {
        const std::vector<std::string> pieces = shownPieces(line);
        // Every column gets a line break for every log line, even with no text, so that row n
        // means the same event in all nine columns.
        for (size_t i = 0; i < LOG_COLUMNS; ++i) columns[i] += (i < pieces.size() ? pieces[i] : "") + "\n";
    };
    if (newestFirst) {
        std::for_each(lines.rbegin(), lines.rend(), add);
    } else {
        std::for_each(lines.begin(), lines.end(), add);
    }
    return columns;
}

std::string DebugManager::logCopyText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        const std::vector<std::string> pieces = shownPieces(line);
        // The tab goes before each piece but the first, so copied lines have no trailing tab,
        // unlike the stored ones.
        for (size_t i = 0; i < pieces.size(); ++i) text += (i ? "\t" : "") + pieces[i];
        text += '\n';
    }
    return text;
}

// Without a price master both lists stay empty. Otherwise they are filled workshops first, then
// landmarks, each by number and level, and sorted once at the end; prices are not read again here.
DebugManager::DebugManager(Pro& pro, const Master::Master* master) : pro(pro), master(master) {
    if (!master || !master->price) return;
    const Master::PriceMaster& prices = *master->price;
    for (uint32_t no = FIRST_WORKSHOP; no <= LAST_WORKSHOP; ++no) {
        for (int32_t level = 1; level <= 100; ++level) factoryRankUpList.push_back({no, level, prices.unlockPrice(no, level)});
    }
    for (uint32_t no = FIRST_LANDMARK; no <= LAST_LANDMARK; ++no) {
        for (int32_t level = 2; level <= 50; ++level) factoryRankUpList.push_back({no, level, prices.unlockPrice(no, level)});
    }
    for (uint32_t no = FIRST_WORKSHOP; no <= LAST_WORKSHOP; ++no) {
        for (int32_t grade = 1; grade <= 5; ++grade) factoryGradeUpList.push_back({no, grade, prices.gradeUpStone(no, grade)});
    }
    for (uint32_t no = FIRST_LANDMARK; no <= LAST_LANDMARK; ++no) {
        for (int32_t grade = 1; grade <= 2; ++grade) factoryGradeUpList.push_back({no, grade, prices.gradeUpStone(no, grade)});
    }
    const auto cheaper = [](const Upgrade& a, const Upgrade& b) { return a.price < b.price; };
    // A stable sort keeps the filling order among equal prices: a workshop comes before a
    // landmark, and a lower level before a higher one of the same building.
    std::stable_sort(factoryRankUpList.begin(), factoryRankUpList.end(), cheaper);
    std::stable_sort(factoryGradeUpList.begin(), factoryGradeUpList.end(), cheaper);
}

// Steps over whole characters, taking each one's byte length from its lead byte. With 2 units, "a"
// followed by a four-byte character gives just "a", since that character would bring the count to
// 3.
std::string DebugManager::cutToUnits(std::string_view text, size_t units) {
    size_t used = 0, at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Characters beyond the basic plane take two units (a surrogate pair).
        const size_t width = bytes == 4 ? 2 : 1;
        // Stops before a character that would pass the limit, and before one whose bytes run past
        // the end of the text, so no partial sequence is returned.
        if (used + width > units || at + bytes > text.size()) break;
        used += width;
        at += bytes;
    }
    return std::string(text.substr(0, at));
}

// The index is the log's size before the new line is appended, so the first line of an empty log
// gets 0.
std::string DebugManager::lineStart() const {
    return field(std::to_string(pro.developer().logData().size())) + field(std::to_string(pro.records().total(Total::Skip)));
}

void DebugManager::addLog(std::string_view event, std::string_view value) {
    if (!debugEnable) return;
    char days[32];
    std::snprintf(days, sizeof days, "%.2f", pro.totalElapsedDay());
    // The cut applies to the event only. A label such as "工房強化:31_" already uses 8 of the 12
    // units, leaving 4 for the building's name.
    pro.developer().appendLog(lineStart() + field(cutToUnits(event, EVENT_UNITS)) + field(value) +
                          field(MoneyUtils::convertToOriginalUnitFormat(pro.sales().salesPerDay())) +
                          field(MoneyUtils::convertToOriginalUnitFormat(pro.sales().totalSheepSales())) +
                          field(MoneyUtils::convertToOriginalUnitFormat(pro.money())) +
                          field(std::to_string(pro.rainbowStone())) +
                          field(std::to_string(pro.totalSheepCapturedVarietyCount())) + field(days));
}

void DebugManager::addFreeLog(std::string_view event, std::string_view value) {
    if (!debugEnable) return;
    // The event goes in uncut here, and no snapshot follows it.
    pro.developer().appendLog(lineStart() + field(event) + field(value));
}

// The landmark flag picks which master supplies the name. If that master is absent the name stays
// empty and the text ends at the underscore, as in "工房強化:31_".
std::string DebugManager::facilityText(std::string_view prefix, uint32_t no, bool landmark) const {
    std::string name;
    if (master && landmark && master->decoration) name = master->decoration->name(no);
    if (master && !landmark && master->facility) name = master->facility->name(no);
    return std::string(prefix) + std::to_string(no) + "_" + name;
}

void DebugManager::addLogForCaptureAreaUnlock(uint32_t areaNo) {
    // addLog tests debugEnable again; testing it here as well avoids building the texts while the
    // log is off. The hooks below do the same.
    if (debugEnable) addLog("捕獲エリア解放★★", "No." + std::to_string(areaNo));
}

void DebugManager::addLogForFactoryRankUp(uint32_t factoryNo, uint32_t level) {
    if (debugEnable) addLog(facilityText("工房強化:", factoryNo, false), std::to_string(level));
}

void DebugManager::addLogForFactoryGradeUp(uint32_t factoryNo, uint32_t grade) {
    if (debugEnable) addLog(facilityText("工房GUP:", factoryNo, false), std::to_string(grade));
}

void DebugManager::addLogForDecorationRankUp(uint32_t decorationNo, uint32_t level) {
    if (debugEnable) addLog(facilityText("建物強化:", decorationNo, true), std::to_string(level));
}

void DebugManager::addLogForDecorationGradeUp(uint32_t decorationNo, uint32_t grade) {
    if (debugEnable) addLog(facilityText("▲建物GUP:", decorationNo, true), std::to_string(grade));
}

void DebugManager::addLogForUnlock(uint32_t facilityNo, uint32_t level) {
    if (!debugEnable) return;
    // Only the facility master is asked for the name, and the label carries no number, so a
    // missing master leaves just the prefix.
    const std::string name = master && master->facility ? master->facility->name(facilityNo) : "";
    addLog("解放:" + name, std::to_string(level));
}

void DebugManager::addLogForDecorationGet(uint32_t decoNo) {
    if (!debugEnable) return;
    const std::string name = master && master->decoration ? master->decoration->name(decoNo) : "";
    char bonus[64];
    // Up to 15 significant digits without trailing zeros, so 1.5 is written as "1.5".
    std::snprintf(bonus, sizeof bonus, "%.15g", pro.facilities().decorationBonus());
    addLog("建物入手:" + name, bonus);
}

void DebugManager::addLogForGoldGachaConfirmed() {
    // Needs no test of its own: both texts are constants, and addLog returns while the log is off.
    addLog("★ゴールドガチャ確定★", "-");
}

void DebugManager::addLogForCaptureLevelUp(uint32_t level) {
    if (debugEnable) addLog("捕獲LvUP", "Lv:" + std::to_string(level));
}

void DebugManager::addLogForFever() {
    // The value is the running total read at the time of the call, so whether this event is
    // included depends on the caller counting it before or after the hook. The same holds for the
    // other hooks that log a total.
    if (debugEnable) addLog("フィーバー", std::to_string(pro.records().total(Total::Fever)));
}

void DebugManager::addLogForFeverResultReward() {
    if (debugEnable) addLog("フィーバー2倍リワード", std::to_string(pro.records().total(Total::FeverResultReward)));
}

void DebugManager::addLogForFeverChargeReward() {
    if (debugEnable) addLog("フィーバー回復リワード", std::to_string(pro.records().total(Total::FeverChargeReward)));
}

void DebugManager::addLogForGoldGacha() {
    if (!debugEnable) return;
    // Joins two counters in one value: a total of 12 with 3 misses gives "12 [ハズレ:3]".
    addLog("ゴールドガチャ", std::to_string(pro.records().total(Total::GoldGacha)) + " [ハズレ:" +
                                 std::to_string(pro.charges().goldGachaNoHitCount()) + "]");
}

void DebugManager::addLogForGoldenSheep() {
    if (debugEnable) addLog("お金リワード", std::to_string(pro.records().total(Total::GoldenSheepReward)));
}

void DebugManager::addLogForAmagoi() {
    if (debugEnable) addLog("虹の石リワード", std::to_string(pro.records().total(Total::AmagoiReward)));
}

void DebugManager::addLogForRainbowStoneAuto() {
    if (debugEnable) addLog("虹の石回収リワード", std::to_string(pro.records().total(Total::RainbowStoneAutoReward)));
}

void DebugManager::addLogForHouchi() {
    // Logs the same skip total as addLogForSkip, so only the label tells the two apart. The number
    // also stands in the line's second field, which lineStart fills from the same total.
    if (debugEnable) addLog("放置後 -----", std::to_string(pro.records().total(Total::Skip)));
}

void DebugManager::addLogForSkip() {
    if (debugEnable) addLog("スキップ後 ---", std::to_string(pro.records().total(Total::Skip)));
}

void DebugManager::addLogForHouchiReward() {
    if (debugEnable) addLog("放置リワード", std::to_string(pro.records().total(Total::HouchiReward)));
}

}  // namespace tovinka::data
