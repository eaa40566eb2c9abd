#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <vector>

namespace tovinka {

// The registered observers of one kind of notice. A notice goes to a copy of the list, so that
// observers may register and unregister from inside their call; one unregistered meanwhile is no
// longer called. The few observers of a game are copied on the stack, so that a steady stream of
// notices allocates nothing.
template <typename Observer>
class ObserverList {
public:
    void add(Observer* observer) {
        if (observer) observers_.push_back(observer);
    }
    // Takes off the last registration of the observer.
    void remove(Observer* observer) {
        const auto it = std::find(observers_.rbegin(), observers_.rend(), observer);
        if (it != observers_.rend()) observers_.erase(std::next(it).base());
    }

    template <typename Call>
    void notify(bool lastFirst, Call call) const {
        constexpr size_t kStackCopy = 16;
        std::array<Observer*, kStackCopy> stackCopy{};
        std::vector<Observer*> heapCopy;
        const size_t count = observers_.size();
        Observer* const* copy = stackCopy.data();
        if (count <= kStackCopy) {
            std::copy(observers_.begin(), observers_.end(), stackCopy.begin());
        } else {
            heapCopy = observers_;
            copy = heapCopy.data();
        }
        for (size_t k = 0; k < count; ++k) {
            Observer* o = copy[lastFirst ? count - 1 - k : k];
            if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) call(o);
        }
    }

private:
    std::vector<Observer*> observers_;
};

}  // namespace tovinka
