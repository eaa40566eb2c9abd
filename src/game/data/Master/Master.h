#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Master/AchievementMaster.h"
#include "data/Master/CaptureMaster.h"
#include "data/Master/DecorationMaster.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/PriceMaster.h"
#include "data/Master/RainbowStoneMaster.h"
#include "data/Master/SheepMaster.h"
#include "lib/MyTextLoader.h"
#include "platform/files/Files.h"

namespace tovinka::data::Master {

// The master data: loads the seven files of "textfile/", builds every lookup from them, and holds
// the numbering of places, vehicles and products.
class Master {
public:
    // Places and facilities.
    static constexpr uint32_t NONE_LOCATION = 0;
    static constexpr uint32_t FIRST_AREA = 1;
    static constexpr uint32_t TRAIN_AREA = 2;
    static constexpr uint32_t MINING_AREA = 3;
    static constexpr uint32_t BOAT_AREA = 4;
    static constexpr uint32_t AIRSHIP_AREA = 5;
    static constexpr uint32_t FACTORY_AREA = 6;
    static constexpr uint32_t SHEARING_SHEDS_FIRST = 11;
    static constexpr uint32_t SHEARING_SHEDS_TRAIN = 12;
    static constexpr uint32_t SHEARING_SHEDS_MINING = 13;
    static constexpr uint32_t SHEARING_SHEDS_BOAT = 14;
    static constexpr uint32_t SHEARING_SHEDS_AIRSHIP = 15;
    static constexpr uint32_t WOOL_FACTORY_FIRST = 21;
    static constexpr uint32_t WOOL_FACTORY_TRAIN = 22;
    static constexpr uint32_t WOOL_FACTORY_MINING = 23;
    static constexpr uint32_t WOOL_FACTORY_BOAT = 24;
    static constexpr uint32_t WOOL_FACTORY_AIRSHIP = 25;
    static constexpr uint32_t SOCKS_FACTORY = 31;
    static constexpr uint32_t GLOVES_FACTORY = 32;
    static constexpr uint32_t MUFFLER_FACTORY = 33;
    static constexpr uint32_t SWEATER_FACTORY = 34;
    static constexpr uint32_t HAT_FACTORY = 35;
    static constexpr uint32_t CARDIGAN_FACTORY = 36;
    static constexpr uint32_t TIE_FACTORY = 37;
    static constexpr uint32_t BAG_FACTORY = 38;
    static constexpr uint32_t COAT_FACTORY = 39;
    static constexpr uint32_t DECO_SIGNBOARD = 51;
    static constexpr uint32_t DECO_WELL = 52;
    static constexpr uint32_t DECO_SILO = 53;
    static constexpr uint32_t DECO_DUCK = 54;
    static constexpr uint32_t DECO_WINDMILL = 55;
    static constexpr uint32_t DECO_FLOWER = 56;
    static constexpr uint32_t DECO_TRACTOR = 57;
    static constexpr uint32_t DECO_MOLE = 58;
    static constexpr uint32_t DECO_PUMP_WINDMILL = 59;
    static constexpr uint32_t DECO_TREE = 60;
    static constexpr uint32_t DECO_SHOP = 61;
    static constexpr uint32_t DECO_WOOD_STUMP = 62;
    static constexpr uint32_t DECO_SWING = 63;
    static constexpr uint32_t DECO_BOAT_HOUSE = 64;
    static constexpr uint32_t DECO_WATER_WHEEL = 65;
    static constexpr uint32_t DECO_BELL = 66;
    static constexpr uint32_t DECO_FISHING = 67;
    static constexpr uint32_t DECO_FIELD = 68;
    static constexpr uint32_t DECO_CHICKEN = 69;
    static constexpr uint32_t DECO_STATUE = 70;
    static constexpr uint32_t CAPTURE_AREA = 99;
    // Vehicles: the hundreds digit is the pasture's number.
    static constexpr uint32_t TRAIN_1 = 201;
    static constexpr uint32_t TRAIN_2 = 202;
    static constexpr uint32_t ELEVATOR_1 = 301;
    static constexpr uint32_t ELEVATOR_2 = 302;
    static constexpr uint32_t ELEVATOR_3 = 303;
    static constexpr uint32_t ELEVATOR_4 = 304;
    static constexpr uint32_t FERRIS_WHEEL = 305;
    static constexpr uint32_t BOAT_1 = 401;
    static constexpr uint32_t BOAT_2 = 402;
    static constexpr uint32_t BOAT_3 = 403;
    static constexpr uint32_t BOAT_4 = 404;
    static constexpr uint32_t BOAT_5 = 405;
    static constexpr uint32_t BOAT_6 = 406;
    static constexpr uint32_t BOAT_7 = 407;
    static constexpr uint32_t BOAT_8 = 408;
    static constexpr uint32_t AIRSHIP_1 = 501;
    static constexpr uint32_t AIRSHIP_2 = 502;
    static constexpr uint32_t AIRSHIP_3 = 503;
    static constexpr uint32_t AIRSHIP_4 = 504;
    static constexpr uint32_t AIRSHIP_WOOL = 505;
    static constexpr std::array<uint32_t, 5> SHEEP_AREAS = {1, 2, 3, 4, 5};
    // Product codes.
    static constexpr std::string_view PRODUCT_WOOL = "wool";
    static constexpr std::string_view PRODUCT_BALL = "ball";
    static constexpr std::string_view PRODUCT_SOCKS = "socks";
    static constexpr std::string_view PRODUCT_GLOVES = "gloves";
    static constexpr std::string_view PRODUCT_MUFFLER = "muffler";
    static constexpr std::string_view PRODUCT_SWEATER = "sweater";
    static constexpr std::string_view PRODUCT_HAT = "hat";
    static constexpr std::string_view PRODUCT_CARDIGAN = "cardigan";
    static constexpr std::string_view PRODUCT_TIE = "tie";
    static constexpr std::string_view PRODUCT_BAG = "bag";
    static constexpr std::string_view PRODUCT_COAT = "coat";

    // The seven files in load order, with the header records their readers drop.
    static constexpr std::array<std::pair<std::string_view, int>, 7> FILES = {{
        {"Achievement.csv", 2},
        {"SheepInfo.csv", 2},
        {"SheepSalesExp.csv", 2},
        {"FactoryRate.csv", 1},
        {"UnlockPrice.csv", 1},
        {"GradeUp.csv", 1},
        {"CaptureExp.csv", 2},
    }};
    static constexpr std::string_view FOLDER = "textfile/";

    using CompletionHandler = std::function<void()>;
    // The file (path in the install folder) that could not be read, and why.
    using ErrorCallback = std::function<void(const std::string& path, platform::FileError error)>;

    Master();

    // Loads all seven files anew; when the last has arrived, builds every lookup and calls the handler once.
    void startLoadFiles(CompletionHandler completionHandler);

    // Builds every lookup from the seven texts, in file order, replacing all of them together.
    void build(const std::array<std::string, 7>& texts);

    // Called once when a file of the current load cannot be read; the load then never completes.
    ErrorCallback errorCallback;
    // The path of the file that failed in the current load; empty while none has.
    const std::string& failedFile() const { return _failedFile; }

    // Empty until the first load has completed.
    std::unique_ptr<AchievementMaster> achievement;
    std::unique_ptr<SheepMaster> sheep;
    std::unique_ptr<FacilityMaster> facility;
    std::unique_ptr<DecorationMaster> decoration;
    std::unique_ptr<PriceMaster> price;
    std::unique_ptr<CaptureMaster> capture;
    std::unique_ptr<RainbowStoneMaster> rainbowStone;

private:
    void completeCheck();
    void fail(const lib::MyTextLoader& loader);

    CompletionHandler _completionHandler;
    bool _isLoaded = false;
    std::string _failedFile;
    std::vector<std::pair<std::string, std::unique_ptr<lib::MyTextLoader>>> _files;
};

}  // namespace tovinka::data::Master
