#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "data/SheepData.h"
#include "system/SaveValue.h"

namespace tovinka {

class Pro;
namespace system {
class SaveReader;
}

// Where one saved value lives inside the player state: reached by a path of member pointers, so that
// the table names the member itself rather than code that finds it.
template <typename T>
struct SavedMember {
    T& (*get)(Pro&) = nullptr;
    const T& (*read)(const Pro&) = nullptr;
};

template <auto First, auto... Rest, typename Object>
constexpr auto& followMembers(Object& object) {
    if constexpr (sizeof...(Rest) == 0) {
        return object.*First;
    } else {
        return followMembers<Rest...>(object.*First);
    }
}

template <auto... Path>
auto& writableMember(Pro& pro) {
    return followMembers<Path...>(pro);
}

template <auto... Path>
const auto& readableMember(const Pro& pro) {
    return followMembers<Path...>(pro);
}

// The member at the end of the path, e.g. savedMember<&Pro::wallet_, &ProWallet::money_>().
template <auto... Path>
constexpr auto savedMember() {
    using T = std::remove_cvref_t<decltype(followMembers<Path...>(std::declval<Pro&>()))>;
    return SavedMember<T>{&writableMember<Path...>, &readableMember<Path...>};
}

// The routines of a key whose value has rules of its own (tables of rows, migrated old keys, values
// that come from the field model); each one given replaces the table's plain handling of that step.
struct SavedKeyCodec {
    void (*reset)(Pro&) = nullptr;
    void (*save)(const Pro&, system::SaveMap&) = nullptr;
    void (*load)(Pro&, const system::SaveReader&, system::SaveMap&) = nullptr;
};

// One key of the saved player state, described once: the key text, the type code it is stored with
// (when its lists are not empty), the member, the bounds a load accepts and the first-run value.
struct SavedKey {
    // SheepList: rows of sheep records; NumberList: a plain list ("A") that loading appends to;
    // NumberVector: an unsigned vector ("VUI") that loading replaces.
    enum class Kind { Flag, Whole, Real, Date, Text, SheepList, NumberList, NumberVector, Custom };
    using Member =
        std::variant<std::monostate, SavedMember<bool>, SavedMember<int32_t>, SavedMember<uint32_t>,
                     SavedMember<int64_t>, SavedMember<double>, SavedMember<std::string>,
                     SavedMember<std::vector<data::SheepData>>, SavedMember<std::vector<uint32_t>>>;
    const char* key = "";
    const char* type = "P";
    Kind kind = Kind::Custom;
    Member member{};
    std::optional<double> min{};  // none: the member type's range (whole numbers)
    std::optional<double> max{};
    double firstRun = 0;  // flags and numbers
    const char* firstRunText = "";
    // Loaded only when the opening tutorial's key is present, as the tutorial group.
    bool tutorialGroup = false;
    // Settings and dates keep their values through resetData; they take the first-run value once.
    bool keptByReset = false;
    const SavedKeyCodec* codec = nullptr;
};

}  // namespace tovinka
