#pragma once

#include <string>
#include <vector>

#include "data/SheepData.h"
#include "pro/SavedKey.h"
#include "system/SaveValue.h"

namespace tovinka {

// The saved keys whose values have rules of their own: tables of rows checked cell by cell, keys of
// older saves migrated on load, and the field's sheep and wool, which the field model holds while it
// exists. The table of saved keys points at these by name.
class ProSaveCodecs {
public:
    static const SavedKeyCodec selectedBGM;
    static const SavedKeyCodec totalCapturedSheepCount;
    static const SavedKeyCodec fieldRainbowStones;
    static const SavedKeyCodec areaLevels;
    static const SavedKeyCodec factoryLevels;
    static const SavedKeyCodec decorationLevels;
    static const SavedKeyCodec unlockedCaptureAreas;
    static const SavedKeyCodec capturedCounts;
    static const SavedKeyCodec fieldSheep;
    static const SavedKeyCodec fieldWool;
    static const SavedKeyCodec logData;

    // Sheep records of a key's rows; a row without a sheep kind is logged and skipped. Sheep that
    // stood on the field come back marked as not yet placed.
    static void readSheep(const system::SaveReader& r, const std::string& key,
                          std::vector<data::SheepData>& into, bool onField);

private:
    static void loadSelectedBGM(Pro& pro, const system::SaveReader& r, system::SaveMap& d);
    static void loadTotalCapturedSheepCount(Pro& pro, const system::SaveReader& r, system::SaveMap& d);
    static void resetFieldRainbowStones(Pro& pro);
    static void saveFieldRainbowStones(const Pro& pro, system::SaveMap& d);
    static void loadFieldRainbowStones(Pro& pro, const system::SaveReader& r, system::SaveMap& d);
    static void resetAreaLevels(Pro& pro);
    static void saveAreaLevels(const Pro& pro, system::SaveMap& d);
    static void loadAreaLevels(Pro& pro, const system::SaveReader& r, system::SaveMap& d);
    static void resetFactoryLevels(Pro& pro);
    static void saveFactoryLevels(const Pro& pro, system::SaveMap& d);
    static void loadFactoryLevels(Pro& pro, const system::SaveReader& r, system::SaveMap& d);
    static void resetDecorationLevels(Pro& pro);
    static void saveDecorationLevels(const Pro& pro, system::SaveMap& d);
    static void loadDecorationLevels(Pro& pro, const system::SaveReader& r, system::SaveMap& d);
    static void resetUnlockedCaptureAreas(Pro& pro);
    static void saveUnlockedCaptureAreas(const Pro& pro, system::SaveMap& d);
    static void loadUnlockedCaptureAreas(Pro& pro, const system::SaveReader& r, system::SaveMap& d);
    static void resetCapturedCounts(Pro& pro);
    static void saveCapturedCounts(const Pro& pro, system::SaveMap& d);
    static void loadCapturedCounts(Pro& pro, const system::SaveReader& r, system::SaveMap& d);
    static void resetFieldSheep(Pro& pro);
    static void saveFieldSheep(const Pro& pro, system::SaveMap& d);
    static void loadFieldSheep(Pro& pro, const system::SaveReader& r, system::SaveMap& d);
    static void resetFieldWool(Pro& pro);
    static void saveFieldWool(const Pro& pro, system::SaveMap& d);
    static void loadFieldWool(Pro& pro, const system::SaveReader& r, system::SaveMap& d);
    static void resetLogData(Pro& pro);
    static void saveLogData(const Pro& pro, system::SaveMap& d);
    static void loadLogData(Pro& pro, const system::SaveReader& r, system::SaveMap& d);
};

}  // namespace tovinka
