#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "data/SheepData.h"
#include "data/WoolData.h"

namespace tovinka {

// The sheep of the player that are not walking the field, each list saved under its own key: the mix
// room's cage, machine and ball, the records waiting to come back to the field, the new and mixed
// kinds waiting to arrive, and the field's records as loaded, for the field model to place.
class SheepLists {
    friend class ProSavedKeys;
    friend class ProSaveCodecs;

public:
    using Records = std::vector<data::SheepData>;
    using Kinds = std::vector<uint32_t>;
    // The lists of sheep records.
    enum class Place { Cage, MixMachine, MixBall, Waiting, LoadedField };
    // The lists of kinds that arrive on the field as new sheep.
    enum class Arrival { NewKind, MixedKind };

    const Records& records(Place place) const;
    const Kinds& kinds(Arrival arrival) const;
    const std::vector<data::WoolData>& loadedWool() const { return loadedWool_; }
    size_t size(Place place) const { return records(place).size(); }
    size_t size(Arrival arrival) const { return kinds(arrival).size(); }
    bool empty(Place place) const { return records(place).empty(); }
    bool empty(Arrival arrival) const { return kinds(arrival).empty(); }

    void add(Place place, data::SheepData record);
    void add(Arrival arrival, uint32_t kind);
    void replace(Place place, Records records);
    void replace(Arrival arrival, Kinds kinds);
    void clear(Place place);
    void clear(Arrival arrival);
    // The last entry, taken off its list; none when the list is empty.
    std::optional<data::SheepData> takeLast(Place place);
    std::optional<uint32_t> takeLast(Arrival arrival);
    // The first `count` entries (or all there are), taken off the list in their order.
    Records takeFirst(Place place, size_t count);
    // Removes the last record of the kind; false when there is none.
    bool removeLastOf(Place place, uint32_t kind);
    // Takes records of the kind from the end until `count` of them are taken, handing each to `take`;
    // `count` comes back lowered by the records taken.
    void takeFromEnd(Place place, uint32_t kind, uint32_t& count,
                     const std::function<void(const data::SheepData&)>& take);
    void takeFromEnd(Arrival arrival, uint32_t kind, uint32_t& count, const std::function<void()>& take);
    // Drops the entries for which `drop` holds.
    void removeIf(Place place, const std::function<bool(const data::SheepData&)>& drop);
    void removeIf(Arrival arrival, const std::function<bool(uint32_t)>& drop);
    // Orders the kinds from the highest to the lowest, so that the lowest is taken first from the end.
    void orderHighestFirst(Arrival arrival);
    void addLoadedWool(data::WoolData wool);
    void clearLoadedWool() { loadedWool_.clear(); }
    void replaceLoadedWool(std::vector<data::WoolData> wool) { loadedWool_ = std::move(wool); }

private:
    Records& list(Place place);
    Kinds& list(Arrival arrival);

    Records cage_;
    Records mixMachine_;
    Records mixBall_;
    Records waiting_;
    Records loadedField_;
    Kinds newKinds_;
    Kinds mixedKinds_;
    std::vector<data::WoolData> loadedWool_;
};

}  // namespace tovinka
