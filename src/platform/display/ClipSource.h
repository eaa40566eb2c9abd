#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tovinka::platform {

class MovieClip;

// Clips by symbol name for code that stays clear of drawing (the model): the art library installs
// itself as the source when it is first used.
class ClipSource {
public:
    // Makes a new clip of the symbol.
    using Factory = std::function<std::shared_ptr<MovieClip>(const std::string& name)>;

    // Installs the source of later clips.
    static void install(Factory factory);
    // A new clip of the symbol; without a source, one log line and an empty clip.
    static std::shared_ptr<MovieClip> create(const std::string& name);
};

}  // namespace tovinka::platform
