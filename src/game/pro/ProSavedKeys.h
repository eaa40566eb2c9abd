#pragma once

#include <span>

#include "pro/SavedKey.h"
#include "system/SaveValue.h"

namespace tovinka {

namespace system {
class SaveReader;
}

// The one table of the player state's saved keys, in load order, and the plain handling of a key that
// reset, save and load apply to each row (a row with a codec of its own takes that codec's steps).
class ProSavedKeys {
public:
    static std::span<const SavedKey> all();

    // Gives the key's member its first-run value.
    static void reset(Pro& pro, const SavedKey& key);
    static void save(const Pro& pro, const SavedKey& key, system::SaveMap& d);
    static void load(Pro& pro, const SavedKey& key, const system::SaveReader& r, system::SaveMap& d);

private:
    static const SavedKey table_[];
};

}  // namespace tovinka
