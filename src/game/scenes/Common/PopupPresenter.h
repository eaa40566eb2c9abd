#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "lib/PopUp/PopUpProvider.h"

namespace tovinka::platform {
class MovieClip;
}

namespace tovinka::scenes::Common {

// Shows a screen's popups on its popup layer. Every close first runs the screen's own step for any
// close (its banner comes back), then the popup's closed hook.
class PopupPresenter {
public:
    // layer is the screen's clip, read when a popup shows.
    PopupPresenter(lib::PopUp::PopUpProvider& provider, const std::shared_ptr<platform::MovieClip>& layer,
                   std::function<void()> anyClosed)
        : provider(provider), layer(layer), anyClosed(std::move(anyClosed)) {}

    template <typename P>
    void show(const std::shared_ptr<P>& pop, const std::string& type,
              std::type_identity_t<lib::PopUp::PopUpProvider::Hooks<P>> hooks = {}) {
        hooks.closed = [this, closed = std::move(hooks.closed)](P& shown) {
            if (anyClosed) anyClosed();
            if (closed) closed(shown);
        };
        provider.show(pop, type, std::move(hooks), layer);
    }
    lib::PopUp::PopUpProvider& provider;

private:
    const std::shared_ptr<platform::MovieClip>& layer;
    std::function<void()> anyClosed;
};

}  // namespace tovinka::scenes::Common
