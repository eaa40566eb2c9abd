/*
 * Looks up landmark data by number in a table built into the program; it reads no file and keeps
 * no state per object. The public methods all pass through find, which scans the table and logs a
 * miss under the name of the calling method. The getters then turn a null row into an empty text
 * or 0, while info hands the null on.
 */
#include "data/Master/DecorationMaster.h"

#include "platform/core/Log.h"

namespace tovinka::data::Master {

namespace {

const std::string kNoText;

}  // namespace

// The order of rows is free, since find compares numbers, but a repeated number would hide the
// later row. bonusRate is 0 in each row and row 70 has placementAreaNo 0, so those results alone
// don't show that a number is unknown; a null from info does.
const std::vector<DecorationMaster::DecorationRow> DecorationMaster::table = {
    {51, "Signboard", "signboard", 0, 1, 2},
    {52, "Well", "well", 0, 1, 3},
    {53, "Grain Silo", "silo", 0, 1, 4},
    {54, "Duck & Duckling", "duck", 0, 2, 1},
    {55, "Windmill", "windmill", 0, 2, 2},
    {56, "Flower Field", "flower", 0, 2, 3},
    {57, "Tractor", "tractor", 0, 2, 4},
    {58, "Mr. Mole", "mole", 0, 3, 1},
    {59, "Water Windmill", "pump_windmill", 0, 3, 2},
    {60, "Giant Tree", "tree", 0, 3, 3},
    {61, "Food Truck", "shop", 0, 3, 4},
    {62, "Tree Stumps", "wood_stump", 0, 4, 1},
    {63, "Swing Set", "swing", 0, 4, 2},
    {64, "Boathouse", "boat_house", 0, 4, 3},
    {65, "Waterwheel", "water_wheel", 0, 4, 4},
    {66, "Bell", "bell", 0, 5, 1},
    {67, "Fishing Pond", "fishing", 0, 5, 2},
    {68, "Field", "field", 0, 5, 3},
    {69, "Chicken Coop", "chicken", 0, 5, 4},
    {70, "Statue", "statue", 0, 0, 1},
};

// The pointer leads into the static table, so it stays valid after this object is gone. `what`
// must not be null, as it is appended to a std::string.
const DecorationMaster::DecorationRow* DecorationMaster::find(uint32_t no, const char* what) const {
    for (const auto& row : table) {
        if (row.no == no) return &row;
    }
    platform::Log::write(std::string("DecorationMaster.") + what + ": no landmark " + std::to_string(no));
    return nullptr;
}

const std::string& DecorationMaster::name(uint32_t no) const {
    const DecorationRow* row = find(no, "name");
    return row ? row->name : kNoText;
}

const std::string& DecorationMaster::code(uint32_t no) const {
    const DecorationRow* row = find(no, "code");
    return row ? row->code : kNoText;
}

double DecorationMaster::bonusRate(uint32_t no) const {
    const DecorationRow* row = find(no, "bonusRate");
    return row ? row->bonusRate : 0;
}

uint32_t DecorationMaster::placementAreaNo(uint32_t no) const {
    const DecorationRow* row = find(no, "placementAreaNo");
    return row ? row->placementAreaNo : 0;
}

const DecorationMaster::DecorationRow* DecorationMaster::info(uint32_t no) const {
    return find(no, "info");
}

}  // namespace tovinka::data::Master
