#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace tovinka::data {

// What a sheep or token is doing, as a small number that the frame rule compares on every frame. Its
// word is what views show, saves keep and log lines print; a pose reads as its word wherever a text is
// wanted.
class Pose {
public:
    enum class Id : uint8_t { NONE, STAY, WALK, RUN, EAT, STOP, SLEEP, WALK_ACTION, SHOW, HIDE };

    constexpr Pose() = default;
    constexpr Pose(Id id) : id_(id) {}

    constexpr std::string_view word() const { return WORDS[static_cast<size_t>(id_)]; }
    constexpr operator std::string_view() const { return word(); }

    friend constexpr bool operator==(Pose a, Pose b) { return a.id_ == b.id_; }
    friend constexpr bool operator==(Pose a, std::string_view word) { return a.word() == word; }
    friend std::ostream& operator<<(std::ostream& out, Pose pose) { return out << pose.word(); }

private:
    static constexpr std::array<std::string_view, 10> WORDS = {"none", "stay",  "walk",       "run",  "eat",
                                                               "stop", "sleep", "walkAction", "show", "hide"};
    Id id_ = Id::NONE;
};

}  // namespace tovinka::data
