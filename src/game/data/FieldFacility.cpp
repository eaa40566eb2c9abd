/*
 * Passes sheep and tokens through first-in, first-out queues of plain pointers, and keeps the
 * holder number on each in step with entering and leaving.
 */
#include "data/FieldFacility.h"

#include "data/FarmCapacity.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/Wool.h"

namespace tovinka::data {

FieldFacility::FieldFacility(uint32_t facilityNo, uint32_t level, uint32_t grade)
    : facilityNo(facilityNo), level(level), grade(grade) {
    // A sheep or token waits in one place at a time, so the farm's sheep and its token pool bound them.
    sheepQueue.reserve(FarmCapacity::FARM_SHEEP);
    woolQueue.reserve(FarmCapacity::TOKENS);
    woolQueue2.reserve(FarmCapacity::TOKENS);
}

void FieldFacility::entrySheep(Sheep* sheep) {
    sheepQueue.enqueue(sheep);
    sheep->locationNo = facilityNo;
}

void FieldFacility::exitSheep(Sheep* sheep) {
    // Takes the sheep from wherever it stands in the queue, since a sheep removed from the field
    // need not be the oldest one.
    sheepQueue.remove(sheep);
    sheep->locationNo = Master::Master::NONE_LOCATION;
}

void FieldFacility::entryWool(Wool* token) {
    woolQueue.enqueue(token);
    token->factoryNo = facilityNo;
}

void FieldFacility::entryWool2(Wool* token) {
    // Both steps record the same number, so a token's factoryNo does not tell which step holds it.
    woolQueue2.enqueue(token);
    token->factoryNo = facilityNo;
}

Wool* FieldFacility::outputNextWool() {
    Wool* token = woolQueue.dequeue();
    if (token) token->factoryNo = Master::Master::NONE_LOCATION;
    return token;
}

Wool* FieldFacility::outputNextWool2() {
    // An empty step gives null, which has no number to clear.
    Wool* token = woolQueue2.dequeue();
    if (token) token->factoryNo = Master::Master::NONE_LOCATION;
    return token;
}

}  // namespace tovinka::data
