#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tovinka::platform {

// The placeholder drawing of a symbol.
struct ArtLook {
    std::string shape = "none";  // rect, roundRect, circle, ellipse or none
    double width = 0;            // size in design units
    double height = 0;
    uint32_t fill = 0x888888;  // 0xRRGGBB
    double alpha = 1;
    std::optional<uint32_t> line;  // outline colour, none when absent
    std::string caption;           // text drawn in the middle
    uint32_t captionColor = 0xffffff;
    double captionSize = 20;
    bool centred = true;      // anchor: centre (true) or top-left (false)
    std::string painter;      // a drawing routine registered by code, instead of the shape
    std::string painterArgs;  // its arguments, as written (groups of a pattern substituted)
};

// Where a timeline child stands.
struct ArtPlacement {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

// A change of a child's placement from a frame on.
struct ArtKey {
    int frame = 1;
    ArtPlacement placement;
    bool tween = false;  // move linearly from the previous key
};

// A text field placed on a clip's timeline.
struct ArtText {
    double width = 100, height = 30, size = 20;
    uint32_t color = 0x000000;
    std::string align = "left";
    bool multiline = false;
    std::string value;
};

// A child of a clip's timeline: a symbol or a text field.
struct ArtChild {
    std::string symbol;
    std::optional<ArtText> text;
    std::string name;
    int firstFrame = 1;
    int lastFrame = 0;  // 0: to the last frame
    ArtPlacement placement;
    std::vector<ArtKey> keys;
};

// A frame action of the catalogue's small vocabulary.
struct ArtAction {
    enum class Type {
        Stop, Play, Hide, GotoAndPlay, GotoAndStop, Event,
        ShowChild, HideChild, ChildGotoAndPlay, ChildGotoAndPlayUnless
    };
    Type type = Type::Stop;
    std::string argument;  // a label, a frame number as text, or an event name
    std::string child;     // the child an action on a child names
};

// One symbol of the catalogue.
struct ArtSymbol {
    enum class Kind { Clip, Bitmap, Sound };
    std::string name;
    Kind kind = Kind::Clip;
    ArtLook look;
    int frames = 1;
    std::vector<std::pair<int, std::string>> labels;  // frame, label; sorted by frame
    std::map<int, std::vector<ArtAction>> actions;    // by frame
    std::map<int, ArtLook> frameLooks;                // the look in force from a frame on (resolved)
    std::vector<ArtChild> children;
    std::string file;        // sounds: path relative to the install folder
    std::string sourceFile;  // the catalogue file it came from
};

// The parsed catalogue: symbols by name and name-pattern rules, validated strictly.
class ArtCatalogue {
public:
    ArtCatalogue();
    ~ArtCatalogue();
    ArtCatalogue(const ArtCatalogue&) = delete;
    ArtCatalogue& operator=(const ArtCatalogue&) = delete;

    // Adds the symbols of one JSON text; false with `error` naming `fileName` and the fault.
    bool addJson(const std::string& text, const std::string& fileName, std::string& error);
    // Whether every listed symbol's children resolve without a symbol containing itself (directly or
    // through others) and within a sane nesting depth; false with `error` naming the symbol.
    bool checkNesting(std::string& error);
    // Forgets everything.
    void clear();
    // The symbol of that name, listed or made from the first matching pattern; null when none.
    const ArtSymbol* find(const std::string& name);
    // Number of listed symbols (pattern-made ones included once made).
    size_t size() const { return symbols_.size(); }

private:
    struct Pattern {
        std::regex match;
        std::string source;
        std::unique_ptr<nlohmann::json> entry;
        std::string fileName;
    };
    // What is wrong with the nesting under `symbol` (empty when nothing); `path` holds the symbols above
    // it, `sound` those already checked.
    std::string nestingProblem(const ArtSymbol& symbol, std::vector<std::string>& path,
                               std::unordered_map<std::string, bool>& sound);

    std::unordered_map<std::string, std::unique_ptr<ArtSymbol>> symbols_;
    std::vector<Pattern> patterns_;
    bool checkingNesting_ = false;
};

}  // namespace tovinka::platform
