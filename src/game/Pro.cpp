#include "Pro.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "data/Master/MasterCell.h"
#include "data/Sheep.h"
#include "platform/core/Log.h"
#include "platform/time/LocalDate.h"
#include "scenes/IFGachaTicketChangedCallback.h"
#include "scenes/IFMoneyAndStoneChangedCallback.h"
#include "scenes/IFNormalGachaStateChangedCallback.h"
#include "scenes/IFRainbowStonePopCallback.h"
#include "scenes/IFSalesPerDayChangedCallback.h"
#include "system/IFAdConditions.h"
#include "system/MyAnalytics.h"
#include "system/MySqlLite.h"
#include "utilities/RandomUtils.h"

namespace tovinka {

using data::Master::Master;
using system::SaveList;
using system::SaveMap;
using system::SaveValue;
using system::VectorText;
using system::VectorUint;

namespace {

void log(const std::string& text) {
    platform::Log::write("Pro." + text);
}
void warn(const std::string& text) {
    platform::Log::write("Pro <WARNING> " + text);
}

int64_t nowMs() {
    return platform::LocalDate::nowMs();
}

// Milliseconds of the wall clock since the date; 0 for a date before the epoch or ahead of the clock.
int64_t elapsedSince(int64_t date) {
    if (date < 0) return 0;
    const int64_t elapsed = nowMs() - date;
    return elapsed < 0 ? 0 : elapsed;
}

// Whole seconds left of a charge of `intervalSec` that started at `date`.
uint32_t remainingSecFrom(int64_t date, uint32_t intervalSec) {
    const int64_t remainingMs = static_cast<int64_t>(intervalSec) * 1000 - elapsedSince(date);
    return remainingMs <= 0 ? 0 : static_cast<uint32_t>(remainingMs / 1000);
}

std::string dateText(int64_t date) {
    return platform::LocalDate::format(date);
}

// A date text in the C library's local date-and-time forms ("%c", then "%x %X"), as older saves or
// other devices may have written it; the whole text must be used up.
std::optional<int64_t> parseLocaleDate(const std::string& text) {
    for (const char* form : {"%c", "%x %X"}) {
        struct tm local {};
        const char* end = strptime(text.c_str(), form, &local);
        if (!end) continue;
        while (*end == ' ') ++end;
        if (*end != '\0') continue;
        platform::LocalDate::Fields fields;
        fields.year = local.tm_year + 1900;
        fields.month = local.tm_mon + 1;
        fields.day = local.tm_mday;
        fields.hour = local.tm_hour;
        fields.minute = local.tm_min;
        fields.second = local.tm_sec;
        return platform::LocalDate::fromFields(fields);
    }
    return std::nullopt;
}

// Calls each observer of a copy of the list, so that observers may register and unregister from
// inside their call; one that was unregistered meanwhile is no longer called. The few observers of a
// game are copied on the stack, so that a steady stream of notices allocates nothing.
template <typename T, typename Call>
void notifyEach(const std::vector<T*>& live, bool lastFirst, Call call) {
    constexpr size_t kStackCopy = 16;
    std::array<T*, kStackCopy> stackCopy{};
    std::vector<T*> heapCopy;
    const size_t count = live.size();
    T* const* copy = stackCopy.data();
    if (count <= kStackCopy) {
        std::copy(live.begin(), live.end(), stackCopy.begin());
    } else {
        heapCopy = live;
        copy = heapCopy.data();
    }
    const auto stillThere = [&live](T* o) { return std::find(live.begin(), live.end(), o) != live.end(); };
    for (size_t k = 0; k < count; ++k) {
        T* o = copy[lastFirst ? count - 1 - k : k];
        if (stillThere(o)) call(o);
    }
}

// Takes off the last registration of the observer.
template <typename T>
void removeLast(std::vector<T*>& list, T* observer) {
    const auto it = std::find(list.rbegin(), list.rend(), observer);
    if (it != list.rend()) list.erase(std::next(it).base());
}

bool isValidAmount(double amount) {
    return std::isfinite(amount) && amount >= 0;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string uintListText(const std::vector<uint32_t>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + std::to_string(list[i]);
    return text;
}

// ---- reading the save ----

// The number a stored value holds: numbers, and texts that read as one; none for other kinds.
std::optional<double> numberOf(const SaveValue& value) {
    if (value.isNumber()) return value.toNumber();
    if (const auto* text = value.getIf<std::string>()) return SaveValue::parseNumber(*text);
    return std::nullopt;
}

// Reads the keys of the store's live object, falling back to the first-run value with a log line
// whenever a present key holds something that is not a valid value of its field.
class SaveReader {
public:
    explicit SaveReader(SaveMap& data) : data_(data) {}

    // The value of a present key (neither absent, null nor unset), else null.
    const SaveValue* present(const std::string& key) const {
        const auto it = data_.find(key);
        if (it == data_.end() || it->second.isNullOrUnset()) return nullptr;
        return &it->second;
    }

    void flag(const std::string& key, bool& field) const {
        const SaveValue* v = present(key);
        if (!v) return;
        if (const bool* b = v->getIf<bool>()) {
            field = *b;
        } else {
            rejected(key, *v, "is not a flag");
        }
    }

    // A whole number from `min` to `max`; a fraction is cut, a number above `max` is cut to it.
    template <typename Int>
    void whole(const std::string& key, Int& field, double min = std::numeric_limits<Int>::min(),
               double max = std::numeric_limits<Int>::max()) const {
        const SaveValue* v = present(key);
        if (!v) return;
        const auto number = checkedNumber(key, *v, min);
        if (!number) return;
        double cut = std::trunc(*number);
        if (cut > max) {
            log("loadSavedData: " + key + " " + SaveValue::numberText(cut) + " is above " +
                SaveValue::numberText(max) + "; it is cut to it");
            cut = max;
        }
        field = static_cast<Int>(cut);
    }

    void real(const std::string& key, double& field, double min, double max) const {
        const SaveValue* v = present(key);
        if (!v) return;
        const auto number = checkedNumber(key, *v, min);
        if (!number) return;
        field = std::min(*number, max);
    }

    void text(const std::string& key, std::string& field) const {
        const SaveValue* v = present(key);
        if (!v) return;
        if (const auto* t = v->getIf<std::string>()) {
            field = *t;
        } else {
            rejected(key, *v, "is not a text");
        }
    }

    // A date in the fixed local form; anything unreadable stands for "never".
    void date(const std::string& key, int64_t& field) const {
        const SaveValue* v = present(key);
        if (!v) return;
        const auto* t = v->getIf<std::string>();
        std::optional<int64_t> parsed = t ? platform::LocalDate::parse(*t) : std::nullopt;
        if (!parsed && t) {
            parsed = parseLocaleDate(*t);
            if (parsed)
                log("loadSavedData: " + key + " \"" + *t + "\" read in the local form as " +
                    dateText(*parsed));
        }
        if (parsed) {
            field = *parsed;
        } else {
            log("loadSavedData: " + key + " \"" + v->toText() + "\" is not a date; it reads as " +
                dateText(Pro::initDate()));
            field = Pro::initDate();
        }
    }

    // A general list (stored rows or single values), or null with a log line for any other kind.
    const SaveList* list(const std::string& key) const {
        const SaveValue* v = present(key);
        if (!v) return nullptr;
        if (const auto* l = v->getIf<SaveList>()) return l;
        rejected(key, *v, "is not a list");
        return nullptr;
    }

    // The rows of a list that hold at least `minCells` cells; longer rows keep their first `maxCells`.
    std::vector<SaveList> rows(const std::string& key, size_t minCells, size_t maxCells) const {
        std::vector<SaveList> result;
        const SaveList* l = list(key);
        if (!l) return result;
        for (size_t i = 0; i < l->size(); ++i) {
            const auto* row = (*l)[i].getIf<SaveList>();
            if (!row || row->size() < minCells) {
                log("loadSavedData: " + key + " row " + std::to_string(i) + " \"" + (*l)[i].toText() +
                    "\" is too short; it is skipped");
                continue;
            }
            SaveList kept = *row;
            if (kept.size() > maxCells) {
                log("loadSavedData: " + key + " row " + std::to_string(i) + " has " +
                    std::to_string(kept.size()) + " cells; those after " + std::to_string(maxCells) +
                    " are ignored");
                kept.resize(maxCells);
            }
            result.push_back(std::move(kept));
        }
        return result;
    }

    // Unsigned whole numbers from `min` to `max` of a list or an unsigned vector; others are dropped.
    std::optional<std::vector<uint32_t>> uints(const std::string& key, uint32_t min, uint32_t max) const {
        const SaveValue* v = present(key);
        if (!v) return std::nullopt;
        std::vector<uint32_t> result;
        if (const auto* vec = v->getIf<VectorUint>()) {
            for (uint32_t n : *vec) {
                if (n >= min && n <= max) {
                    result.push_back(n);
                } else {
                    log("loadSavedData: " + key + " element " + std::to_string(n) +
                        " is out of range; dropped");
                }
            }
            return result;
        }
        const auto* l = v->getIf<SaveList>();
        if (!l) {
            rejected(key, *v, "is not a list of numbers");
            return std::nullopt;
        }
        for (const SaveValue& e : *l) {
            const auto n = numberOf(e);
            if (n && std::isfinite(*n) && std::trunc(*n) >= min && std::trunc(*n) <= max) {
                result.push_back(static_cast<uint32_t>(std::trunc(*n)));
            } else {
                log("loadSavedData: " + key + " element \"" + e.toText() + "\" is not a number from " +
                    std::to_string(min) + " to " + std::to_string(max) + "; dropped");
            }
        }
        return result;
    }

    // A cell of a stored row as a whole number from `min` to `max`; none when it is not one.
    static std::optional<double> cell(const SaveList& row, size_t index, double min, double max) {
        if (index >= row.size()) return std::nullopt;
        const auto n = numberOf(row[index]);
        if (!n || !std::isfinite(*n)) return std::nullopt;
        const double cut = std::trunc(*n);
        if (cut < min || cut > max) return std::nullopt;
        return cut;
    }

private:
    std::optional<double> checkedNumber(const std::string& key, const SaveValue& v, double min) const {
        const auto number = numberOf(v);
        if (!number) {
            rejected(key, v, "is not a number");
            return std::nullopt;
        }
        if (!std::isfinite(*number) || *number < min) {
            rejected(key, v, "is out of range");
            return std::nullopt;
        }
        return number;
    }

    static void rejected(const std::string& key, const SaveValue& v, const char* why) {
        log("loadSavedData: " + key + " \"" + v.toText() + "\" " + why + "; the first-run value stays");
    }

    SaveMap& data_;
};

constexpr uint32_t kFirstFactory = Master::SOCKS_FACTORY;
constexpr uint32_t kLastFactory = Master::COAT_FACTORY;
constexpr uint32_t kFirstDecoration = Master::DECO_SIGNBOARD;
constexpr uint32_t kLastDecoration = Master::DECO_STATUE;
constexpr uint32_t kMaxFacilityLevel = 100;
constexpr uint32_t kMaxFactoryGrade = 5;
constexpr uint32_t kMaxDecorationGrade = 2;
constexpr uint32_t kMaxSheepNo = 130;
constexpr double kHouchiMinSec = 60;
constexpr double kHouchiMaxDays = 36;
constexpr uint32_t kReviewVarietyCount = 15;
constexpr uint32_t kGodSheepVarietyCount = 129;
constexpr int32_t kInterstitialHoldSec = 60;

// The first-run stone table: places 0, 3, 4, 7 and 9 of the first pasture.
Pro::FieldRainbowStones firstRunStones() {
    Pro::FieldRainbowStones table{};
    for (size_t place : {0, 3, 4, 7, 9}) table[0][place] = true;
    return table;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// construction, services

Pro::Pro(Links links) : links_(std::move(links)) {
    const int64_t never = initDate();
    lastAmiEmptiedAt = never;
    lastNormalGachaEmptyAt = never;
    lastFeverAt = never;
    lastAmagoiUsedAt = never;
    lastGoldenSheepUsedAt = never;
    lastRainbowStoneAutoUsedAt = never;
    lastChudanAt = never;
    dailyAt = never;
    resetData();
    registerSounds();
}

int64_t Pro::initDate() {
    platform::LocalDate::Fields fields;
    fields.year = 2000;
    fields.month = 1;
    fields.day = 1;
    return platform::LocalDate::fromFields(fields);
}

data::FieldManager* Pro::fieldManager() const {
    return gameManager_ ? gameManager_->fieldManager.get() : nullptr;
}

void Pro::registerSounds() {
    if (!links_.registerSoundsCallback) {
        log("registerSounds: no sound facade; nothing is registered");
        return;
    }
    links_.registerSoundsCallback();
}

// ---------------------------------------------------------------------------------------------------
// frame and second

void Pro::everyFrameCallback() {
    if (moneyAndStoneChangedCallbackInterval == 0) return;
    --moneyAndStoneChangedCallbackInterval;
    if (moneyAndStoneChangedCallbackInterval == 0 && waitingMoneyAndStoneChangedCallback) {
        notifyMoneyAndStoneChanged();
    }
}

void Pro::everySecCallback() {
    elapsedSec += 1;
    totalElapsedSec += 1;
    if (elapsedSec > SEC_PER_DAY) elapsedSec = 0;
    if (_amiChargeRemainingSec > 0) {
        --_amiChargeRemainingSec;
        updateAmiChargeRemainingSec();
    }
    if (_normalGachaRemainingSec > 0) {
        --_normalGachaRemainingSec;
        updateNormalGachaCharge();
    }
    if (feverChargeRemainingSec > 0) {
        --feverChargeRemainingSec;
        updateFeverCharge();
    }
    if (amagoiChargeRemainingSec > 0) {
        --amagoiChargeRemainingSec;
        updateAmagoiCharge();
    }
    if (goldenSheepChargeRemainingSec > 0) {
        --goldenSheepChargeRemainingSec;
        updateGoldenSheepCharge();
    }
    popFallingRainbowStone();
}

// totalElapsedSec already counts the seconds of the current day, so they are not added again.
double Pro::totalElapsedDay() const {
    return totalElapsedSec / (24 * 60 * 60);
}

void Pro::traceSheepCount(const std::string& comment) const {
    const data::FieldManager* field = fieldManager();
    log("traceSheepCount: " + comment + " field sheep " + std::to_string(field ? field->allSheep.size() : 0) +
        ", field wool " + std::to_string(field ? field->allWools.size() : 0) + ", cage " +
        std::to_string(cageSheepDataList.size()) + ", mix machine " +
        std::to_string(mixMachineSheepList.size()) + ", mix ball " + std::to_string(mixBallSheepList.size()) +
        ", waiting " + std::to_string(addSheepDataList.size()) + ", new " +
        std::to_string(addNewSheepNoList.size()) + ", mixed " + std::to_string(addMixedSheepNoList.size()));
}

// ---------------------------------------------------------------------------------------------------
// observers

void Pro::addMoneyAndRainbowStoneChangedCallbacks(scenes::IFMoneyAndStoneChangedCallback* observer) {
    if (observer) _moneyAndStoneChangedCallbacks.push_back(observer);
}
void Pro::removeMoneyAndRainbowStoneChangedCallbacks(scenes::IFMoneyAndStoneChangedCallback* observer) {
    removeLast(_moneyAndStoneChangedCallbacks, observer);
}
void Pro::addSalesPerDayChangedCallbacks(scenes::IFSalesPerDayChangedCallback* observer) {
    if (observer) _salesPerDayChangedCallbacks.push_back(observer);
}
void Pro::removeSalesPerDayChangedCallbacks(scenes::IFSalesPerDayChangedCallback* observer) {
    removeLast(_salesPerDayChangedCallbacks, observer);
}
void Pro::addRainbowStonePopCallbacks(scenes::IFRainbowStonePopCallback* observer) {
    if (observer) _rainbowStonePopCallbacks.push_back(observer);
}
void Pro::removeRainbowStonePopCallbacks(scenes::IFRainbowStonePopCallback* observer) {
    removeLast(_rainbowStonePopCallbacks, observer);
}
void Pro::addGachaTicketChangedCallbacks(scenes::IFGachaTicketChangedCallback* observer) {
    if (observer) _gachaTicketChangedCallbacks.push_back(observer);
}
void Pro::removeGachaTicketChangedCallbacks(scenes::IFGachaTicketChangedCallback* observer) {
    removeLast(_gachaTicketChangedCallbacks, observer);
}
void Pro::addNormalGachaStateChangedCallbacks(scenes::IFNormalGachaStateChangedCallback* observer) {
    if (observer) _normalGachaStateChangeCallbacks.push_back(observer);
}
void Pro::removeNormalGachaStateChangedCallbacks(scenes::IFNormalGachaStateChangedCallback* observer) {
    removeLast(_normalGachaStateChangeCallbacks, observer);
}

void Pro::notifyMoneyAndStoneChanged() {
    notifyEach(_moneyAndStoneChangedCallbacks, true,
               [](scenes::IFMoneyAndStoneChangedCallback* o) { o->moneyAndStoneChangedCallback(); });
    waitingMoneyAndStoneChangedCallback = false;
    moneyAndStoneChangedCallbackInterval = MONEY_CALLBACK_INTERVAL_FRAMES;
}

void Pro::notifySalesPerDayChanged() {
    notifyEach(_salesPerDayChangedCallbacks, true,
               [](scenes::IFSalesPerDayChangedCallback* o) { o->salesPerDayChangedCallback(); });
}

void Pro::notifyRainbowStonePop() {
    notifyEach(_rainbowStonePopCallbacks, false,
               [](scenes::IFRainbowStonePopCallback* o) { o->rainbowStoneChangedCallback(); });
}

void Pro::notifyGachaTicketChanged() {
    notifyEach(_gachaTicketChangedCallbacks, false,
               [](scenes::IFGachaTicketChangedCallback* o) { o->gachaTicketChangedCallback(); });
}

void Pro::notifyNormalGachaStateChanged(bool available) {
    notifyEach(_normalGachaStateChangeCallbacks, false,
               [available](scenes::IFNormalGachaStateChangedCallback* o) {
                   o->normalGachaStateChangedCallback(available);
               });
}

// ---------------------------------------------------------------------------------------------------
// pastures, workshops, landmarks

Pro::AreaLevel* Pro::areaRow(uint32_t areaNo) {
    return const_cast<AreaLevel*>(std::as_const(*this).areaRow(areaNo));
}
const Pro::AreaLevel* Pro::areaRow(uint32_t areaNo) const {
    for (const auto& row : areaLevelData) {
        if (row.no == areaNo) return &row;
    }
    return nullptr;
}
Pro::FacilityLevel* Pro::factoryRow(uint32_t factoryNo) {
    return const_cast<FacilityLevel*>(std::as_const(*this).factoryRow(factoryNo));
}
const Pro::FacilityLevel* Pro::factoryRow(uint32_t factoryNo) const {
    for (const auto& row : factoryLevelData) {
        if (row.no == factoryNo) return &row;
    }
    return nullptr;
}
Pro::FacilityLevel* Pro::decorationRow(uint32_t no) {
    return const_cast<FacilityLevel*>(std::as_const(*this).decorationRow(no));
}
const Pro::FacilityLevel* Pro::decorationRow(uint32_t no) const {
    for (const auto& row : decorationLevelData) {
        if (row.no == no) return &row;
    }
    return nullptr;
}

int32_t Pro::currentAreaLevel(uint32_t areaNo) const {
    const AreaLevel* row = areaRow(areaNo);
    return row ? row->level : 0;
}

uint32_t Pro::currentFactoryLevel(uint32_t factoryNo) const {
    const FacilityLevel* row = factoryRow(factoryNo);
    return row ? row->level : 0;
}

uint32_t Pro::currentFactoryGrade(uint32_t factoryNo) const {
    const FacilityLevel* row = factoryRow(factoryNo);
    return row ? row->grade : 0;
}

uint32_t Pro::currentFactoryAreaLevel() const {
    uint32_t count = 0;
    for (const auto& row : factoryLevelData) {
        if (row.level == 0) break;
        ++count;
    }
    return count;
}

uint32_t Pro::unlockedAreaNo() const {
    for (uint32_t areaNo = Master::AIRSHIP_AREA; areaNo >= Master::FIRST_AREA; --areaNo) {
        if (currentAreaLevel(areaNo) >= 1) return areaNo;
    }
    return 0;
}

uint32_t Pro::updateAreaLevel(uint32_t areaNo, int32_t newLevel) {
    AreaLevel* row = areaRow(areaNo);
    if (!row) return Master::NONE_LOCATION;
    row->level = newLevel;
    return updateAreaUnlockCondition(areaNo, newLevel);
}

uint32_t Pro::updateFactoryLevel(uint32_t factoryNo, uint32_t newLevel) {
    FacilityLevel* row = factoryRow(factoryNo);
    if (!row) return Master::NONE_LOCATION;
    row->level = newLevel;
    updateSalesPerDayAndSheepSales();
    return updateAreaUnlockCondition(factoryNo, static_cast<int32_t>(newLevel));
}

void Pro::updateFactoryGrade(uint32_t factoryNo, uint32_t newGrade) {
    if (FacilityLevel* row = factoryRow(factoryNo)) {
        row->grade = newGrade;
        updateSalesPerDayAndSheepSales();
    }
    isAllFactoriesUpgraded = std::all_of(factoryLevelData.begin(), factoryLevelData.end(),
                                         [](const FacilityLevel& r) { return r.grade >= kMaxFactoryGrade; });
}

void Pro::updateUnlockedFactoryCount() {
    unlockedFactoryCount =
        static_cast<uint32_t>(std::count_if(factoryLevelData.begin(), factoryLevelData.end(),
                                            [](const FacilityLevel& r) { return r.level >= 1; }));
}

uint32_t Pro::updateAreaUnlockCondition(uint32_t facilityNo, int32_t) {
    struct Gate {
        uint32_t previousArea;
        uint32_t workshop;
        uint32_t area;
    };
    static constexpr Gate kGates[] = {
        {Master::FIRST_AREA, Master::MUFFLER_FACTORY, Master::TRAIN_AREA},
        {Master::TRAIN_AREA, Master::HAT_FACTORY, Master::MINING_AREA},
        {Master::MINING_AREA, Master::TIE_FACTORY, Master::BOAT_AREA},
        {Master::BOAT_AREA, Master::BAG_FACTORY, Master::AIRSHIP_AREA},
    };
    for (const Gate& gate : kGates) {
        if (facilityNo != gate.previousArea && facilityNo != gate.workshop) continue;
        if (currentAreaLevel(gate.area) == -1 && currentAreaLevel(gate.previousArea) >= 4 &&
            currentFactoryLevel(gate.workshop) >= 1) {
            updateAreaLevel(gate.area, 0);
            return gate.area;
        }
        return Master::NONE_LOCATION;
    }
    return Master::NONE_LOCATION;
}

bool Pro::existsCanGradeUpFactory() const {
    const Master* master = links_.master;
    if (!master || !master->price) return false;
    for (const auto& row : factoryLevelData) {
        if (row.level == 0 || row.grade >= kMaxFactoryGrade) continue;
        const double stones = master->price->gradeUpStone(row.no, static_cast<int32_t>(row.grade) + 1);
        if (stones > 0 && stones <= _rainbowStone) return true;
    }
    return false;
}

void Pro::updateTotalSheepCapacity() {
    const Master* master = links_.master;
    if (!master || !master->facility) {
        log("updateTotalSheepCapacity: no facility master; the capacity stays " +
            std::to_string(sheepCapacity));
        return;
    }
    double capacity = 0;
    for (const auto& row : areaLevelData) {
        for (int32_t level = 1; level <= row.level; ++level) {
            const double step = master->facility->additionalCapacity(row.no, level);
            if (std::isfinite(step) && step > 0) capacity += step;
        }
    }
    sheepCapacity = static_cast<uint32_t>(std::min(capacity, double(std::numeric_limits<uint32_t>::max())));
}

uint32_t Pro::fieldSheepCount() const {
    const data::FieldManager* field = fieldManager();
    return field ? static_cast<uint32_t>(field->allSheep.size()) : 0;
}

uint32_t Pro::totalSheepCount() const {
    return fieldSheepCount() + static_cast<uint32_t>(addNewSheepNoList.size() + addMixedSheepNoList.size() +
                                                     addSheepDataList.size());
}

uint32_t Pro::totalRemainingCapacity() const {
    const uint32_t count = totalSheepCount();
    return count >= sheepCapacity ? 0 : sheepCapacity - count;
}

uint32_t Pro::maxSheepNo() const {
    return isFinishedExpansion1Tutorial ? data::Master::SheepMaster::MAX_SHEEP_NO_EXPANSION1
                                        : data::Master::SheepMaster::MAX_SHEEP_NO_DEFAULT;
}

double Pro::updateDecorationBonus() {
    double bonus = 1;
    for (const auto& row : decorationLevelData) {
        if (row.level < 1) continue;
        bonus *= facilityRateOf(row.no, static_cast<int32_t>(row.level), static_cast<int32_t>(row.grade));
    }
    decorationBonus = bonus;
    return decorationBonus;
}

void Pro::addDecoration(uint32_t no) {
    FacilityLevel* row = decorationRow(no);
    if (!row) return;
    row->level = 1;
    updateDecorationBonus();
}

bool Pro::hasDecoration(uint32_t no) const {
    const FacilityLevel* row = decorationRow(no);
    return row && row->level >= 1;
}

uint32_t Pro::currentDecorationLevel(uint32_t no) const {
    const FacilityLevel* row = decorationRow(no);
    return row ? row->level : 0;
}

uint32_t Pro::currentDecorationGrade(uint32_t no) const {
    const FacilityLevel* row = decorationRow(no);
    return row ? row->grade : 0;
}

void Pro::updateDecorationLevel(uint32_t no, uint32_t newLevel) {
    FacilityLevel* row = decorationRow(no);
    if (!row) return;
    row->level = newLevel;
    updateDecorationBonus();
    updateSalesPerDayAndSheepSales();
}

void Pro::updateDecorationGrade(uint32_t no, uint32_t newGrade) {
    if (FacilityLevel* row = decorationRow(no)) row->grade = newGrade;
    updateDecorationBonus();
    updateSalesPerDayAndSheepSales();
    isAllDecorationUpgraded =
        decorationLevelData.size() > 1 &&
        std::all_of(decorationLevelData.begin(), decorationLevelData.end() - 1,
                    [](const FacilityLevel& r) { return r.grade >= kMaxDecorationGrade; });
}

uint32_t Pro::decorationUnlockableState(uint32_t no) const {
    const Master* master = links_.master;
    const auto* info = master && master->decoration ? master->decoration->info(no) : nullptr;
    if (!info) {
        log("decorationUnlockableState: no landmark row for " + std::to_string(no) + "; it reads as locked");
        return 1;
    }
    if (info->placementAreaNo > unlockedAreaNo()) return 1;
    if (info->requiredAreaLevel > currentAreaLevel(info->placementAreaNo)) return 2;
    return 0;
}

int32_t Pro::nextDecoNo(bool unlockableOnly) const {
    int32_t candidate = -1;
    for (const auto& row : decorationLevelData) {
        if (row.level == 0) {
            candidate = static_cast<int32_t>(row.no);
            break;
        }
    }
    if (candidate == -1 || candidate == static_cast<int32_t>(Master::DECO_STATUE)) {
        candidate = static_cast<int32_t>(Master::DECO_CHICKEN);
    }
    if (unlockableOnly && decorationUnlockableState(static_cast<uint32_t>(candidate)) != 0) {
        candidate = candidate - 1 < static_cast<int32_t>(kFirstDecoration) ? -1 : candidate - 1;
    }
    return candidate;
}

bool Pro::isCompleteGachaDecoration() const {
    for (const auto& row : decorationLevelData) {
        if (row.no >= Master::DECO_STATUE) continue;
        if (row.level == 0) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// capture records

void Pro::addCapturedSheepCount(uint32_t no, uint32_t count) {
    totalCapturedSheepCount += count;
    todayCapturedSheepCount += count;
    for (auto& row : totalCapturedSheepCountByNo) {
        if (row.no == no) {
            row.count += count;
            return;
        }
    }
    totalCapturedSheepCountByNo.push_back({no, count});
    std::stable_sort(totalCapturedSheepCountByNo.begin(), totalCapturedSheepCountByNo.end(),
                     [](const CapturedCount& a, const CapturedCount& b) { return a.no > b.no; });
    if (totalSheepCapturedVarietyCount() >= kGodSheepVarietyCount) {
        isReleasedGodSheep = true;
        needsPopGodSheep = true;
    }
}

uint32_t Pro::capturedTotalSheepCountBy(uint32_t sheepNo) const {
    for (const auto& row : totalCapturedSheepCountByNo) {
        if (row.no == sheepNo) return row.count;
    }
    return 0;
}

uint32_t Pro::capturedTopSheepNo() const {
    return totalCapturedSheepCountByNo.empty() ? 1 : totalCapturedSheepCountByNo.front().no;
}

uint32_t Pro::totalSheepCapturedVarietyCount() const {
    const auto rows = static_cast<uint32_t>(totalCapturedSheepCountByNo.size());
    return capturedTotalSheepCountBy(0) > 0 ? rows - 1 : rows;
}

// ---------------------------------------------------------------------------------------------------
// money, stones, sales

void Pro::addMoney(double money, bool isSales, bool needsChangedCallback) {
    if (!isValidAmount(money)) {
        warn("addMoney: the amount " + SaveValue::numberText(money) +
             " is not a valid gain; nothing changes");
        return;
    }
    if (isSales) ++totalFactoryProcessedCount;
    _money += money;
    if (!needsChangedCallback) return;
    if (moneyAndStoneChangedCallbackInterval == 0) {
        notifyMoneyAndStoneChanged();
    } else {
        waitingMoneyAndStoneChangedCallback = true;
    }
}

bool Pro::subMoney(double money) {
    if (!isValidAmount(money)) {
        warn("subMoney: the price " + SaveValue::numberText(money) +
             " is not a valid price; nothing changes");
        return false;
    }
    if (_money < money) {
        warn("所持金以上に使おうとした。");
        return false;
    }
    _money -= money;
    notifyMoneyAndStoneChanged();
    return true;
}

double Pro::sheepSalesOf(uint32_t sheepNo) const {
    const Master* master = links_.master;
    if (!master || !master->sheep) return 0;
    const double sales = master->sheep->sales(sheepNo);
    if (std::isfinite(sales)) return sales;
    log("sheepSalesOf: kind " + std::to_string(sheepNo) + " has no sales value in the master; 0 is used");
    return 0;
}

// A rate that the master cannot give (a level beyond its table) counts as no rate: 0 for a workshop,
// 1 (no bonus) for a landmark, so that no figure derived from it becomes not-a-number.
double Pro::facilityRateOf(uint32_t facilityNo, int32_t level, int32_t grade) const {
    const double fallback = facilityNo >= kFirstDecoration ? 1 : 0;
    const Master* master = links_.master;
    if (!master || !master->facility) return fallback;
    const double rate = master->facility->rate(facilityNo, level, grade);
    if (std::isfinite(rate)) return rate;
    log("facilityRateOf: no rate for facility " + std::to_string(facilityNo) + " level " +
        std::to_string(level) + " grade " + std::to_string(grade) + "; " + SaveValue::numberText(fallback) +
        " is used");
    return fallback;
}

double Pro::factoryMultiplier() const {
    return std::pow(2.0, unlockedFactoryCount);
}

double Pro::updateSalesPerDayAndSheepSales() {
    const data::FieldManager* field = fieldManager();
    totalSheepSales = 0;
    size_t sheepCount = 0;
    if (field) {
        for (const auto& sheep : field->allSheep) totalSheepSales += sheepSalesOf(sheep->no);
        sheepCount = field->allSheep.size();
    }
    avgSheepSales = sheepCount > 0 ? totalSheepSales / static_cast<double>(sheepCount) : 0;
    double rateSum = 0;
    for (const auto& row : factoryLevelData) {
        if (row.level >= 1) {
            rateSum +=
                facilityRateOf(row.no, static_cast<int32_t>(row.level), static_cast<int32_t>(row.grade));
        }
    }
    const uint32_t oldCount = unlockedFactoryCount;
    updateUnlockedFactoryCount();
    avgFactoryRate = unlockedFactoryCount > 0 ? rateSum / unlockedFactoryCount : 1;
    const double base = totalSheepSales * avgFactoryRate * SHEEP_CYCLE_PER_DAY * decorationBonus;
    salesPerDay = base * factoryMultiplier();
    beforeSalesPerDay = base * std::pow(2.0, oldCount);
    if (salesPerDay > peakSalesPerDay) peakSalesPerDay = salesPerDay;
    notifySalesPerDayChanged();
    return salesPerDay;
}

double Pro::sheepSalesPerDay(uint32_t sheepNo) const {
    return sheepSalesOf(sheepNo) * avgFactoryRate * SHEEP_CYCLE_PER_DAY * decorationBonus *
           factoryMultiplier();
}

double Pro::factorySalesPerDay(uint32_t factoryNo, uint32_t rank, uint32_t grade) const {
    if (unlockedFactoryCount == 0) {
        log("factorySalesPerDay: no workshop is built; the day sales of " + std::to_string(factoryNo) +
            " read 0");
        return 0;
    }
    const double rate =
        rank == 0 ? 1 : facilityRateOf(factoryNo, static_cast<int32_t>(rank), static_cast<int32_t>(grade));
    return totalSheepSales / unlockedFactoryCount * rate * SHEEP_CYCLE_PER_DAY * decorationBonus *
           factoryMultiplier();
}

double Pro::calcWoolSales(uint32_t sheepNo, int32_t factoryNo, int32_t factoryRank,
                          int32_t factoryGrade) const {
    const double rate =
        factoryNo == -1 ? 1 : facilityRateOf(static_cast<uint32_t>(factoryNo), factoryRank, factoryGrade);
    return sheepSalesOf(sheepNo) * rate * decorationBonus * factoryMultiplier();
}

double Pro::calcWoolSalesFactoryAvg(uint32_t sheepNo) const {
    return sheepSalesOf(sheepNo) * avgFactoryRate * decorationBonus * factoryMultiplier();
}

void Pro::addRainbowStone(double num) {
    if (!isValidAmount(num)) {
        warn("addRainbowStone: " + SaveValue::numberText(num) +
             " is not a valid number of stones; nothing changes");
        return;
    }
    const double total = static_cast<double>(_rainbowStone) + num;
    _rainbowStone = total >= RAINBOW_STONE_MAX ? RAINBOW_STONE_MAX : static_cast<uint32_t>(total);
    notifyMoneyAndStoneChanged();
}

bool Pro::subRainbowStone(double num) {
    if (!isValidAmount(num)) {
        warn("subRainbowStone: " + SaveValue::numberText(num) +
             " is not a valid number of stones; nothing changes");
        return false;
    }
    if (static_cast<double>(_rainbowStone) < num) {
        warn("虹の石の所持数以上に使おうとした。");
        return false;
    }
    _rainbowStone = static_cast<uint32_t>(static_cast<double>(_rainbowStone) - num);
    notifyMoneyAndStoneChanged();
    return true;
}

uint32_t Pro::rewardedRainbowStone() const {
    return 10 * unlockedAreaNo();
}

// ---------------------------------------------------------------------------------------------------
// rainbow stones on the field

void Pro::popFallingRainbowStone(bool force) {
    if (!force && rainbowStonePopIntervalSec < RAINBOW_STONE_POP_INTERVAL_SEC) {
        ++rainbowStonePopIntervalSec;
        return;
    }
    rainbowStonePopIntervalSec = 0;
    const uint32_t areas = std::min<uint32_t>(unlockedAreaNo(), fieldRainbowStonesList.size());
    const uint32_t cap = 10 * areas;
    if (_fieldRainbowStoneCount >= cap) {
        log("popFallingRainbowStone: the field holds " + std::to_string(_fieldRainbowStoneCount) +
            " stones, its maximum of " + std::to_string(cap) + "; none falls");
        return;
    }
    bool placed = false;
    for (int attempt = 0; attempt < 50 && !placed; ++attempt) {
        const auto area =
            static_cast<size_t>(utilities::RandomUtils::range(0, static_cast<int32_t>(areas) - 1));
        const auto place = static_cast<size_t>(utilities::RandomUtils::range(0, 9));
        if (!fieldRainbowStonesList[area][place]) {
            fieldRainbowStonesList[area][place] = true;
            placed = true;
        }
    }
    // Few places are left: take the first empty one in pasture order.
    for (size_t area = 0; area < areas && !placed; ++area) {
        for (auto& place : fieldRainbowStonesList[area]) {
            if (!place) {
                place = true;
                placed = true;
                break;
            }
        }
    }
    updateFieldRainbowStoneCount();
    notifyRainbowStonePop();
}

void Pro::pickedUpRainbowStone(uint32_t areaNo, uint32_t index) {
    if (areaNo < 1 || areaNo > fieldRainbowStonesList.size() || index >= fieldRainbowStonesList[0].size()) {
        log("pickedUpRainbowStone: no stone place " + std::to_string(areaNo) + "/" + std::to_string(index) +
            "; nothing is picked up");
        return;
    }
    fieldRainbowStonesList[areaNo - 1][index] = false;
    updateFieldRainbowStoneCount();
    addRainbowStone(1);
}

void Pro::removeAllFieldRainbowStones() {
    for (auto& row : fieldRainbowStonesList) row.fill(false);
    _fieldRainbowStoneCount = 0;
    notifyRainbowStonePop();
}

uint32_t Pro::updateFieldRainbowStoneCount() {
    uint32_t count = 0;
    for (const auto& row : fieldRainbowStonesList)
        count += static_cast<uint32_t>(std::count(row.begin(), row.end(), true));
    _fieldRainbowStoneCount = count;
    return count;
}

uint32_t Pro::calcBonusRainbowStone(uint32_t count) const {
    const double bonus = std::floor(count * RAINBOW_STONE_AUTO_RATE - count);
    return bonus <= 0 ? 1 : static_cast<uint32_t>(bonus);
}

bool Pro::shouldShowRainbowStoneAutoButton() const {
    return _fieldRainbowStoneCount >= 1 && currentAreaLevel(Master::TRAIN_AREA) >= 1;
}

uint32_t Pro::receiveRainbowStoneAuto() {
    const uint32_t count = updateFieldRainbowStoneCount();
    const uint32_t paid = count + calcBonusRainbowStone(count);
    removeAllFieldRainbowStones();
    rainbowStoneAutoUsed();
    addRainbowStone(paid);
    log("receiveRainbowStoneAuto: " + std::to_string(count) + " stones collected, " + std::to_string(paid) +
        " paid");
    return paid;
}

// ---------------------------------------------------------------------------------------------------
// charges and stocks

void Pro::goldenSheepUsed() {
    lastGoldenSheepUsedAt = nowMs();
    restoreGoldenSheepCharge();
    ++totalGoldenSheepRewardCount;
}

void Pro::updateGoldenSheepCharge() {
    if (goldenSheepChargeRemainingSec == 0 && goldenSheepChargedCallback) goldenSheepChargedCallback();
}

void Pro::amagoiUsed() {
    lastAmagoiUsedAt = nowMs();
    restoreAmagoiCharge();
    ++totalAmagoiRewardCount;
}

void Pro::updateAmagoiCharge() {
    if (amagoiChargeRemainingSec == 0 && amagoiChargedCallback) amagoiChargedCallback();
}

void Pro::rainbowStoneAutoUsed() {
    lastRainbowStoneAutoUsedAt = nowMs();
    ++totalRainbowStoneAutoRewardCount;
}

void Pro::FeverUsed() {
    lastFeverAt = nowMs();
    restoreFeverCharge();
    ++totalFeverCount;
    ++todayFeverCount;
}

bool Pro::isPassedFeverInterval() const {
    return feverChargeRemainingSec < FEVER_CHARGE_INTERVAL_SEC - FEVER_INTERVAL_SEC;
}

void Pro::updateFeverCharge() {
    if (feverChargeRemainingSec == 0 && feverChargedCallback) feverChargedCallback();
}

void Pro::feverChargeNow() {
    feverChargeRemainingSec = 0;
    ++totalFeverChargeRewardCount;
    if (feverChargedCallback) feverChargedCallback();
}

void Pro::normalGachaUsed() {
    if (_normalGachaStock == 0) {
        warn("ノーマルガチャの在庫ないのに引こうとした。");
        return;
    }
    --_normalGachaStock;
    if (_normalGachaStock == 0) {
        lastNormalGachaEmptyAt = nowMs();
        restoreNormalGachaCharge();
        notifyNormalGachaStateChanged(false);
    }
    ++totalNormalGachaCount;
    ++todayGachaCount;
}

double Pro::normalGachaPercentage() const {
    return static_cast<double>(_normalGachaRemainingSec) / NORMAL_GACHA_INTERVAL_SEC;
}

void Pro::updateNormalGachaCharge() {
    if (_normalGachaStock == 0 && _normalGachaRemainingSec == 0) {
        _normalGachaStock = NORMAL_GACHA_STOCK_MAX;
        notifyNormalGachaStateChanged(true);
    }
}

void Pro::addGachaTicket(int64_t count) {
    if (count < 0) {
        warn("addGachaTicket: " + std::to_string(count) +
             " is not a valid number of tickets; nothing changes");
        return;
    }
    _gachaTicket = static_cast<uint32_t>(std::min<int64_t>(STOCK_MAX, _gachaTicket + count));
    notifyGachaTicketChanged();
}

void Pro::subGachaTicket(int64_t count) {
    if (count < 0 || count > _gachaTicket) {
        warn("subGachaTicket: cannot take " + std::to_string(count) + " of " + std::to_string(_gachaTicket) +
             " tickets; nothing changes");
        return;
    }
    _gachaTicket -= static_cast<uint32_t>(count);
    notifyGachaTicketChanged();
}

void Pro::goldGachaUsed() {
    if (_gachaTicket < 1) {
        warn("ガチャチケットが足りないないのに引こうとした。ガチャチケット:" + std::to_string(_gachaTicket));
        return;
    }
    subGachaTicket(1);
    ++totalGoldGachaCount;
    ++todayGachaCount;
}

void Pro::amiUsed() {
    if (_amiStock == 0) {
        warn("あみの在庫ないのに使おうとした。");
        return;
    }
    --_amiStock;
    if (_amiStock == 0) {
        lastAmiEmptiedAt = nowMs();
        restoreAmiCharge();
    }
}

int32_t Pro::amiChargeRemainingSec() const {
    if (lastAmiEmptiedAt == initDate()) return 0;
    const double left = static_cast<double>(_amiChargeRemainingSec) - _amiChargeBoostMSec / 1000.0;
    return left <= 0 ? 0 : static_cast<int32_t>(left);
}

void Pro::amiChargeBoost(uint32_t msec) {
    const uint64_t boost = static_cast<uint64_t>(_amiChargeBoostMSec) + msec;
    _amiChargeBoostMSec =
        static_cast<uint32_t>(std::min<uint64_t>(boost, std::numeric_limits<uint32_t>::max()));
    updateAmiChargeRemainingSec();
}

void Pro::amiChargeNow() {
    ++totalAmiChargeRewardCount;
    _amiChargeRemainingSec = 0;
    _amiChargeBoostMSec = 0;
    _amiStock = AMI_STOCK_REWARD;
    lastAmiEmptiedAt = initDate();
    if (amiChargeCallback) amiChargeCallback();
}

void Pro::updateAmiChargeRemainingSec() {
    if (static_cast<double>(_amiChargeRemainingSec) - _amiChargeBoostMSec / 1000.0 <= 0) {
        _amiChargeRemainingSec = 0;
        _amiChargeBoostMSec = 0;
    }
    if (lastAmiEmptiedAt == initDate()) return;
    if (_amiChargeRemainingSec == 0) {
        lastAmiEmptiedAt = initDate();
        if (_amiStock < AMI_STOCK_MAX) {
            _amiStock = AMI_STOCK_MAX;
            if (amiChargeCallback) amiChargeCallback();
        }
    }
}

void Pro::addToamiStock(int64_t num) {
    if (num < 0) {
        warn("addToamiStock: " + std::to_string(num) +
             " is not a valid number of throwing nets; nothing changes");
        return;
    }
    _toamiStock = static_cast<uint32_t>(std::min<int64_t>(STOCK_MAX, _toamiStock + num));
}

void Pro::toamiUsed() {
    if (_toamiStock == 0) {
        warn("とあみの在庫ないのに使おうとした。");
        return;
    }
    --_toamiStock;
}

bool Pro::addCaptureExp(double exp) {
    using data::Master::CaptureMaster;
    if (captureLevel >= CaptureMaster::MAX_CAPTURE_LEVEL) return false;
    if (!isValidAmount(exp)) {
        warn("addCaptureExp: " + SaveValue::numberText(exp) + " is not a valid experience; nothing changes");
        return false;
    }
    captureExp += exp;
    bool raised = false;
    while (captureExp >= captureNextExp) {
        ++captureLevel;
        captureExp -= captureNextExp;
        raised = true;
        if (captureLevel >= CaptureMaster::MAX_CAPTURE_LEVEL) {
            captureExp = 0;
            break;
        }
        const Master* master = links_.master;
        const double next = master && master->capture ? master->capture->nextLevelExp(captureLevel)
                                                      : std::numeric_limits<double>::quiet_NaN();
        if (std::isfinite(next) && next > 0) {
            captureNextExp = next;
        } else {
            log("addCaptureExp: no experience for capture level " + std::to_string(captureLevel) + "; " +
                SaveValue::numberText(captureNextExp) + " is kept");
        }
    }
    return raised;
}

void Pro::addUnlockedCaptureArea(uint32_t captureAreaNo) {
    const size_t areas = data::Master::CaptureMaster::table.size();
    if (captureAreaNo < 1 || captureAreaNo > areas) {
        log("addUnlockedCaptureArea: no capture area " + std::to_string(captureAreaNo));
        return;
    }
    const auto it =
        std::lower_bound(unlockedCaptureAreaNos.begin(), unlockedCaptureAreaNos.end(), captureAreaNo);
    if (it != unlockedCaptureAreaNos.end() && *it == captureAreaNo) return;
    unlockedCaptureAreaNos.insert(it, captureAreaNo);
}

bool Pro::isUnlockedCaptureArea(uint32_t captureAreaNo) const {
    return std::find(unlockedCaptureAreaNos.begin(), unlockedCaptureAreaNos.end(), captureAreaNo) !=
           unlockedCaptureAreaNos.end();
}

bool Pro::isCompleteCaptureArea(uint32_t captureAreaNo) const {
    const Master* master = links_.master;
    if (!master || !master->capture) return false;
    const auto& kinds = master->capture->popSheepNoList(captureAreaNo);
    if (kinds.empty()) return false;
    return std::all_of(kinds.begin(), kinds.end(),
                       [this](uint32_t no) { return capturedTotalSheepCountBy(no) > 0; });
}

void Pro::recordMix() {
    ++totalMixCount;
    ++todayMixCount;
}

void Pro::restoreAmiCharge() {
    _amiChargeRemainingSec = remainingSecFrom(lastAmiEmptiedAt, AMI_CHARGE_INTERVAL_SEC);
}
void Pro::restoreNormalGachaCharge() {
    _normalGachaRemainingSec = remainingSecFrom(lastNormalGachaEmptyAt, NORMAL_GACHA_INTERVAL_SEC);
}
void Pro::restoreFeverCharge() {
    feverChargeRemainingSec = remainingSecFrom(lastFeverAt, FEVER_CHARGE_INTERVAL_SEC);
}
void Pro::restoreAmagoiCharge() {
    amagoiChargeRemainingSec = remainingSecFrom(lastAmagoiUsedAt, AMAGOI_CHARGE_INTERVAL_SEC);
}
void Pro::restoreGoldenSheepCharge() {
    goldenSheepChargeRemainingSec = remainingSecFrom(lastGoldenSheepUsedAt, GOLDEN_SHEEP_CHARGE_INTERVAL_SEC);
}

// ---------------------------------------------------------------------------------------------------
// save and load

void Pro::resetData() {
    isFirstTime = true;
    isFinishedOpTutorial = false;
    isFinishedCaptureTutorial = false;
    isFinishedMixTutorial = false;
    isFinishedGachaTutorial = false;
    isFinishedFeverTutorial = false;
    isFinishedRainbowStoneTutorial = false;
    isFinishedRainbowStoneAutoTutorial = false;
    isFinishedExchangeTutorial = false;
    isFinishedExpansion1Tutorial = false;
    isReleasedGodSheep = false;
    isFinishedReview = false;
    isFinishedCompletedSheepPop = false;
    isFinishedCompletedSheepPop2 = false;
    needsPopGodSheep = false;
    isAllFactoriesUpgraded = false;
    isAllDecorationUpgraded = false;

    needsShowTutorialScenarioNo = -1;
    lastSelectedCaptureAreaPageIndex = 0;
    lastSelectedCaptureAreaNo = 1;
    lastSelectedFactoryPopTabIndex = 0;
    elapsedSec = 0;
    totalElapsedSec = 0;
    unReceivedHouchiBonusPrice = 0;
    _money = 0;
    _rainbowStone = 0;
    captureLevel = 1;
    captureExp = 0;
    captureNextExp = 999;
    _amiStock = AMI_STOCK_MAX;
    _toamiStock = TOAMI_REWARD;
    _amiChargeRemainingSec = 0;
    _amiChargeBoostMSec = 0;
    _gachaTicket = 0;
    goldGachaNoHitCount = 5;
    _normalGachaStock = NORMAL_GACHA_STOCK_MAX;
    mixRollCount = 0;
    feverStockPoint = 0;
    totalCapturedSheepCount = 0;
    totalFeverCount = 0;
    totalMixCount = 0;
    totalNormalGachaCount = 0;
    totalGoldGachaCount = 0;
    totalFactoryProcessedCount = 0;
    todayCapturedSheepCount = 0;
    todayFeverCount = 0;
    todayMixCount = 0;
    todayGachaCount = 0;
    totalSkipCount = 0;
    totalHouchiRewardCount = 0;
    totalGoldGachaRewardCount = 0;
    totalAmiChargeRewardCount = 0;
    totalToamiGetRewardCount = 0;
    totalFeverChargeRewardCount = 0;
    totalFeverResultRewardCount = 0;
    totalAmagoiRewardCount = 0;
    totalGoldenSheepRewardCount = 0;
    totalRainbowStoneAutoRewardCount = 0;
    totalMixRewardCount = 0;

    sheepCapacity = 0;
    decorationBonus = 0;
    salesPerDay = 0;
    beforeSalesPerDay = 0;
    peakSalesPerDay = 0;
    totalSheepSales = 0;
    avgSheepSales = 0;
    avgFactoryRate = 0;
    unlockedFactoryCount = 0;
    _fieldRainbowStoneCount = 0;
    rainbowStonePopIntervalSec = 0;
    goldenSheepChargeRemainingSec = 0;
    amagoiChargeRemainingSec = 0;
    feverChargeRemainingSec = 0;
    _normalGachaRemainingSec = 0;
    existsCanReceiveRewardAchievement = false;

    fieldRainbowStonesList = firstRunStones();
    areaLevelData.clear();
    for (uint32_t no : Master::SHEEP_AREAS) areaLevelData.push_back({no, no == Master::FIRST_AREA ? 1 : -1});
    factoryLevelData.clear();
    for (uint32_t no = kFirstFactory; no <= kLastFactory; ++no) factoryLevelData.push_back({no, 0, 1});
    decorationLevelData.clear();
    for (uint32_t no = kFirstDecoration; no <= kLastDecoration; ++no)
        decorationLevelData.push_back({no, 0, 1});
    unlockedCaptureAreaNos = {1};
    totalCapturedSheepCountByNo.clear();
    loadedSheepDataList.clear();
    loadedWoolDataList.clear();
    cageSheepDataList.clear();
    mixMachineSheepList.clear();
    mixBallSheepList.clear();
    addSheepDataList.clear();
    addNewSheepNoList.clear();
    addMixedSheepNoList.clear();
    achievementReceivedNos.clear();
    todayDailyNos.clear();
    todayDailyReceivedNos.clear();
    logData.clear();
}

void Pro::saveData() {
    if (!links_.so) {
        log("saveData: no save store; nothing is saved");
        return;
    }
    SaveMap& d = links_.so->data;
    const auto putDouble = [&d](const std::string& key, double value) {
        if (std::isfinite(value)) {
            d[key] = value;
        } else {
            log("saveData: " + key + " is not a finite number; the stored value is kept");
        }
    };
    const auto sheepRows = [](const std::vector<data::SheepData>& list) {
        SaveList rows;
        for (const auto& sheep : list) rows.emplace_back(sheep.toArray());
        return rows;
    };
    const auto uintList = [](const std::vector<uint32_t>& list) {
        return SaveList(list.begin(), list.end());
    };

    d["isFirstTime"] = isFirstTime;
    d["isFinishedOpTutorial"] = isFinishedOpTutorial;
    d["isFinishedCaptureTutorial"] = isFinishedCaptureTutorial;
    d["isFinishedMixTutorial"] = isFinishedMixTutorial;
    d["isFinishedGachaTutorial"] = isFinishedGachaTutorial;
    d["isFinishedFeverTutorial"] = isFinishedFeverTutorial;
    d["isFinishedRainbowStoneTutorial"] = isFinishedRainbowStoneTutorial;
    d["isFinishedRainbowStoneAutoTutorial"] = isFinishedRainbowStoneAutoTutorial;
    d["isFinishedExchangeTutorial"] = isFinishedExchangeTutorial;
    d["isFinishedExpansion1Tutorial"] = isFinishedExpansion1Tutorial;
    d["isReleasedGodSheep"] = isReleasedGodSheep;
    d["isFinishedReview"] = isFinishedReview;
    d["isFinishedCompletedSheepPop"] = isFinishedCompletedSheepPop;
    d["isFinishedCompletedSheepPop2"] = isFinishedCompletedSheepPop2;

    d["needsShowTutorialScenarioNo"] = needsShowTutorialScenarioNo;
    d["uiCaptureGameInfoMode"] = uiCaptureGameInfoMode;
    d["lastSelectedCaptureAreaPageIndex"] = lastSelectedCaptureAreaPageIndex;
    putDouble("elapsedSec", elapsedSec);
    // The total already holds the seconds of the current day.
    putDouble("totalElapsedSec", totalElapsedSec);
    putDouble("unReceivedHouchiBonusPrice", unReceivedHouchiBonusPrice);
    putDouble("money", _money);
    d["rainbowStone"] = _rainbowStone;
    d["captureLevel"] = captureLevel;
    putDouble("captureExp", captureExp);
    d["amiStock"] = _amiStock;
    d["toamiStock"] = _toamiStock;
    d["amiChargeRemainingSec"] = _amiChargeRemainingSec;
    d["amiChargeBoostMSec"] = _amiChargeBoostMSec;
    d["gachaTicket"] = _gachaTicket;
    d["goldGachaNoHitCount"] = goldGachaNoHitCount;
    d["normalGachaStock"] = _normalGachaStock;
    d["mixRollCount"] = mixRollCount;
    d["feverStockPoint"] = feverStockPoint;
    d["totalCapturedSheepCount"] = totalCapturedSheepCount;
    d["totalFeverCount"] = totalFeverCount;
    d["totalMixCount"] = totalMixCount;
    d["totalNormalGachaCount"] = totalNormalGachaCount;
    d["totalGoldGachaCount"] = totalGoldGachaCount;
    d["totalFactoryProcessedCount"] = totalFactoryProcessedCount;
    d["todayCapturedSheepCount"] = todayCapturedSheepCount;
    d["todayFeverCount"] = todayFeverCount;
    d["todayMixCount"] = todayMixCount;
    d["todayGachaCount"] = todayGachaCount;
    d["totalSkipCount"] = totalSkipCount;
    d["totalHouchiRewardCount"] = totalHouchiRewardCount;
    d["totalGoldGachaRewardCount"] = totalGoldGachaRewardCount;
    d["totalAmiChargeRewardCount"] = totalAmiChargeRewardCount;
    d["totalToamiGetRewardCount"] = totalToamiGetRewardCount;
    d["totalFeverChargeRewardCount"] = totalFeverChargeRewardCount;
    d["totalFeverResultRewardCount"] = totalFeverResultRewardCount;
    d["totalAmagoiRewardCount"] = totalAmagoiRewardCount;
    d["totalGoldenSheepRewardCount"] = totalGoldenSheepRewardCount;
    d["totalRainbowStoneAutoRewardCount"] = totalRainbowStoneAutoRewardCount;
    d["totalMixRewardCount"] = totalMixRewardCount;
    d["selectedBGM"] = selectedBGM;

    d["lastChudanAt"] = dateText(lastChudanAt);
    d["dailyAt"] = dateText(dailyAt);
    d["lastFeverAt"] = dateText(lastFeverAt);
    d["lastGoldenSheepUsedAt"] = dateText(lastGoldenSheepUsedAt);
    d["lastAmagoiUsedAt"] = dateText(lastAmagoiUsedAt);
    d["lastRainbowStoneAutoUsedAt"] = dateText(lastRainbowStoneAutoUsedAt);
    d["lastAmiEmptiedAt"] = dateText(lastAmiEmptiedAt);
    d["lastNormalGachaEmptyAt"] = dateText(lastNormalGachaEmptyAt);

    SaveList stones;
    for (const auto& row : fieldRainbowStonesList) stones.emplace_back(SaveList(row.begin(), row.end()));
    d["fieldRainbowStonesList"] = std::move(stones);
    SaveList areas;
    for (const auto& row : areaLevelData) areas.emplace_back(SaveList{row.no, row.level});
    d["areaLevelData"] = std::move(areas);
    SaveList factories;
    for (const auto& row : factoryLevelData) factories.emplace_back(SaveList{row.no, row.level, row.grade});
    d["factoryLevelData"] = std::move(factories);
    SaveList decorations;
    for (const auto& row : decorationLevelData)
        decorations.emplace_back(SaveList{row.no, row.level, row.grade});
    d["decorationLevelData"] = std::move(decorations);
    d["unlockedCaptureAreaNos"] = uintList(unlockedCaptureAreaNos);
    SaveList captured;
    for (const auto& row : totalCapturedSheepCountByNo) captured.emplace_back(SaveList{row.no, row.count});
    d["totalCapturedSheepCountByLevel"] = std::move(captured);
    d["achievementReceivedNos"] = VectorUint(achievementReceivedNos);
    d["todayDailyNos"] = VectorUint(todayDailyNos);
    d["todayDailyReceivedNos"] = VectorUint(todayDailyReceivedNos);
    d["logData"] = VectorText(logData.begin(), logData.end());

    d["cageSheepDataList"] = sheepRows(cageSheepDataList);
    d["addSheepDataList"] = sheepRows(addSheepDataList);
    d["mixMachineSheepList"] = sheepRows(mixMachineSheepList);
    d["mixBallSheepList"] = sheepRows(mixBallSheepList);
    d["addNewSheepNoList"] = uintList(addNewSheepNoList);
    d["addMixedSheepNoList"] = uintList(addMixedSheepNoList);
    if (const data::FieldManager* field = fieldManager()) {
        d["fieldSheepDataList"] = field->sheepSaveRows();
        d["fieldWoolDataList"] = field->woolSaveRows();
    } else {
        // Without a field model the loaded records are what the field holds.
        SaveList sheepList;
        for (const auto& sheep : loadedSheepDataList) {
            SaveList row = sheep.toArray();
            row.pop_back();
            sheepList.emplace_back(std::move(row));
        }
        d["fieldSheepDataList"] = std::move(sheepList);
        SaveList woolList;
        for (const auto& wool : loadedWoolDataList) woolList.emplace_back(wool.toArray());
        d["fieldWoolDataList"] = std::move(woolList);
    }

    links_.so->flush();
    dumpSaveData(SAVED_DATA_TAG);
}

void Pro::loadSavedData() {
    if (!links_.so) {
        log("loadSavedData: no save store; the first-run values stay");
        return;
    }
    SaveMap& d = links_.so->data;
    const SaveReader r(d);
    using U = uint32_t;
    constexpr double kMaxU = std::numeric_limits<uint32_t>::max();

    r.flag("isFirstTime", isFirstTime);
    if (r.present("isFinishedOpTutorial")) {
        isFinishedOpTutorial = isFinishedCaptureTutorial = isFinishedMixTutorial = isFinishedGachaTutorial =
            false;
        isFinishedFeverTutorial = isFinishedRainbowStoneTutorial = isFinishedRainbowStoneAutoTutorial = false;
        r.flag("isFinishedOpTutorial", isFinishedOpTutorial);
        r.flag("isFinishedCaptureTutorial", isFinishedCaptureTutorial);
        r.flag("isFinishedMixTutorial", isFinishedMixTutorial);
        r.flag("isFinishedGachaTutorial", isFinishedGachaTutorial);
        r.flag("isFinishedFeverTutorial", isFinishedFeverTutorial);
        r.flag("isFinishedRainbowStoneTutorial", isFinishedRainbowStoneTutorial);
        r.flag("isFinishedRainbowStoneAutoTutorial", isFinishedRainbowStoneAutoTutorial);
        r.whole("needsShowTutorialScenarioNo", needsShowTutorialScenarioNo, -1);
    }
    r.flag("isFinishedExchangeTutorial", isFinishedExchangeTutorial);
    r.flag("isFinishedExpansion1Tutorial", isFinishedExpansion1Tutorial);
    r.flag("isReleasedGodSheep", isReleasedGodSheep);
    r.flag("isFinishedReview", isFinishedReview);
    r.flag("isFinishedCompletedSheepPop", isFinishedCompletedSheepPop);
    r.flag("isFinishedCompletedSheepPop2", isFinishedCompletedSheepPop2);

    r.date("lastChudanAt", lastChudanAt);
    r.real("unReceivedHouchiBonusPrice", unReceivedHouchiBonusPrice, 0, std::numeric_limits<double>::max());
    r.whole("uiCaptureGameInfoMode", uiCaptureGameInfoMode);
    std::string bgm = selectedBGM;
    r.text("selectedBGM", bgm);
    if (bgm == "BGM_3" || bgm == "BGM_1" || bgm == "BGM_5") {
        selectedBGM = bgm;
    } else {
        log("loadSavedData: selectedBGM \"" + bgm + "\" is no field track; " + selectedBGM + " stays");
    }
    r.whole("lastSelectedCaptureAreaPageIndex", lastSelectedCaptureAreaPageIndex, 0);
    r.real("elapsedSec", elapsedSec, 0, SEC_PER_DAY);
    r.real("totalElapsedSec", totalElapsedSec, 0, std::numeric_limits<double>::max());

    r.whole("capturedTotalSheepCount", totalCapturedSheepCount);
    r.whole("totalFeverCount", totalFeverCount);
    r.whole("totalMixCount", totalMixCount);
    r.whole("totalNormalGachaCount", totalNormalGachaCount);
    r.whole("totalGoldGachaCount", totalGoldGachaCount);
    r.whole("totalFactoryProcessedCount", totalFactoryProcessedCount);
    r.real("money", _money, 0, std::numeric_limits<double>::max());
    r.whole("rainbowStone", _rainbowStone, 0, RAINBOW_STONE_MAX);

    if (r.present("fieldRainbowStonesList")) {
        const auto rows = r.rows("fieldRainbowStonesList", 0, fieldRainbowStonesList[0].size());
        if (rows.size() != fieldRainbowStonesList.size()) {
            log("loadSavedData: fieldRainbowStonesList has " + std::to_string(rows.size()) +
                " usable rows; the missing pastures hold no stones");
        }
        FieldRainbowStones table{};
        for (size_t a = 0; a < std::min(rows.size(), table.size()); ++a) {
            for (size_t p = 0; p < rows[a].size(); ++p) {
                const bool* b = rows[a][p].getIf<bool>();
                if (!b)
                    log("loadSavedData: fieldRainbowStonesList cell " + std::to_string(a) + "/" +
                        std::to_string(p) + " is not a flag; it reads as no stone");
                table[a][p] = b && *b;
            }
        }
        fieldRainbowStonesList = table;
    }
    for (const auto& row : fieldRainbowStonesList) {
        std::string line = "loadSavedData: stones";
        for (bool stone : row) line += stone ? " 1" : " 0";
        log(line);
    }

    r.date("lastAmagoiUsedAt", lastAmagoiUsedAt);
    r.date("lastGoldenSheepUsedAt", lastGoldenSheepUsedAt);
    r.date("lastRainbowStoneAutoUsedAt", lastRainbowStoneAutoUsedAt);

    for (const SaveList& row : r.rows("areaLevelData", 2, 2)) {
        const auto no = SaveReader::cell(row, 0, 0, kMaxU);
        const auto level = SaveReader::cell(row, 1, -1, 4);
        if (!no || !level) {
            log("loadSavedData: areaLevelData row \"" + SaveValue(row).toText() +
                "\" is out of range; skipped");
            continue;
        }
        if (AreaLevel* target = areaRow(static_cast<U>(*no))) target->level = static_cast<int32_t>(*level);
    }
    const auto mergeLevels = [&r](const std::string& key, std::vector<FacilityLevel>& table,
                                  uint32_t maxGrade) {
        for (const SaveList& row : r.rows(key, 3, 3)) {
            const auto no = SaveReader::cell(row, 0, 0, kMaxU);
            const auto level = SaveReader::cell(row, 1, 0, kMaxFacilityLevel);
            const auto grade = SaveReader::cell(row, 2, 1, maxGrade);
            if (!no || !level || !grade) {
                log("loadSavedData: " + key + " row \"" + SaveValue(row).toText() +
                    "\" is out of range; skipped");
                continue;
            }
            for (auto& target : table) {
                if (target.no != static_cast<U>(*no)) continue;
                target.level = static_cast<U>(*level);
                target.grade = static_cast<U>(*grade);
            }
        }
    };
    mergeLevels("factoryLevelData", factoryLevelData, kMaxFactoryGrade);
    mergeLevels("decorationLevelData", decorationLevelData, kMaxDecorationGrade);

    if (const SaveValue* legacy = r.present("decorationData")) {
        const auto number = numberOf(*legacy);
        if (number && *number == -1) {
            // Already migrated.
        } else if (legacy->isList()) {
            for (const SaveList& row : r.rows("decorationData", 2, 2)) {
                const auto offset = SaveReader::cell(row, 0, 0, kMaxU - 50);
                if (!offset) continue;
                const SaveValue& owned = row[1];
                const auto ownedNumber = numberOf(owned);
                const bool isOwned = owned.isBool() ? owned.toBool() : ownedNumber && *ownedNumber != 0;
                if (FacilityLevel* target = decorationRow(static_cast<U>(*offset) + 50)) {
                    target->level = isOwned ? 1 : 0;
                    target->grade = 1;
                }
            }
            d["decorationData"] = int32_t{-1};
            log("loadSavedData: decorationData migrated into decorationLevelData");
        } else {
            log("loadSavedData: decorationData \"" + legacy->toText() +
                "\" is neither -1 nor a list; ignored");
        }
    }
    std::string landmarks = "loadSavedData: landmarks";
    for (const auto& row : decorationLevelData) {
        landmarks +=
            " " + std::to_string(row.no) + ":" + std::to_string(row.level) + "/" + std::to_string(row.grade);
    }
    log(landmarks);

    r.whole("captureLevel", captureLevel, 1, data::Master::CaptureMaster::MAX_CAPTURE_LEVEL);
    r.real("captureExp", captureExp, 0, std::numeric_limits<double>::max());
    if (auto areas = r.uints("unlockedCaptureAreaNos", 1,
                             static_cast<uint32_t>(data::Master::CaptureMaster::table.size()))) {
        unlockedCaptureAreaNos = std::move(*areas);
    }

    r.whole("amiStock", _amiStock, 0, AMI_STOCK_REWARD);
    r.whole("toamiStock", _toamiStock, 0, STOCK_MAX);
    r.whole("amiChargeRemainingSec", _amiChargeRemainingSec, 0, AMI_CHARGE_INTERVAL_SEC);
    r.whole("amiChargeBoostMSec", _amiChargeBoostMSec);
    r.date("lastAmiEmptiedAt", lastAmiEmptiedAt);

    r.whole("totalCapturedSheepCount", totalCapturedSheepCount);
    if (r.present("totalCapturedSheepCountByLevel")) {
        totalCapturedSheepCountByNo.clear();
        for (const SaveList& row : r.rows("totalCapturedSheepCountByLevel", 2, 2)) {
            const auto no = SaveReader::cell(row, 0, 0, kMaxSheepNo);
            const auto count = SaveReader::cell(row, 1, 0, kMaxU);
            if (!no || !count) {
                log("loadSavedData: totalCapturedSheepCountByLevel row \"" + SaveValue(row).toText() +
                    "\" is out of range; skipped");
                continue;
            }
            totalCapturedSheepCountByNo.push_back({static_cast<U>(*no), static_cast<U>(*count)});
        }
        // Lookups take the first row as the highest kind; a hand-edited save may be out of order.
        std::stable_sort(totalCapturedSheepCountByNo.begin(), totalCapturedSheepCountByNo.end(),
                         [](const CapturedCount& a, const CapturedCount& b) { return a.no > b.no; });
    }

    r.whole("gachaTicket", _gachaTicket, 0, STOCK_MAX);
    r.whole("goldGachaNoHitCount", goldGachaNoHitCount);
    r.whole("normalGachaStock", _normalGachaStock, 0, NORMAL_GACHA_STOCK_MAX);
    r.date("lastNormalGachaEmptyAt", lastNormalGachaEmptyAt);

    const auto readSheep = [&r](const std::string& key, std::vector<data::SheepData>& into, bool onField) {
        for (SaveList& row : r.rows(key, 10, 11)) {
            data::SheepData sheep = data::SheepData::fromArray(row);
            if (onField) sheep.isInField = false;
            const auto no = SaveReader::cell(row, 0, 0, kMaxSheepNo);
            if (!no) {
                log("loadSavedData: " + key + " row \"" + SaveValue(row).toText() +
                    "\" has no sheep kind; skipped");
                continue;
            }
            into.push_back(std::move(sheep));
        }
    };
    readSheep("cageSheepDataList", cageSheepDataList, false);
    readSheep("addSheepDataList", addSheepDataList, false);
    readSheep("mixMachineSheepList", mixMachineSheepList, false);
    readSheep("mixBallSheepList", mixBallSheepList, false);
    for (const char* key : {"addNewSheepNoList", "addMixedSheepNoList"}) {
        auto& into = std::string(key) == "addNewSheepNoList" ? addNewSheepNoList : addMixedSheepNoList;
        if (auto nos = r.uints(key, 0, kMaxSheepNo)) into.insert(into.end(), nos->begin(), nos->end());
    }
    readSheep("fieldSheepDataList", loadedSheepDataList, true);
    for (const SaveList& row : r.rows("fieldWoolDataList", 11, 14)) {
        loadedWoolDataList.push_back(data::WoolData::fromArray(row));
    }

    r.whole("mixRollCount", mixRollCount);
    r.date("lastFeverAt", lastFeverAt);
    r.whole("feverStockPoint", feverStockPoint);

    const auto readVector = [&r](const std::string& key, std::vector<uint32_t>& into) {
        if (auto nos = r.uints(key, 0, std::numeric_limits<uint32_t>::max())) into = std::move(*nos);
    };
    readVector("achievementReceivedNos", achievementReceivedNos);
    r.date("dailyAt", dailyAt);
    readVector("todayDailyNos", todayDailyNos);
    readVector("todayDailyReceivedNos", todayDailyReceivedNos);
    r.whole("todayCapturedSheepCount", todayCapturedSheepCount);
    r.whole("todayFeverCount", todayFeverCount);
    r.whole("todayMixCount", todayMixCount);
    r.whole("todayGachaCount", todayGachaCount);
    if (const SaveValue* lines = r.present("logData")) {
        if (const auto* texts = lines->getIf<VectorText>()) {
            logData.clear();
            for (const auto& line : *texts) {
                if (line) logData.push_back(*line);
            }
        } else {
            log("loadSavedData: logData is not a text vector; it stays empty");
        }
    }

    r.whole("totalSkipCount", totalSkipCount);
    r.whole("totalHouchiRewardCount", totalHouchiRewardCount);
    r.whole("totalGoldGachaRewardCount", totalGoldGachaRewardCount);
    r.whole("totalAmiChargeRewardCount", totalAmiChargeRewardCount);
    r.whole("totalToamiGetRewardCount", totalToamiGetRewardCount);
    r.whole("totalFeverChargeRewardCount", totalFeverChargeRewardCount);
    r.whole("totalFeverResultRewardCount", totalFeverResultRewardCount);
    r.whole("totalAmagoiRewardCount", totalAmagoiRewardCount);
    r.whole("totalGoldenSheepRewardCount", totalGoldenSheepRewardCount);
    r.whole("totalRainbowStoneAutoRewardCount", totalRainbowStoneAutoRewardCount);
    r.whole("totalMixRewardCount", totalMixRewardCount);
}

// ---------------------------------------------------------------------------------------------------
// start of play, daily roll-over, idle bonus

void Pro::initialize() {
    if (isFirstTime) {
        isFirstTime = false;
        initDates();
        for (uint32_t v : {7u, 8u}) {
            for (uint32_t h = 84; h <= 88; ++h) {
                loadedSheepDataList.emplace_back(1, true, "stay", "left", v, h, -1, -1, Master::FIRST_AREA,
                                                 Master::NONE_LOCATION, false);
            }
        }
    }
    recomputeAllUpgradedFlags();
    if (!isReleasedGodSheep && totalSheepCapturedVarietyCount() >= kGodSheepVarietyCount)
        isReleasedGodSheep = true;
    const Master* master = links_.master;
    const double next = master && master->capture ? master->capture->nextLevelExp(captureLevel)
                                                  : std::numeric_limits<double>::quiet_NaN();
    if (std::isfinite(next) && next > 0) {
        captureNextExp = next;
    } else if (captureLevel < data::Master::CaptureMaster::MAX_CAPTURE_LEVEL) {
        log("initialize: no experience for capture level " + std::to_string(captureLevel) + "; " +
            SaveValue::numberText(captureNextExp) + " is used");
    }
    refreshTimers();
    updateDaily();
    updateExistsCanReceiveRewardAchievement();
    updateUnlockedFactoryCount();
    updateTotalSheepCapacity();
    updateDecorationBonus();
    updateFieldRainbowStoneCount();
    dumpSaveData(INITIALIZE_TAG);
}

void Pro::recomputeAllUpgradedFlags() {
    isAllFactoriesUpgraded = std::all_of(factoryLevelData.begin(), factoryLevelData.end(),
                                         [](const FacilityLevel& r) { return r.grade >= kMaxFactoryGrade; });
    isAllDecorationUpgraded =
        decorationLevelData.size() > 1 &&
        std::all_of(decorationLevelData.begin(), decorationLevelData.end() - 1,
                    [](const FacilityLevel& r) { return r.grade >= kMaxDecorationGrade; });
}

void Pro::initDates() {
    const int64_t never = initDate();
    lastChudanAt = never;
    dailyAt = never;
    lastFeverAt = never;
    lastGoldenSheepUsedAt = never;
    lastAmagoiUsedAt = never;
    lastRainbowStoneAutoUsedAt = never;
    lastAmiEmptiedAt = never;
    lastNormalGachaEmptyAt = never;
}

void Pro::updateDaily() {
    const int64_t now = nowMs();
    const auto today = platform::LocalDate::fields(now);
    const auto last = platform::LocalDate::fields(dailyAt);
    if (today.year == last.year && today.month == last.month && today.day == last.day) return;
    dailyAt = now;
    todayCapturedSheepCount = 0;
    todayFeverCount = 0;
    todayMixCount = 0;
    todayGachaCount = 0;
    todayDailyReceivedNos = {};
    const uint32_t first = utilities::RandomUtils::range(0, 1) == 0 ? 2 : 5;
    const uint32_t second = utilities::RandomUtils::range(0, 1) == 0 ? 3 : 4;
    todayDailyNos = {first, second, 1};
    log("updateDaily: a new day " + dateText(now) + ", missions " + uintListText(todayDailyNos));
}

void Pro::houchiCheck() {
    const int64_t never = initDate();
    log("houchiCheck: lastChudanAt " + dateText(lastChudanAt) + ", initDate " + dateText(never) + ", now " +
        dateText(nowMs()));
    if (lastChudanAt == never) return;
    const double awaySec = static_cast<double>(elapsedSince(lastChudanAt)) / 1000;
    const double awayDays = awaySec / SEC_PER_DAY;
    if (awaySec < kHouchiMinSec || !isFinishedOpTutorial) {
        lastChudanAt = never;
        return;
    }
    unReceivedHouchiBonusPrice += awayDays * salesPerDay;
    if (unReceivedHouchiBonusPrice > kHouchiMaxDays * salesPerDay) {
        unReceivedHouchiBonusPrice = kHouchiMaxDays * salesPerDay;
    }
    const auto drops = std::min<uint32_t>(RAINBOW_STONE_MAX_POP,
                                          static_cast<uint32_t>(awaySec / RAINBOW_STONE_POP_INTERVAL_SEC));
    for (uint32_t i = 0; i < drops; ++i) popFallingRainbowStone(true);
    // A long absence refills the nets, but never takes away nets held beyond the refill.
    if (awaySec >= AMI_CHARGE_INTERVAL_SEC && _amiStock < AMI_STOCK_MAX) _amiStock = AMI_STOCK_MAX;
    lastChudanAt = never;
    log("houchiCheck: away " + SaveValue::numberText(awaySec) + " s, bonus " +
        SaveValue::numberText(unReceivedHouchiBonusPrice) + ", stone drops " + std::to_string(drops) +
        ", nets " + std::to_string(_amiStock));
}

void Pro::refreshTimers() {
    restoreAmiCharge();
    updateAmiChargeRemainingSec();
    restoreNormalGachaCharge();
    updateNormalGachaCharge();
    restoreFeverCharge();
    updateFeverCharge();
    restoreAmagoiCharge();
    updateAmagoiCharge();
    restoreGoldenSheepCharge();
    updateGoldenSheepCharge();
}

// ---------------------------------------------------------------------------------------------------
// interstitials, review, achievements, analytics

bool Pro::isGuardInterstitialNow() const {
    const int32_t sec =
        links_.adManager ? links_.adManager->getLastInterSec() : std::numeric_limits<int32_t>::max();
    const bool guard = sec < kInterstitialHoldSec && isFinishedFirstTimeInterstitial;
    log(std::string("isGuardInterstitialNow: ") + (guard ? "true" : "false") + " (" + std::to_string(sec) +
        " s since the last interstitial, first shown " + (isFinishedFirstTimeInterstitial ? "yes" : "no") +
        ")");
    return guard;
}

bool Pro::needsShowInterstitial() const {
    return !isGuardInterstitialNow() && (isCaptured || isMixed || isFevered || isGetAchivement);
}

bool Pro::isShowInterstitialTime() const {
    return !isGuardInterstitialNow();
}

void Pro::resetInterstitialCondition() {
    isCaptured = false;
    isMixed = false;
    isFevered = false;
    isGetAchivement = false;
}

void Pro::showInterstitialNow(const std::string& eventName) {
    if (isGuardInterstitialNow()) {
        log("showInterstitialNow: " + eventName + " is held back");
        return;
    }
    if (links_.showInterNowCallback) {
        links_.showInterNowCallback(eventName);
    } else {
        log("showInterstitialNow: no scene controller to show " + eventName);
    }
    isFinishedFirstTimeInterstitial = true;
}

void Pro::updateInterstitialCondition() {
    isFinishedFirstTimeInterstitial = true;
    if (!links_.adManager) {
        log("updateInterstitialCondition: no ad facade");
        return;
    }
    links_.adManager->resetInterAdCondition();
    links_.adManager->resetRectanAdCondition();
}

bool Pro::needsShowReview() const {
    return !isFinishedReview && totalSheepCapturedVarietyCount() >= kReviewVarietyCount;
}

uint32_t Pro::todayDailyClearedCount() const {
    return std::min<uint32_t>(2, static_cast<uint32_t>(todayDailyReceivedNos.size()));
}

void Pro::recordReceivedAchievement(const std::string& achievementType, int32_t no) {
    auto& list = achievementType == "daily" ? todayDailyReceivedNos : achievementReceivedNos;
    list.push_back(static_cast<uint32_t>(no));
}

double Pro::missionMeasure(const std::string& contentCode, bool daily) const {
    if (contentCode == "complete") return daily ? todayDailyClearedCount() : 0;
    if (contentCode == "sheep_capture") return daily ? todayCapturedSheepCount : totalCapturedSheepCount;
    if (contentCode == "sheep_collection") return daily ? 0 : totalSheepCapturedVarietyCount();
    if (contentCode == "fever") return daily ? todayFeverCount : totalFeverCount;
    if (contentCode == "mix") return daily ? todayMixCount : totalMixCount;
    if (contentCode == "gacha") return daily ? todayGachaCount : totalGachaCount();
    if (contentCode == "factory") return daily ? 0 : totalFactoryProcessedCount;
    return 0;
}

void Pro::updateExistsCanReceiveRewardAchievement() {
    using data::Master::MasterCell;
    constexpr size_t kTarget = 3;
    constexpr size_t kContentCode = 7;
    existsCanReceiveRewardAchievement = false;
    const Master* master = links_.master;
    if (!master || !master->achievement) return;
    const auto contains = [](const std::vector<uint32_t>& list, uint32_t no) {
        return std::find(list.begin(), list.end(), no) != list.end();
    };
    const auto reached = [this](const std::vector<std::string>& row, bool daily) {
        return missionMeasure(MasterCell::textAt(row, kContentCode), daily) >=
               MasterCell::doubleAt(row, kTarget);
    };
    auto& dailyList = master->achievement->dailyList();
    for (uint32_t no : todayDailyNos) {
        const auto it = dailyList.find(std::to_string(no));
        if (it == dailyList.end() || contains(todayDailyReceivedNos, no)) continue;
        if (reached(it->second, true)) {
            existsCanReceiveRewardAchievement = true;
            return;
        }
    }
    for (const auto& [key, row] : master->achievement->achievementList()) {
        if (contains(achievementReceivedNos, MasterCell::uintAt(row, 0))) continue;
        if (reached(row, false)) {
            existsCanReceiveRewardAchievement = true;
            return;
        }
    }
}

void Pro::sendEventForUnlock(uint32_t facilityNo, int32_t level) {
    const Master* master = links_.master;
    if (!master || !master->facility || !links_.analytics) {
        log("sendEventForUnlock: no facility master or analytics; " + std::to_string(facilityNo) +
            " not sent");
        return;
    }
    const std::string& code = master->facility->code(facilityNo);
    const std::string name = facilityNo >= kFirstFactory
                                 ? "Unlock-" + upper(code)
                                 : "Unlock-" + upper(code + "_" + std::to_string(level));
    links_.analytics->sendEventUnique(name);
}

void Pro::sendEventForUnlockCaptureArea(uint32_t areaNo) {
    if (!links_.analytics) return;
    links_.analytics->sendEventUnique("UnlockCaptureArea-" + std::to_string(areaNo));
}

void Pro::sendEventForCompleteSheep() {
    if (links_.analytics) links_.analytics->sendEventUnique("SheepComplete");
}

void Pro::sendEventForCompleteSheep2() {
    if (links_.analytics) links_.analytics->sendEventUnique("SheepComplete2");
}

void Pro::dumpSaveData(const char* tag) const {
    const std::string frame = std::string("============== ") + tag + " ==============";
    platform::Log::write(frame);
    platform::Log::write("lastChudanAt: " + dateText(lastChudanAt));
    platform::Log::write("totalElapsedSec: " + SaveValue::numberText(totalElapsedSec) +
                         ", elapsedSec: " + SaveValue::numberText(elapsedSec));
    platform::Log::write(
        "money: " + SaveValue::numberText(_money) + ", rainbowStone: " + std::to_string(_rainbowStone) +
        ", unReceivedHouchiBonusPrice: " + SaveValue::numberText(unReceivedHouchiBonusPrice));
    platform::Log::write("totalCapturedSheepCount: " + std::to_string(totalCapturedSheepCount) +
                         ", totalFeverCount: " + std::to_string(totalFeverCount) +
                         ", totalMixCount: " + std::to_string(totalMixCount) +
                         ", totalGachaCount: " + std::to_string(totalGachaCount()) +
                         ", totalFactoryProcessedCount: " + std::to_string(totalFactoryProcessedCount));
    platform::Log::write("today: captured " + std::to_string(todayCapturedSheepCount) + ", fever " +
                         std::to_string(todayFeverCount) + ", mix " + std::to_string(todayMixCount) +
                         ", gacha " + std::to_string(todayGachaCount));
    platform::Log::write("dailyAt: " + dateText(dailyAt) + ", lastFeverAt: " + dateText(lastFeverAt) +
                         ", lastAmiEmptiedAt: " + dateText(lastAmiEmptiedAt) +
                         ", lastNormalGachaEmptyAt: " + dateText(lastNormalGachaEmptyAt));
    platform::Log::write("lastGoldenSheepUsedAt: " + dateText(lastGoldenSheepUsedAt) +
                         ", lastAmagoiUsedAt: " + dateText(lastAmagoiUsedAt) +
                         ", lastRainbowStoneAutoUsedAt: " + dateText(lastRainbowStoneAutoUsedAt));
    platform::Log::write("captureLevel: " + std::to_string(captureLevel) +
                         ", unlockedCaptureAreaNos: " + uintListText(unlockedCaptureAreaNos) +
                         ", feverStockPoint: " + std::to_string(feverStockPoint));
    platform::Log::write(frame);
}

}  // namespace tovinka
