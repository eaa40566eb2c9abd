#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/display/MovieClip.h"

namespace tovinka::common {

// One entry of a dispose bag: the value an owner's field held when it was added. A shared pointer
// keeps its object alive until the bag is worked through; a raw pointer (for objects owned elsewhere,
// such as a provider held by std::unique_ptr) does not. Only animated clips get treated; every other
// entry is dropped.
class DisposeBagEntry {
public:
    // A null entry; it stays in the bag and is skipped.
    DisposeBagEntry(std::nullptr_t) {}
    // An entry that shares ownership of the object.
    template <typename T>
    DisposeBagEntry(std::shared_ptr<T> object) : clip_(asClip(object.get())), object_(std::move(object)) {}
    // An entry that refers to an object owned elsewhere.
    template <typename T>
    DisposeBagEntry(T* object) : clip_(asClip(object)), raw_(object) {}

    // Whether the entry refers to nothing (added null, or already worked through).
    bool isNull() const { return object_ == nullptr && raw_ == nullptr; }
    // The entry as an animated clip, or null when it is something else.
    platform::MovieClip* clip() const { return clip_; }
    // The clip kept alive while it is treated (null for entries that do not own their object).
    std::shared_ptr<platform::MovieClip> sharedClip() const {
        return object_ && clip_ ? std::shared_ptr<platform::MovieClip>(object_, clip_) : nullptr;
    }
    // Drops the entry's reference.
    void clear() {
        object_.reset();
        raw_ = nullptr;
        clip_ = nullptr;
    }

private:
    template <typename T>
    static platform::MovieClip* asClip(T* object) {
        using Plain = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<platform::MovieClip, Plain>) {
            return const_cast<Plain*>(object);
        } else if constexpr (std::is_polymorphic_v<Plain>) {
            return dynamic_cast<platform::MovieClip*>(const_cast<Plain*>(object));
        } else {
            return nullptr;
        }
    }

    platform::MovieClip* clip_ = nullptr;
    std::shared_ptr<const void> object_;
    const void* raw_ = nullptr;
};

}  // namespace tovinka::common
