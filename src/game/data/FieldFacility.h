#pragma once

#include <cstdint>

#include "common/BaseClass.h"
#include "lib/Queue.h"

namespace tovinka::data {

class FieldManager;
class Sheep;
class Wool;

// The base of the shearing sheds, wool factories and workshops: a number, a level and a grade, and
// what is inside. Entering records the facility's number on the sheep or token, leaving clears it, so
// the field can find a holder by number.
class FieldFacility : public common::BaseClass {
public:
    explicit FieldFacility(uint32_t facilityNo, uint32_t level = 1, uint32_t grade = 1);

    void entrySheep(Sheep* sheep);
    // Takes the sheep out (nothing when it is not inside) and clears its holder number either way.
    void exitSheep(Sheep* sheep);
    void entryWool(Wool* token);
    void entryWool2(Wool* token);
    // The oldest token of the step with its holder number cleared; null when the step is empty.
    Wool* outputNextWool();
    Wool* outputNextWool2();
    // The tokens in the first step.
    uint32_t woolCount() const { return woolQueue.count(); }
    uint32_t sheepCount() const { return sheepQueue.count(); }

    uint32_t facilityNo;
    uint32_t level;
    uint32_t grade;

protected:
    FieldManager* manager = nullptr;
    lib::Queue<Sheep*> sheepQueue;
    lib::Queue<Wool*> woolQueue;
    lib::Queue<Wool*> woolQueue2;
};

}  // namespace tovinka::data
