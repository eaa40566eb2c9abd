#include "data/WoolStorage.h"

#include <new>

#include "data/Wool.h"

namespace tovinka::data {
namespace {

// Each place is a whole number of the heap's alignment, so every place is aligned as new would align it.
constexpr size_t kPlaceSize =
    (sizeof(Wool) + __STDCPP_DEFAULT_NEW_ALIGNMENT__ - 1) / __STDCPP_DEFAULT_NEW_ALIGNMENT__ *
    __STDCPP_DEFAULT_NEW_ALIGNMENT__;
static_assert(alignof(Wool) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

}  // namespace

void WoolStorage::Release::operator()(Wool* wool) const {
    if (stored) {
        wool->~Wool();
    } else {
        delete wool;
    }
}

WoolStorage::WoolStorage() : places(new std::byte[ROOM * kPlaceSize]) {}

WoolStorage::~WoolStorage() = default;

WoolStorage::Handle WoolStorage::make(FieldManager& manager, Map* map) {
    if (used == ROOM) return Handle(new Wool(manager, map), Release{false});
    void* place = places.get() + used * kPlaceSize;
    Handle wool(new (place) Wool(manager, map), Release{true});
    ++used;
    return wool;
}

}  // namespace tovinka::data
