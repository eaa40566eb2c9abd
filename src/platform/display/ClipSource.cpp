/*
 * Keeps one process-wide factory that makes clips by name, and falls back to an empty clip while
 * none is installed.
 */
#include "platform/display/ClipSource.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"

namespace tovinka::platform {
namespace {

ClipSource::Factory& installed() {
    // Built on first use, so install() also works during another file's static initialisation.
    static ClipSource::Factory factory;
    return factory;
}

}  // namespace

void ClipSource::install(Factory factory) {
    installed() = std::move(factory);
}

std::shared_ptr<MovieClip> ClipSource::create(const std::string& name) {
    if (installed()) return installed()(name);
    Log::write("[ClipSource] no art library: \"" + name + "\" is an empty clip");
    return std::make_shared<MovieClip>();
}

}  // namespace tovinka::platform
