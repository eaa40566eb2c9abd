/*
 * Keeps one table with a row for each saved key and works on one row at a time to reset, save or
 * load its value in a Pro. If the row has a codec with the wanted step, that step runs alone;
 * otherwise std::visit opens the row's member, and the member's C++ type, in places helped by the
 * row's kind, picks the conversion. Loading appends to some lists and updates tables in place, so
 * a Pro is reset before it is loaded. A new key of a known type needs just a row, but a new member
 * type has to be considered in all three functions.
 */
#include "pro/ProSavedKeys.h"

#include <cmath>
#include <limits>

#include "Pro.h"
#include "data/Master/Master.h"
#include "platform/core/Log.h"
#include "platform/time/LocalDate.h"
#include "pro/ProLimits.h"
#include "pro/ProSaveCodecs.h"
#include "system/SaveReader.h"

namespace tovinka {

using system::SaveList;
using system::SaveMap;
using system::SaveReader;
using system::VectorUint;
using Kind = SavedKey::Kind;

namespace {

// Names a value by the chain of member pointers that leads to it from Pro: <&Pro::wallet_,
// &Wallet::money_> stands for pro.wallet_.money_. Being constexpr, it can be used in the constinit
// table below, which is therefore ready before any dynamic initialization runs.
template <auto... Path>
constexpr SavedKey::Member field = savedMember<Path...>();

// As an upper bound this admits every finite double, while infinity lies above it.
constexpr double kMaxDouble = std::numeric_limits<double>::max();
// Exact as a double, so load can cast the bound back to uint32_t without changing it.
constexpr double kMaxUint = std::numeric_limits<uint32_t>::max();
// Ties the upper bound of captureLevel to the master data: raising the maximum there also widens
// what the table lets load accept.
constexpr double kMaxCaptureLevel = data::Master::CaptureMaster::MAX_CAPTURE_LEVEL;

}  // namespace

// clang-format off
constinit const SavedKey ProSavedKeys::table_[] = {
    {.key = "isFirstTime", .kind = Kind::Flag, .member = field<&Pro::progress_, &Progress::firstTime_>, .firstRun = 1},
    {.key = "isFinishedOpTutorial", .kind = Kind::Flag, .member = field<&Pro::progress_, &Progress::op_>,
     .tutorialGroup = true},
    {.key = "isFinishedCaptureTutorial", .kind = Kind::Flag, .member = field<&Pro::progress_, &Progress::capture_>,
     .tutorialGroup = true},
    {.key = "isFinishedMixTutorial", .kind = Kind::Flag, .member = field<&Pro::progress_, &Progress::mix_>,
     .tutorialGroup = true},
    {.key = "isFinishedGachaTutorial", .kind = Kind::Flag, .member = field<&Pro::progress_, &Progress::gacha_>,
     .tutorialGroup = true},
    {.key = "isFinishedFeverTutorial", .kind = Kind::Flag, .member = field<&Pro::progress_, &Progress::fever_>,
     .tutorialGroup = true},
    {.key = "isFinishedRainbowStoneTutorial", .kind = Kind::Flag,
     .member = field<&Pro::progress_, &Progress::rainbowStone_>, .tutorialGroup = true},
    {.key = "isFinishedRainbowStoneAutoTutorial", .kind = Kind::Flag,
     .member = field<&Pro::progress_, &Progress::rainbowStoneAuto_>, .tutorialGroup = true},
    {.key = "needsShowTutorialScenarioNo", .kind = Kind::Whole,
     .member = field<&Pro::progress_, &Progress::scenarioToShow_>, .min = -1, .firstRun = -1, .tutorialGroup = true},
    {.key = "isFinishedExchangeTutorial", .kind = Kind::Flag,
     .member = field<&Pro::progress_, &Progress::exchange_>},
    {.key = "isFinishedExpansion1Tutorial", .kind = Kind::Flag,
     .member = field<&Pro::progress_, &Progress::expansion1_>},
    {.key = "isReleasedGodSheep", .kind = Kind::Flag, .member = field<&Pro::progress_, &Progress::godSheepReleased_>},
    {.key = "isFinishedReview", .kind = Kind::Flag, .member = field<&Pro::adState_, &AdState::review_>},
    {.key = "isFinishedCompletedSheepPop", .kind = Kind::Flag,
     .member = field<&Pro::progress_, &Progress::completedSheepPopShown_>},
    {.key = "isFinishedCompletedSheepPop2", .kind = Kind::Flag,
     .member = field<&Pro::progress_, &Progress::completedSheepPop2Shown_>},

    {.key = "lastChudanAt", .kind = Kind::Date, .member = field<&Pro::idleBonus_, &IdleBonus::lastChudanAt_>, .keptByReset = true},
    {.key = "unReceivedHouchiBonusPrice", .kind = Kind::Real,
     .member = field<&Pro::idleBonus_, &IdleBonus::unReceivedPrice_>, .min = 0, .max = kMaxDouble},
    {.key = "uiCaptureGameInfoMode", .kind = Kind::Whole, .member = field<&Pro::screens_, &ScreenMemory::uiCaptureGameInfoMode_>,
     .firstRun = 1, .keptByReset = true},
    {.key = "selectedBGM", .kind = Kind::Text, .member = field<&Pro::screens_, &ScreenMemory::selectedBGM_>, .firstRunText = "BGM_3",
     .keptByReset = true, .codec = &ProSaveCodecs::selectedBGM},
    {.key = "lastSelectedCaptureAreaPageIndex", .kind = Kind::Whole,
     .member = field<&Pro::screens_, &ScreenMemory::lastSelectedCaptureAreaPageIndex_>, .min = 0},
    {.key = "elapsedSec", .kind = Kind::Real, .member = field<&Pro::clock_, &GameClock::elapsedSec_>, .min = 0,
     .max = Pro::SEC_PER_DAY},
    {.key = "totalElapsedSec", .kind = Kind::Real, .member = field<&Pro::clock_, &GameClock::totalElapsedSec_>, .min = 0,
     .max = kMaxDouble},
    {.key = "totalCapturedSheepCount", .kind = Kind::Whole, .member = field<&Pro::captures_, &CaptureRecords::totalCaptured_>,
     .codec = &ProSaveCodecs::totalCapturedSheepCount},
    {.key = "totalFeverCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::fever_>},
    {.key = "totalMixCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::mix_>},
    {.key = "totalNormalGachaCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::normalGacha_>},
    {.key = "totalGoldGachaCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::goldGacha_>},
    {.key = "totalFactoryProcessedCount", .kind = Kind::Whole,
     .member = field<&Pro::records_, &Records::factoryProcessed_>},
    {.key = "money", .kind = Kind::Real, .member = field<&Pro::wallet_, &Wallet::money_>, .min = 0, .max = kMaxDouble},
    {.key = "rainbowStone", .kind = Kind::Whole, .member = field<&Pro::wallet_, &Wallet::rainbowStone_>, .min = 0,
     .max = Pro::RAINBOW_STONE_MAX},

    {.key = "fieldRainbowStonesList", .type = "AA", .codec = &ProSaveCodecs::fieldRainbowStones},
    {.key = "lastAmagoiUsedAt", .kind = Kind::Date, .member = field<&Pro::charges_, &Charges::lastAmagoiUsedAt_>,
     .keptByReset = true},
    {.key = "lastGoldenSheepUsedAt", .kind = Kind::Date, .member = field<&Pro::charges_, &Charges::lastGoldenSheepUsedAt_>,
     .keptByReset = true},
    {.key = "lastRainbowStoneAutoUsedAt", .kind = Kind::Date,
     .member = field<&Pro::charges_, &Charges::lastRainbowStoneAutoUsedAt_>, .keptByReset = true},

    {.key = "areaLevelData", .type = "AA", .codec = &ProSaveCodecs::areaLevels},
    {.key = "factoryLevelData", .type = "AA", .codec = &ProSaveCodecs::factoryLevels},
    {.key = "decorationLevelData", .type = "AA", .codec = &ProSaveCodecs::decorationLevels},

    {.key = "captureLevel", .kind = Kind::Whole, .member = field<&Pro::captures_, &CaptureRecords::level_>, .min = 1,
     .max = kMaxCaptureLevel, .firstRun = 1},
    {.key = "captureExp", .kind = Kind::Real, .member = field<&Pro::captures_, &CaptureRecords::exp_>, .min = 0, .max = kMaxDouble},
    {.key = "unlockedCaptureAreaNos", .type = "A", .codec = &ProSaveCodecs::unlockedCaptureAreas},

    {.key = "amiStock", .kind = Kind::Whole, .member = field<&Pro::charges_, &Charges::amiStock_>, .min = 0,
     .max = Pro::AMI_STOCK_REWARD, .firstRun = Pro::AMI_STOCK_MAX},
    {.key = "toamiStock", .kind = Kind::Whole, .member = field<&Pro::charges_, &Charges::toamiStock_>, .min = 0,
     .max = Pro::STOCK_MAX, .firstRun = Pro::TOAMI_REWARD},
    {.key = "amiChargeRemainingSec", .kind = Kind::Whole, .member = field<&Pro::charges_, &Charges::amiChargeRemainingSec_>,
     .min = 0, .max = Pro::AMI_CHARGE_INTERVAL_SEC},
    {.key = "amiChargeBoostMSec", .kind = Kind::Whole, .member = field<&Pro::charges_, &Charges::amiChargeBoostMSec_>},
    {.key = "lastAmiEmptiedAt", .kind = Kind::Date, .member = field<&Pro::charges_, &Charges::lastAmiEmptiedAt_>,
     .keptByReset = true},

    {.key = "totalCapturedSheepCountByLevel", .type = "AA", .codec = &ProSaveCodecs::capturedCounts},

    {.key = "gachaTicket", .kind = Kind::Whole, .member = field<&Pro::charges_, &Charges::gachaTicket_>, .min = 0,
     .max = Pro::STOCK_MAX},
    {.key = "goldGachaNoHitCount", .kind = Kind::Whole, .member = field<&Pro::charges_, &Charges::goldGachaNoHitCount_>,
     .firstRun = Charges::GOLD_GACHA_NO_HIT_FIRST_RUN},
    {.key = "normalGachaStock", .kind = Kind::Whole, .member = field<&Pro::charges_, &Charges::normalGachaStock_>, .min = 0,
     .max = Pro::NORMAL_GACHA_STOCK_MAX, .firstRun = Pro::NORMAL_GACHA_STOCK_MAX},
    {.key = "lastNormalGachaEmptyAt", .kind = Kind::Date, .member = field<&Pro::charges_, &Charges::lastNormalGachaEmptyAt_>,
     .keptByReset = true},

    {.key = "cageSheepDataList", .type = "AA", .kind = Kind::SheepList,
     .member = field<&Pro::sheepLists_, &SheepLists::cage_>},
    {.key = "addSheepDataList", .type = "AA", .kind = Kind::SheepList,
     .member = field<&Pro::sheepLists_, &SheepLists::waiting_>},
    {.key = "mixMachineSheepList", .type = "AA", .kind = Kind::SheepList,
     .member = field<&Pro::sheepLists_, &SheepLists::mixMachine_>},
    {.key = "mixBallSheepList", .type = "AA", .kind = Kind::SheepList,
     .member = field<&Pro::sheepLists_, &SheepLists::mixBall_>},
    // Loading adds to the lists of new kinds, which start-up may already have filled.
    {.key = "addNewSheepNoList", .type = "A", .kind = Kind::NumberList,
     .member = field<&Pro::sheepLists_, &SheepLists::newKinds_>, .min = 0, .max = ProLimits::MAX_SHEEP_NO},
    {.key = "addMixedSheepNoList", .type = "A", .kind = Kind::NumberList,
     .member = field<&Pro::sheepLists_, &SheepLists::mixedKinds_>, .min = 0, .max = ProLimits::MAX_SHEEP_NO},
    {.key = "fieldSheepDataList", .type = "AA", .codec = &ProSaveCodecs::fieldSheep},
    {.key = "fieldWoolDataList", .type = "AA", .codec = &ProSaveCodecs::fieldWool},

    {.key = "mixRollCount", .kind = Kind::Whole, .member = field<&Pro::captures_, &CaptureRecords::mixRollCount_>},
    {.key = "lastFeverAt", .kind = Kind::Date, .member = field<&Pro::charges_, &Charges::lastFeverAt_>, .keptByReset = true},
    {.key = "feverStockPoint", .kind = Kind::Whole, .member = field<&Pro::charges_, &Charges::feverStockPoint_>},

    {.key = "achievementReceivedNos", .type = "VUI", .kind = Kind::NumberVector,
     .member = field<&Pro::missions_, &Missions::achievementReceivedNos_>, .min = 0, .max = kMaxUint},
    {.key = "dailyAt", .kind = Kind::Date, .member = field<&Pro::missions_, &Missions::dailyAt_>, .keptByReset = true},
    {.key = "todayDailyNos", .type = "VUI", .kind = Kind::NumberVector, .member = field<&Pro::missions_, &Missions::todayDailyNos_>,
     .min = 0, .max = kMaxUint},
    {.key = "todayDailyReceivedNos", .type = "VUI", .kind = Kind::NumberVector,
     .member = field<&Pro::missions_, &Missions::todayDailyReceivedNos_>, .min = 0, .max = kMaxUint},
    {.key = "todayCapturedSheepCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::todayCaptured_>},
    {.key = "todayFeverCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::todayFever_>},
    {.key = "todayMixCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::todayMix_>},
    {.key = "todayGachaCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::todayGacha_>},
    {.key = "logData", .type = "VS", .codec = &ProSaveCodecs::logData},

    {.key = "totalSkipCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::skip_>},
    {.key = "totalHouchiRewardCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::houchiReward_>},
    {.key = "totalGoldGachaRewardCount", .kind = Kind::Whole,
     .member = field<&Pro::records_, &Records::goldGachaReward_>},
    {.key = "totalAmiChargeRewardCount", .kind = Kind::Whole,
     .member = field<&Pro::records_, &Records::amiChargeReward_>},
    {.key = "totalToamiGetRewardCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::toamiGetReward_>},
    {.key = "totalFeverChargeRewardCount", .kind = Kind::Whole,
     .member = field<&Pro::records_, &Records::feverChargeReward_>},
    {.key = "totalFeverResultRewardCount", .kind = Kind::Whole,
     .member = field<&Pro::records_, &Records::feverResultReward_>},
    {.key = "totalAmagoiRewardCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::amagoiReward_>},
    {.key = "totalGoldenSheepRewardCount", .kind = Kind::Whole,
     .member = field<&Pro::records_, &Records::goldenSheepReward_>},
    {.key = "totalRainbowStoneAutoRewardCount", .kind = Kind::Whole,
     .member = field<&Pro::records_, &Records::rainbowStoneAutoReward_>},
    {.key = "totalMixRewardCount", .kind = Kind::Whole, .member = field<&Pro::records_, &Records::mixReward_>},
};
// clang-format on

std::span<const SavedKey> ProSavedKeys::all() {
    // The span views the static array without copying it, so it stays valid for the whole run of
    // the program. Its rows are what reset, save and load take as their key, in the order in which
    // the table lists them.
    return table_;
}

namespace {

// Groups the two list types for reset, where both are simply cleared. Save and load tell them
// apart, because their elements are stored in different forms.
template <typename T>
constexpr bool IsList =
    std::is_same_v<T, std::vector<data::SheepData>> || std::is_same_v<T, std::vector<uint32_t>>;

// Each sheep becomes a nested row with every cell of its array, unlike the field's sheep, whose
// rows lose the last cell. An empty list gives an empty SaveList, so the key is still written and
// an older list under it is replaced.
SaveList sheepRows(const std::vector<data::SheepData>& list) {
    SaveList rows;
    for (const auto& sheep : list) rows.emplace_back(sheep.toArray());
    return rows;
}

}  // namespace

// Puts one key back to its first-run value. The keptByReset and tutorialGroup marks of the row are
// not looked at here, so a caller that wants to spare or select such keys has to filter the rows
// before calling.
void ProSavedKeys::reset(Pro& pro, const SavedKey& key) {
    // Two tests are needed, as a row may have no codec, or one without this step. selectedBGM has
    // a codec with a null reset and so goes on to the generic part, where it gets its first-run
    // text.
    if (key.codec && key.codec->reset) {
        key.codec->reset(pro);
        return;
    }
    // The lambda is compiled once for each type the member can have, so the if constexpr tests on
    // T are settled at compile time and the tests on key.kind at run time.
    std::visit(
        [&pro, &key](auto member) {
            // A row without a member, such as areaLevelData, has nothing to reach in Pro. The test
            // has to be constexpr: std::monostate has no get, and an ordinary if would still
            // compile that call.
            if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                // Bound by reference, so that the assignments below change the player state and
                // not a copy.
                auto& value = member.get(pro);
                using T = std::remove_reference_t<decltype(value)>;
                if constexpr (IsList<T>) {
                    // Sheep lists and lists of kind NumberList are appended to on load; without
                    // this clear, loading into a used Pro would mix old entries with the stored
                    // ones.
                    value.clear();
                } else if constexpr (std::is_same_v<T, std::string>) {
                    value = key.firstRunText;
                } else if (key.kind == Kind::Date) {
                    value = static_cast<T>(Pro::initDate());
                } else {
                    // One number serves every scalar type through the cast: 1 becomes true for
                    // isFirstTime, and needsShowTutorialScenarioNo gets -1.
                    value = static_cast<T>(key.firstRun);
                }
            }
        },
        key.member);
}

// Writes one key into the map and leaves the other entries as they are. Rows whose codec has a
// null save, such as totalCapturedSheepCount, take the generic path and are written under their
// current key name.
void ProSavedKeys::save(const Pro& pro, const SavedKey& key, SaveMap& d) {
    if (key.codec && key.codec->save) {
        key.codec->save(pro, d);
        return;
    }
    std::visit(
        [&pro, &key, &d](auto member) {
            if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                // The value is a const reference here, so const has to be stripped from its type
                // as well. With the reference alone removed, T would be a const type, none of the
                // comparisons below would match, and each value would fall through to the last
                // branch.
                const auto& value = member.read(pro);
                using T = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::vector<data::SheepData>>) {
                    d[key.key] = sheepRows(value);
                } else if constexpr (std::is_same_v<T, std::vector<uint32_t>>) {
                    // Both kinds of number list share one C++ type, so the kind decides the stored
                    // form: addNewSheepNoList goes out as a SaveList and todayDailyNos as a
                    // VectorUint. The form has to agree with the type given in the table row.
                    if (key.kind == Kind::NumberList) {
                        d[key.key] = SaveList(value.begin(), value.end());
                    } else {
                        d[key.key] = VectorUint(value);
                    }
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    // Every int64_t member is stored as formatted date text, whatever its kind. A
                    // plain 64-bit counter would therefore need a branch of its own, both here and
                    // in load; reset, by contrast, goes by Kind::Date.
                    d[key.key] = platform::LocalDate::format(value);
                } else if constexpr (std::is_same_v<T, double>) {
                    // NaN and infinity are not written. The map keeps what it held under the key,
                    // or stays without it, so one broken calculation does not overwrite the last
                    // good amount of money.
                    if (std::isfinite(value)) {
                        d[key.key] = value;
                    } else {
                        platform::Log::write(std::string("Pro.saveData: ") + key.key +
                                             " is not a finite number; the stored value is kept");
                    }
                } else {
                    // Flags, texts and the remaining whole numbers go into the map as they are.
                    d[key.key] = value;
                }
            }
        },
        key.member);
}

// Reads one stored value into the player state through the reader. The map is passed along for
// codecs that change it while loading, as the decoration migration does; the generic part below
// does not touch it.
void ProSavedKeys::load(Pro& pro, const SavedKey& key, const SaveReader& r, SaveMap& d) {
    // A codec's load replaces the generic one entirely, so the min and max of its table row are
    // not applied; the codec has to do its own range checks.
    if (key.codec && key.codec->load) {
        key.codec->load(pro, r, d);
        return;
    }
    std::visit(
        [&pro, &key, &r](auto member) {
            if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                // The reader gets this reference and writes through it, so a value it does not
                // write stays as reset or start-up left it.
                auto& value = member.get(pro);
                using T = std::remove_reference_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::vector<data::SheepData>>) {
                    // Appends the usable rows. Passing false keeps each sheep's in-field mark as
                    // it was stored, since these lists do not hold the field's sheep.
                    ProSaveCodecs::readSheep(r, key.key, value, false);
                } else if constexpr (std::is_same_v<T, std::vector<uint32_t>>) {
                    // The bounds are cast to uint32_t, so a number list row must not have a
                    // negative min or a max above the uint32_t range. Without bounds in the row,
                    // the full range is accepted.
                    auto nos = r.uints(key.key, static_cast<uint32_t>(key.min.value_or(0)),
                                       static_cast<uint32_t>(key.max.value_or(kMaxUint)));
                    // Leaves the lambda with the present list unchanged when the reader yields no
                    // numbers.
                    if (!nos) return;
                    if (key.kind == Kind::NumberList) {
                        // Appended, not assigned: a list holding 4 that loads 7 and 9 ends as 4,
                        // 7, 9. Duplicates are not removed.
                        value.insert(value.end(), nos->begin(), nos->end());
                    } else {
                        // A number vector is replaced whole: todayDailyNos with 1 and 2 that loads
                        // 5 ends with just 5.
                        value = std::move(*nos);
                    }
                } else if constexpr (std::is_same_v<T, bool>) {
                    r.flag(key.key, value);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    r.text(key.key, value);
                } else if constexpr (std::is_same_v<T, double>) {
                    // Real values have a lower bound of 0 unless the row says otherwise, so a new
                    // key that may go negative needs an explicit min. elapsedSec is bounded by one
                    // day through its row's max.
                    r.real(key.key, value, key.min.value_or(0), key.max.value_or(kMaxDouble));
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    // Takes the first-run date as its third argument, the same date that reset
                    // gives to date rows.
                    r.date(key.key, value, Pro::initDate());
                } else {
                    // Without bounds in the row, the limits of the member's own type apply: an
                    // unsigned counter starts at 0, and no accepted number overflows the member.
                    // Doubles have to branch off earlier, because numeric_limits<double>::min() is
                    // the smallest positive normal value and not the lowest one.
                    r.whole(key.key, value, key.min.value_or(std::numeric_limits<T>::min()),
                            key.max.value_or(std::numeric_limits<T>::max()));
                }
            }
        },
        key.member);
}

}  // namespace tovinka
