#pragma once

#include <cstddef>
#include <memory>

#include "data/FarmCapacity.h"

namespace tovinka::data {

class FieldManager;
class Map;
class Wool;

// The memory of the field's tokens, taken for a fixed number of them when the field is made, so that
// a token pool growing while the farm runs takes no allocation. Tokens are still made one at a time,
// when the field first needs each; beyond the room they come from the heap.
class WoolStorage {
public:
    static constexpr size_t ROOM = FarmCapacity::TOKENS;

    // Ends a token's life where it was made: in the storage or on the heap.
    struct Release {
        bool stored = false;
        void operator()(Wool* wool) const;
    };
    using Handle = std::unique_ptr<Wool, Release>;

    WoolStorage();
    ~WoolStorage();
    WoolStorage(const WoolStorage&) = delete;
    WoolStorage& operator=(const WoolStorage&) = delete;

    // A new token of the field on the tile, in the next free place while there is room.
    Handle make(FieldManager& manager, Map* map);

private:
    std::unique_ptr<std::byte[]> places;
    size_t used = 0;
};

}  // namespace tovinka::data
