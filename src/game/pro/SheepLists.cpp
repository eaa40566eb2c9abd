/*
 * Stores the sheep records and arriving kinds in separate vectors, chosen by a Place or an
 * Arrival. The private list overloads pick the vector to change, and the public methods then
 * append, replace, take or drop entries in it. New entries go to the back, so taking the last
 * returns the newest unless the list was reordered, while takeFirst serves the oldest.
 */
#include "pro/SheepLists.h"

#include <algorithm>
#include <utility>

namespace tovinka {

namespace {

// The entry is moved out before pop_back destroys it; the empty check must come first, as back
// needs an element.
template <typename Entry>
std::optional<Entry> popBack(std::vector<Entry>& list) {
    if (list.empty()) return std::nullopt;
    Entry entry = std::move(list.back());
    list.pop_back();
    return entry;
}

}  // namespace

const SheepLists::Records& SheepLists::records(Place place) const {
    switch (place) {
        case Place::Cage:
            return cage_;
        case Place::MixMachine:
            return mixMachine_;
        case Place::MixBall:
            return mixBall_;
        case Place::Waiting:
            return waiting_;
        case Place::LoadedField:
            break;
    }
    return loadedField_;
}

const SheepLists::Kinds& SheepLists::kinds(Arrival arrival) const {
    return arrival == Arrival::NewKind ? newKinds_ : mixedKinds_;
}

SheepLists::Records& SheepLists::list(Place place) {
    // Reuses the switch of records. Casting const away is allowed because this method runs on an
    // object that is not const.
    return const_cast<Records&>(std::as_const(*this).records(place));
}

SheepLists::Kinds& SheepLists::list(Arrival arrival) {
    return arrival == Arrival::NewKind ? newKinds_ : mixedKinds_;
}

void SheepLists::add(Place place, data::SheepData record) {
    list(place).push_back(std::move(record));
}

void SheepLists::add(Arrival arrival, uint32_t kind) {
    list(arrival).push_back(kind);
}

void SheepLists::replace(Place place, Records records) {
    list(place) = std::move(records);
}

void SheepLists::replace(Arrival arrival, Kinds kinds) {
    list(arrival) = std::move(kinds);
}

void SheepLists::clear(Place place) {
    list(place).clear();
}

void SheepLists::clear(Arrival arrival) {
    list(arrival).clear();
}

std::optional<data::SheepData> SheepLists::takeLast(Place place) {
    return popBack(list(place));
}

std::optional<uint32_t> SheepLists::takeLast(Arrival arrival) {
    return popBack(list(arrival));
}

SheepLists::Records SheepLists::takeFirst(Place place, size_t count) {
    Records& from = list(place);
    // Limits the range to what the list holds: asking for 10 of 4 entries takes all 4 and leaves
    // it empty.
    const auto end = from.begin() + static_cast<std::ptrdiff_t>(std::min(count, from.size()));
    Records taken(from.begin(), end);
    from.erase(from.begin(), end);
    return taken;
}

bool SheepLists::removeLastOf(Place place, uint32_t kind) {
    Records& from = list(place);
    for (auto it = from.rbegin(); it != from.rend(); ++it) {
        if (it->no != kind) continue;
        // The base of a reverse iterator lies one past its element, hence the step. In a list of
        // kinds 3, 7, 3, a search for 7 stops at index 1, and the stepped base is index 1 too.
        // Erasing invalidates the iterators, so the method returns at once.
        from.erase(std::next(it).base());
        return true;
    }
    return false;
}

void SheepLists::takeFromEnd(Place place, uint32_t kind, uint32_t& count,
                             const std::function<void(const data::SheepData&)>& take) {
    Records& from = list(place);
    // Going backwards keeps the indices still to be visited valid after an erase. With count 5 and
    // three matches, the loop runs out of entries and leaves count at 2.
    for (size_t i = from.size(); i-- > 0 && count > 0;) {
        if (from[i].no != kind) continue;
        // Copied first because the erase destroys the entry. The callback runs with the record
        // already off the list; it may append to this list, but removing entries from it would
        // make the index stale.
        const data::SheepData record = from[i];
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
        take(record);
        --count;
    }
}

void SheepLists::takeFromEnd(Arrival arrival, uint32_t kind, uint32_t& count,
                             const std::function<void()>& take) {
    Kinds& from = list(arrival);
    for (size_t i = from.size(); i-- > 0 && count > 0;) {
        if (from[i] != kind) continue;
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
        take();
        --count;
    }
}

void SheepLists::removeIf(Place place, const std::function<bool(const data::SheepData&)>& drop) {
    std::erase_if(list(place), drop);
}

void SheepLists::removeIf(Arrival arrival, const std::function<bool(uint32_t)>& drop) {
    std::erase_if(list(arrival), drop);
}

void SheepLists::orderHighestFirst(Arrival arrival) {
    Kinds& kinds = list(arrival);
    // Kinds 2, 5, 1 become 5, 2, 1, so takeLast then returns 1.
    std::sort(kinds.begin(), kinds.end(), std::greater<>());
}

void SheepLists::addLoadedWool(data::WoolData wool) {
    loadedWool_.push_back(std::move(wool));
}

}  // namespace tovinka
