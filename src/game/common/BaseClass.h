#pragma once

#include <initializer_list>
#include <vector>

#include "common/DisposeBag.h"
#include "interfaces/IFDisposable.h"

namespace tovinka::common {

// The dispose bag alone, for model objects that are not displayed but own clips (pastures, facilities,
// vehicles). Unrelated to the service base system::BaseClass.
class BaseClass : public interfaces::IFDisposable {
public:
    BaseClass() = default;
    BaseClass(const BaseClass&) = delete;
    BaseClass& operator=(const BaseClass&) = delete;

    // Works through the bag; a second call only writes the log line.
    void dispose() override;
    // The bag rule applied to a given list; here event-receiving clips are treated like any other.
    void disposeObjects(std::vector<DisposeBagEntry>& objects);
    // Stops mc and every clip below it; with gotoFirstFrame the direct child clips rewind.
    void stopAllClipsWithChildren(platform::MovieClip* mc, bool gotoFirstFrame = false);

protected:
    // Appends each entry to the dispose bag.
    void addToDisposeBag(std::initializer_list<DisposeBagEntry> objects);
    // The bag (null once disposed).
    const DisposeBag& disposeBag() const { return bag; }

private:
    DisposeBag bag;
};

}  // namespace tovinka::common
