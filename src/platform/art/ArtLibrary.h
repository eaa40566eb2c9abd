#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <cairo.h>

#include "platform/art/ArtCatalogue.h"

namespace tovinka::platform {

class MovieClip;
class BitmapData;
class DisplayObject;
struct ClipTimeline;

// Creates the game's art by symbol name from the catalogue in the install folder's art/ folder.
class ArtLibrary {
public:
    // Draws a symbol's picture in code: the context spans width x height of the look, origin top-left.
    using Painter = std::function<void(cairo_t* context, const ArtSymbol& symbol, const std::string& args)>;
    // Makes a clip as a game class; the class gives itself its symbol's timeline (buildInto).
    using ClassFactory = std::function<std::shared_ptr<MovieClip>()>;

    // The one library of the process.
    static ArtLibrary& instance();

    // Loads every *.json of the folder, replacing what was loaded; on a malformed file returns false
    // and sets error().
    bool load(const std::string& artFolder);
    // The message of the last failed load, naming the file.
    const std::string& error() const { return error_; }
    // Whether a symbol (listed or matched by a pattern) of that name exists.
    bool hasSymbol(const std::string& name);
    // A new clip of the symbol; an unknown name logs one line and gives an empty clip.
    std::shared_ptr<MovieClip> createClip(const std::string& name);
    // Gives an existing clip (typically of a game class derived from MovieClip) the symbol's timeline
    // and look; false and a log line when the name is unknown.
    bool buildInto(MovieClip& clip, const std::string& name);
    // The bitmap data of a bitmap symbol (shared, created on first use); null and a log line when unknown.
    std::shared_ptr<BitmapData> getBitmapData(const std::string& name);
    // Any symbol as a display object: a clip, or a bitmap for bitmap symbols.
    std::shared_ptr<DisplayObject> createDisplayObject(const std::string& name);
    // The file path of a sound symbol, empty when the name is no sound.
    std::string soundFile(const std::string& name);
    // Registers the routine that looks naming `painter` are drawn with.
    void registerPainter(const std::string& painter, Painter paint);
    // Binds a clip symbol to a game class: createClip and every placed child of that symbol make the
    // class, whose own placed children exist before its constructor goes on. Replaces an earlier binding.
    void bindClass(const std::string& symbol, ClassFactory make);
    // Whether the symbol is bound to a game class.
    bool isBound(const std::string& symbol) const { return classes_.count(symbol) != 0; }
    // Drops everything loaded, cached and registered (tests).
    void reset();
    // The catalogue as loaded (tests, tools).
    ArtCatalogue& catalogue() { return catalogue_; }

private:
    std::shared_ptr<const ClipTimeline> timelineOf(const ArtSymbol& symbol);
    // Whether every object a symbol makes has no state but what its timeline sets (plain clips, their
    // looks and bitmaps), so that a clip may restart it in place of making it anew.
    bool holdsOnlyTimeline(const std::string& symbol);
    std::shared_ptr<DisplayObject> createChild(const std::string& owner, const std::string& symbol);
    std::shared_ptr<DisplayObject> createLook(const ArtLook& look);
    std::shared_ptr<BitmapData> paintLook(const ArtSymbol& symbol, const ArtLook& look);

    ArtCatalogue catalogue_;
    std::unordered_map<std::string, std::shared_ptr<const ClipTimeline>> timelines_;
    std::unordered_map<std::string, std::shared_ptr<BitmapData>> bitmaps_;
    // Each look caption measured so far (by text, size and box width): the font size it keeps to fit
    // its look, and the height of its text at that size.
    struct CaptionLayout {
        double size;
        double height;
    };
    std::unordered_map<std::string, CaptionLayout> captionLayouts_;
    std::unordered_map<std::string, Painter> painters_;
    std::unordered_map<std::string, ClassFactory> classes_;
    std::string error_;
    std::string folder_;
};

}  // namespace tovinka::platform
