#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "common/DisposeBagEntry.h"

namespace tovinka::common {

// The list of what an owner created, in the order added, duplicates and nulls included; worked through
// once by the owner's dispose and null from then on. Shared by the display bases and common::BaseClass.
class DisposeBag {
public:
    // Which clips the bag leaves alone: the display bases only drop clips that receive event triggers.
    enum class Receivers { Dropped, Treated };

    // Appends each entry in order; after dispose a log line names the owner and nothing is kept.
    void add(std::string_view owner, std::initializer_list<DisposeBagEntry> objects);
    // Works through the entries (disposeObjects) and then becomes null; nothing when already null.
    void dispose(std::string_view owner, Receivers receivers);
    // Whether the bag has been worked through.
    bool isNull() const { return !entries.has_value(); }
    // The number of entries (0 once null).
    size_t size() const { return entries ? entries->size() : 0; }

    // The bag rule on a list: nulls are skipped; an animated clip (unless dropped as an event receiver)
    // is disposed when disposable, stopped with every clip below it and emptied; every entry is cleared.
    static void disposeObjects(std::string_view owner, std::vector<DisposeBagEntry>& objects,
                               Receivers receivers);
    // Stops mc and every clip below it through animated clips only; with gotoFirstFrame the direct
    // child clips go to their first frame. Null does nothing.
    static void stopAllClipsWithChildren(platform::MovieClip* mc, bool gotoFirstFrame = false);

private:
    std::optional<std::vector<DisposeBagEntry>> entries{std::in_place};
};

}  // namespace tovinka::common
