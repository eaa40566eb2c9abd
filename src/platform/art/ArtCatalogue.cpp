/*
 * Turns catalogue JSON into ArtSymbol objects and hands them out by name. addJson() parses a whole
 * document before storing its symbols and patterns, and checkNesting() follows the children of
 * stored symbols to find loops. find() answers from symbols_ or builds a symbol from the first
 * pattern that matches the name and stores it there. The parsing helpers report a fault by
 * throwing CatalogueError with the place it sits at; addJson() turns that into its error text,
 * find() into a null result. checkingNesting_ tells find() that a check is already under way.
 */
#include "platform/art/ArtCatalogue.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

using nlohmann::json;

// Thrown inside the parser only; addJson turns it into an error text.
struct CatalogueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Refuses unknown members, so a misspelt "widht" is reported instead of silently having no effect.
// It also proves that the value is an object, which the member lookups after it rely on.
void requireMembers(const json& object, std::initializer_list<const char*> allowed,
                    const std::string& where) {
    if (!object.is_object()) throw CatalogueError(where + ": expected an object");
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
            throw CatalogueError(where + ": unknown member \"" + key + "\"");
        }
    }
}

// The readers share the parameters (value, where), so that readIf() can take any of them; where is
// the path put in front of the error text.
double number(const json& value, const std::string& where) {
    if (!value.is_number()) throw CatalogueError(where + ": expected a number");
    return value.get<double>();
}

std::string text(const json& value, const std::string& where) {
    if (!value.is_string()) throw CatalogueError(where + ": expected a text");
    return value.get<std::string>();
}

bool boolean(const json& value, const std::string& where) {
    if (!value.is_boolean()) throw CatalogueError(where + ": expected true or false");
    return value.get<bool>();
}

// Far beyond any timeline or drawing the game has; larger values are faults that would exhaust memory.
constexpr int kMaxFrames = 10000;
constexpr double kMaxSize = 8192;
// Compared with the length of the path in nestingProblem(), so it bounds that function's recursion
// as well.
constexpr size_t kMaxNesting = 32;
constexpr size_t kMaxPatternLength = 256;

// JSON numbers are read as doubles, so 2.0 passes as frame 2 while 2.5 is refused. The range is
// tested before the cast to int.
int frameNumber(const json& value, const std::string& where) {
    double n = number(value, where);
    if (!(n >= 1 && n <= kMaxFrames) || n != std::floor(n)) {
        throw CatalogueError(where + ": expected a frame number from 1 to " + std::to_string(kMaxFrames));
    }
    return static_cast<int>(n);
}

// A width, height or type size: from 0 up to kMaxSize.
double size(const json& value, const std::string& where) {
    double n = number(value, where);
    if (!(n >= 0 && n <= kMaxSize)) {
        throw CatalogueError(where + ": expected a size from 0 to " + std::to_string(static_cast<int>(kMaxSize)));
    }
    return n;
}

// Reads a frame number from a member name, which JSON has only as text. The whole name must be
// used up: "12a" stops after two of three characters and is refused, while "03" names the same
// frame as "3".
int frameKey(const std::string& key, const std::string& where) {
    size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(key, &used);
    } catch (const std::exception&) {
        // std::stoi throws when there is no number or it overflows. A count of 0 then differs from
        // the key's length; an empty key has length 0 as well, but n is still 0 and fails the
        // range test.
        used = 0;
    }
    if (used != key.size() || n < 1 || n > kMaxFrames)
        throw CatalogueError(where + ": \"" + key + "\" is no frame number from 1 to " + std::to_string(kMaxFrames));
    return n;
}

uint32_t colour(const json& value, const std::string& where) {
    std::string s = text(value, where);
    // The form is checked in full before the conversion, so std::stoul gets exactly six hex digits
    // and can neither throw nor stop early. "#ff8000" becomes 0xFF8000, without an alpha part.
    if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        })) {
        throw CatalogueError(where + ": expected a colour #rrggbb");
    }
    return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

// Reads an optional member through its reader; errors name the member.
template <typename T, typename Reader>
void readIf(const json& object, const char* key, const std::string& where, T& out, Reader read) {
    if (object.contains(key)) out = read(object[key], where + "." + key);
}

// Changes only what the object names, apart from the rectangle rule at the end, and leaves the
// rest of the look standing. That lets parseSymbol() use it both to fill the base look and to lay
// a later frame's changes over a running copy.
void applyLook(ArtLook& look, const json& object, const std::string& where) {
    requireMembers(object,
                   {"shape", "width", "height", "fill", "alpha", "line", "caption", "captionColor",
                    "captionSize", "anchor", "painter", "painterArgs"},
                   where);
    if (object.contains("shape")) {
        look.shape = text(object["shape"], where + ".shape");
        static const char* shapes[] = {"rect", "roundRect", "circle", "ellipse", "none"};
        if (std::none_of(std::begin(shapes), std::end(shapes),
                         [&](const char* s) { return look.shape == s; })) {
            throw CatalogueError(where + ".shape: unknown shape \"" + look.shape + "\"");
        }
    }
    readIf(object, "width", where, look.width, size);
    readIf(object, "height", where, look.height, size);
    readIf(object, "fill", where, look.fill, colour);
    readIf(object, "alpha", where, look.alpha, number);
    readIf(object, "line", where, look.line, colour);
    readIf(object, "caption", where, look.caption, text);
    readIf(object, "captionColor", where, look.captionColor, colour);
    readIf(object, "captionSize", where, look.captionSize, size);
    if (object.contains("anchor")) {
        std::string anchor = text(object["anchor"], where + ".anchor");
        if (anchor != "center" && anchor != "topLeft")
            throw CatalogueError(where + ".anchor: expected center or topLeft");
        look.centred = anchor == "center";
    }
    readIf(object, "painter", where, look.painter, text);
    readIf(object, "painterArgs", where, look.painterArgs, text);
    // A look with a size but no shape named is a rectangle.
    if (!object.contains("shape") && look.shape == "none" && look.width > 0 && look.height > 0)
        look.shape = "rect";
}

// Overwrites only the members present, so a key can be laid over the placement before it. Unknown
// names are not checked here, because the object also holds members of its caller, which has run
// requireMembers() with the full list.
void applyPlacement(ArtPlacement& p, const json& object, const std::string& where) {
    readIf(object, "x", where, p.x, number);
    readIf(object, "y", where, p.y, number);
    readIf(object, "scaleX", where, p.scaleX, number);
    readIf(object, "scaleY", where, p.scaleY, number);
    readIf(object, "rotation", where, p.rotation, number);
    readIf(object, "alpha", where, p.alpha, number);
}

// Splits at the first colon: "stop" has a verb alone, "gotoAndPlay:intro" has the argument
// "intro". Later colons stay in the argument, so "event:a:b" carries "a:b".
ArtAction parseAction(const std::string& s, const std::string& where) {
    auto colon = s.find(':');
    std::string verb = s.substr(0, colon);
    std::string argument = colon == std::string::npos ? "" : s.substr(colon + 1);
    ArtAction action;
    if (verb == "stop")
        action.type = ArtAction::Type::Stop;
    else if (verb == "play")
        action.type = ArtAction::Type::Play;
    else if (verb == "hide")
        action.type = ArtAction::Type::Hide;
    else if (verb == "gotoAndPlay")
        action.type = ArtAction::Type::GotoAndPlay;
    else if (verb == "gotoAndStop")
        action.type = ArtAction::Type::GotoAndStop;
    else if (verb == "event")
        action.type = ArtAction::Type::Event;
    else if (verb == "showChild")
        action.type = ArtAction::Type::ShowChild;
    else if (verb == "hideChild")
        action.type = ArtAction::Type::HideChild;
    else if (verb == "childGotoAndPlay")
        action.type = ArtAction::Type::ChildGotoAndPlay;
    else if (verb == "childGotoAndPlayUnless")
        action.type = ArtAction::Type::ChildGotoAndPlayUnless;
    else
        throw CatalogueError(where + ": unknown action \"" + s + "\"");
    bool needsArgument = action.type != ArtAction::Type::Stop && action.type != ArtAction::Type::Play &&
                         action.type != ArtAction::Type::Hide;
    // True in both bad cases: an argument is needed but empty, or one is given to a verb that
    // takes none, such as "stop:3".
    if (needsArgument == argument.empty()) throw CatalogueError(where + ": malformed action \"" + s + "\"");
    bool namesChild = action.type == ArtAction::Type::ShowChild || action.type == ArtAction::Type::HideChild;
    bool namesChildAndLabel = action.type == ArtAction::Type::ChildGotoAndPlay ||
                              action.type == ArtAction::Type::ChildGotoAndPlayUnless;
    if (namesChild) {
        action.child = argument;
    } else if (namesChildAndLabel) {
        // CHILD:LABEL
        auto split = argument.find(':');
        // Both halves must have text, so ":intro" and "door:" are refused. The split is again at
        // the first colon, which leaves any further ones in the label.
        if (split == std::string::npos || split == 0 || split + 1 == argument.size())
            throw CatalogueError(where + ": malformed action \"" + s + "\"");
        action.child = argument.substr(0, split);
        action.argument = argument.substr(split + 1);
    } else {
        action.argument = argument;
    }
    return action;
}

// Reads one entry of a symbol's child list, either a reference to another symbol by name or a text
// field. The name is not looked up here, so a child may refer to a symbol defined later or made by
// a pattern.
ArtChild parseChild(const json& object, const std::string& where) {
    requireMembers(
        object,
        {"symbol", "text", "name", "frames", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "keys"},
        where);
    ArtChild child;
    readIf(object, "symbol", where, child.symbol, text);
    if (object.contains("text")) {
        const json& t = object["text"];
        std::string tw = where + ".text";
        requireMembers(t, {"width", "height", "size", "color", "align", "multiline", "value"}, tw);
        ArtText field;
        readIf(t, "width", tw, field.width, size);
        readIf(t, "height", tw, field.height, size);
        readIf(t, "size", tw, field.size, size);
        readIf(t, "color", tw, field.color, colour);
        readIf(t, "align", tw, field.align, text);
        readIf(t, "multiline", tw, field.multiline, boolean);
        readIf(t, "value", tw, field.value, text);
        child.text = field;
    }
    // The two sides are equal when both kinds are missing and when both are given. An empty
    // "symbol" text counts as missing.
    if (child.symbol.empty() == !child.text.has_value()) {
        throw CatalogueError(where + ": a child needs exactly one of \"symbol\" and \"text\"");
    }
    readIf(object, "name", where, child.name, text);
    if (object.contains("frames")) {
        const json& span = object["frames"];
        if (!span.is_array() || span.size() != 2)
            throw CatalogueError(where + ".frames: expected [first, last]");
        // Only the order of the two frames can be checked here, because the parent's length is not
        // known; parseSymbol() fits the span to it. Without "frames" the defaults of ArtChild
        // stay.
        child.firstFrame = frameNumber(span[0], where + ".frames");
        child.lastFrame = frameNumber(span[1], where + ".frames");
        if (child.lastFrame < child.firstFrame) throw CatalogueError(where + ".frames: last before first");
    }
    applyPlacement(child.placement, object, where);
    if (object.contains("keys")) {
        if (!object["keys"].is_array()) throw CatalogueError(where + ".keys: expected a list");
        // Each key takes what it leaves out from the entry written before it, the first from the
        // child's own placement. From x 10, y 5, a key with only x 20 gives (20, 5), and a
        // following key with only y 8 gives (20, 8).
        ArtPlacement current = child.placement;
        for (size_t i = 0; i < object["keys"].size(); ++i) {
            const json& k = object["keys"][i];
            std::string kw = where + ".keys[" + std::to_string(i) + "]";
            requireMembers(k, {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "tween"}, kw);
            if (!k.contains("frame")) throw CatalogueError(kw + ": a key needs a frame");
            ArtKey key;
            key.frame = frameNumber(k["frame"], kw + ".frame");
            applyPlacement(current, k, kw);
            key.placement = current;
            readIf(k, "tween", kw, key.tween, boolean);
            child.keys.push_back(key);
        }
        // Sorting comes after the values are filled in, so inheritance follows the order of the
        // list while the stored keys ascend by frame.
        std::sort(child.keys.begin(), child.keys.end(),
                  [](const ArtKey& a, const ArtKey& b) { return a.frame < b.frame; });
    }
    return child;
}

// Builds a symbol from its JSON entry or throws CatalogueError. It serves plain symbols, the trial
// parse of a pattern's entry and the symbols find() makes, so a rule added here applies to all
// three.
std::unique_ptr<ArtSymbol> parseSymbol(const std::string& name, const json& object,
                                       const std::string& where) {
    requireMembers(object, {"kind", "look", "frames", "labels", "actions", "frameLooks", "children", "file"},
                   where);
    auto symbol = std::make_unique<ArtSymbol>();
    symbol->name = name;
    std::string kind = object.contains("kind") ? text(object["kind"], where + ".kind") : "clip";
    if (kind == "clip")
        symbol->kind = ArtSymbol::Kind::Clip;
    else if (kind == "bitmap")
        symbol->kind = ArtSymbol::Kind::Bitmap;
    else if (kind == "sound")
        symbol->kind = ArtSymbol::Kind::Sound;
    else
        throw CatalogueError(where + ".kind: unknown kind \"" + kind + "\"");
    if (object.contains("look")) applyLook(symbol->look, object["look"], where + ".look");
    // Has to be read before the labels, actions, frame looks and children, since each of them is
    // checked against the number of frames.
    readIf(object, "frames", where, symbol->frames, frameNumber);
    if (object.contains("labels")) {
        const json& labels = object["labels"];
        if (!labels.is_object()) throw CatalogueError(where + ".labels: expected an object");
        for (const auto& [label, frame] : labels.items()) {
            int n = frameNumber(frame, where + ".labels." + label);
            if (n > symbol->frames)
                throw CatalogueError(where + ".labels." + label + ": beyond the last frame");
            symbol->labels.emplace_back(n, label);
        }
        // Ordered by frame; the stable sort keeps labels that share a frame in the order in which
        // they were read.
        std::stable_sort(symbol->labels.begin(), symbol->labels.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    if (object.contains("actions")) {
        const json& actions = object["actions"];
        if (!actions.is_object()) throw CatalogueError(where + ".actions: expected an object");
        for (const auto& [key, list] : actions.items()) {
            std::string aw = where + ".actions." + key;
            int frame = frameKey(key, aw);
            if (frame > symbol->frames) throw CatalogueError(aw + ": beyond the last frame");
            if (!list.is_array()) throw CatalogueError(aw + ": expected a list");
            // Appends to the frame's list, so the actions of a frame keep their written order. Two
            // keys that name the same frame, such as "3" and "03", add to one list.
            for (const auto& a : list) symbol->actions[frame].push_back(parseAction(text(a, aw), aw));
        }
    }
    // Frame 1 has an entry even without "frameLooks", so the map is not empty; an entry for frame
    // 1 below replaces it.
    symbol->frameLooks[1] = symbol->look;
    if (object.contains("frameLooks")) {
        const json& looks = object["frameLooks"];
        if (!looks.is_object()) throw CatalogueError(where + ".frameLooks: expected an object");
        // Member names come in text order, where "10" precedes "2". The map puts them in numeric
        // order, which the accumulation below depends on. It holds pointers into the JSON object,
        // which outlives it.
        std::map<int, const json*> byFrame;
        for (const auto& [key, look] : looks.items()) {
            int frame = frameKey(key, where + ".frameLooks." + key);
            if (frame > symbol->frames)
                throw CatalogueError(where + ".frameLooks." + key + ": beyond the last frame");
            byFrame[frame] = &look;
        }
        // Looks accumulate from frame to frame: if frame 5 sets only alpha 0.5 and frame 9 only a
        // width, the look stored for frame 9 has that alpha too.
        ArtLook current = symbol->look;
        for (const auto& [frame, look] : byFrame) {
            applyLook(current, *look, where + ".frameLooks." + std::to_string(frame));
            symbol->frameLooks[frame] = current;
        }
    }
    if (object.contains("children")) {
        const json& children = object["children"];
        if (!children.is_array()) throw CatalogueError(where + ".children: expected a list");
        for (size_t i = 0; i < children.size(); ++i) {
            ArtChild child = parseChild(children[i], where + ".children[" + std::to_string(i) + "]");
            // A last frame of 0 means no end was given. Both that and an end past the timeline
            // become the symbol's last frame: [3, 99] in a symbol of 10 frames lasts from 3 to 10.
            // A start past the timeline is an error instead, as nothing would be left to show.
            if (child.lastFrame == 0 || child.lastFrame > symbol->frames) child.lastFrame = symbol->frames;
            if (child.firstFrame > symbol->frames) {
                throw CatalogueError(where + ".children[" + std::to_string(i) +
                                     "]: starts beyond the last frame");
            }
            symbol->children.push_back(std::move(child));
        }
    }
    readIf(object, "file", where, symbol->file, text);
    // A sound without a file gets one from its name: "click" reads "sound/click.wav". For a symbol
    // made by a pattern that is the name asked for, not the pattern's text.
    if (symbol->kind == ArtSymbol::Kind::Sound && symbol->file.empty())
        symbol->file = "sound/" + name + ".wav";
    return symbol;
}

// Replaces $1..$9 in every text of a pattern's entry with the groups of the matched name.
json substitute(const json& entry, const std::smatch& groups) {
    // Only texts are rewritten. With "btn_red" matched by "btn_(.*)", the text "skin_$1" becomes
    // "skin_red".
    if (entry.is_string()) {
        std::string s = entry.get<std::string>();
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '$' && i + 1 < s.size() && s[i + 1] >= '1' && s[i + 1] <= '9') {
                size_t g = static_cast<size_t>(s[i + 1] - '0');
                // One digit is read, so "$12" is group 1 followed by "2". A number beyond the
                // pattern's groups yields nothing, and a "$" without a digit from 1 to 9 after it
                // stays as written.
                if (g < groups.size()) out += groups[g].str();
                ++i;
            } else {
                out += s[i];
            }
        }
        return out;
    }
    if (entry.is_object()) {
        json copy = json::object();
        // Rebuilds the object value by value; member names are copied unchanged, so groups have no
        // effect in them.
        for (const auto& [key, value] : entry.items()) copy[key] = substitute(value, groups);
        return copy;
    }
    if (entry.is_array()) {
        json copy = json::array();
        for (const auto& value : entry) copy.push_back(substitute(value, groups));
        return copy;
    }
    return entry;
}

}  // namespace

// Defined here, where json is a complete type, because destroying the unique_ptr<json> held by
// each pattern requires that.
ArtCatalogue::ArtCatalogue() = default;
ArtCatalogue::~ArtCatalogue() = default;

// Returns false with the reason in error, or true with error left untouched. Loops between symbols
// are not looked for here; checkNesting() does that, and it can follow children across everything
// added so far.
bool ArtCatalogue::addJson(const std::string& source, const std::string& fileName, std::string& error) {
    json document;
    try {
        document = json::parse(source);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers too large for a double.
        error = fileName + ": not valid JSON: " + e.what();
        return false;
    }
    // Parse everything first so a faulty file adds nothing.
    std::vector<std::unique_ptr<ArtSymbol>> parsed;
    std::vector<Pattern> patterns;
    try {
        requireMembers(document, {"symbols", "patterns"}, fileName);
        if (document.contains("symbols")) {
            const json& symbols = document["symbols"];
            if (!symbols.is_object()) throw CatalogueError(fileName + ": \"symbols\" must be an object");
            for (const auto& [name, entry] : symbols.items()) {
                // symbols_ also holds what find() has made from patterns, so a name that was
                // already looked up that way counts as defined too.
                if (symbols_.count(name))
                    throw CatalogueError(fileName + ": symbol \"" + name + "\" is defined twice");
                parsed.push_back(parseSymbol(name, entry, fileName + ": " + name));
                parsed.back()->sourceFile = fileName;
            }
        }
        if (document.contains("patterns")) {
            const json& list = document["patterns"];
            if (!list.is_array()) throw CatalogueError(fileName + ": \"patterns\" must be a list");
            for (size_t i = 0; i < list.size(); ++i) {
                std::string where = fileName + ": patterns[" + std::to_string(i) + "]";
                const json& entry = list[i];
                if (!entry.is_object() || !entry.contains("match"))
                    throw CatalogueError(where + ": needs \"match\"");
                // A copy without "match", because parseSymbol() would refuse that member as
                // unknown.
                json body = entry;
                body.erase("match");
                Pattern pattern;
                pattern.source = text(entry["match"], where + ".match");
                // Names need groups and classes only; back-references, repetition counts of five
                // digits and more, repeated repetitions and huge patterns trip the standard library's
                // regular expressions (overflow, deep recursion, exponential time).
                const bool backReference =
                    std::regex_search(pattern.source, std::regex(R"((^|[^\\])(\\\\)*\\[1-9])"));
                // Finds five digits in a row at either bound: "{10000}" and "{1,10000}" are
                // refused, "{9999}" passes.
                const bool hugeCount =
                    std::regex_search(pattern.source, std::regex(R"(\{[0-9]*,?[0-9]{5})"));
                // A repetition of a repetition ("A**") makes matching take exponential time.
                const bool stackedRepeat =
                    std::regex_search(pattern.source, std::regex(R"((^|[^\\])[*+}][*+{])"));
                if (pattern.source.size() > kMaxPatternLength || backReference || hugeCount || stackedRepeat) {
                    throw CatalogueError(where + ".match: expected a pattern of at most " +
                                         std::to_string(kMaxPatternLength) +
                                         " characters without back-references, counts above 9999 or"
                                         " repeated repetitions");
                }
                try {
                    pattern.match = std::regex(pattern.source, std::regex::ECMAScript | std::regex::optimize);
                } catch (const std::regex_error&) {
                    throw CatalogueError(where + ".match: not a valid regular expression");
                }
                // Check the entry's shape now, with the groups left as written.
                parseSymbol(pattern.source, body, where);
                // Keeps the JSON and drops the symbol just parsed, since each matching name needs
                // its own substitution. Because of that trial parse the entry must also be valid
                // with its "$1" unreplaced: a group can stand in a caption or a child's name, but
                // not in a colour.
                pattern.entry = std::make_unique<json>(std::move(body));
                pattern.fileName = fileName;
                patterns.push_back(std::move(pattern));
            }
        }
    } catch (const CatalogueError& e) {
        error = e.what();
        return false;
    }
    for (auto& symbol : parsed) {
        std::string name = symbol->name;
        symbols_[name] = std::move(symbol);
    }
    // The order of adding is kept and matters: find() takes the first pattern that matches, so an
    // earlier one hides a later one for the names both cover.
    for (auto& pattern : patterns) patterns_.push_back(std::move(pattern));
    return true;
}

// Walks the children depth first and returns an error text, or an empty one if no problem was
// found. path holds the names from the starting symbol down to the current one; sound collects
// symbols whose children have all been walked without a problem, which saves walking shared ones
// again.
std::string ArtCatalogue::nestingProblem(const ArtSymbol& symbol, std::vector<std::string>& path,
                                         std::unordered_map<std::string, bool>& sound) {
    // Names the symbol the walk started from, with its file, rather than the inner one where the
    // problem showed up.
    auto where = [&] {
        const ArtSymbol* top = path.empty() ? &symbol : find(path.front());
        return (top ? top->sourceFile : symbol.sourceFile) + ": symbol \"" + (path.empty() ? symbol.name : path.front()) + "\"";
    };
    if (path.size() >= kMaxNesting) {
        return where() + " nests symbols deeper than " + std::to_string(kMaxNesting) + " levels";
    }
    path.push_back(symbol.name);
    for (const auto& child : symbol.children) {
        // Text children have no symbol to follow. A symbol marked sound cannot lead back to the
        // path, as everything below it was finished before it was marked.
        if (child.symbol.empty() || sound.count(child.symbol)) continue;
        // A child already on the path closes a loop. If A holds B and B holds A, the path is A, B
        // and the text reads "A > B > A".
        if (std::find(path.begin(), path.end(), child.symbol) != path.end()) {
            std::string chain;
            for (const auto& name : path) chain += name + " > ";
            return where() + " contains itself (" + chain + child.symbol + ")";
        }
        const ArtSymbol* inner = find(child.symbol);
        // A child whose name leads to no symbol cannot form a loop, so it is passed over here and
        // is no error of this check.
        if (!inner) continue;
        std::string problem = nestingProblem(*inner, path, sound);
        if (!problem.empty()) return problem;
    }
    // Reached only without a problem. The error returns leave the path as it is, which does no
    // harm because each caller passes the text straight up and stops walking.
    path.pop_back();
    sound[symbol.name] = true;
    return "";
}

bool ArtCatalogue::checkNesting(std::string& error) {
    // The names are copied first, because find() may add symbols made from patterns during the
    // walk, and inserting into symbols_ while iterating over it could invalidate the iteration.
    std::vector<std::string> names;
    for (const auto& [name, symbol] : symbols_) names.push_back(name);
    // A fixed order, so the symbol named for a loop does not depend on hashing.
    std::sort(names.begin(), names.end());
    std::unordered_map<std::string, bool> sound;
    // While this is set, find() returns a newly made symbol without starting a check of its own;
    // the walk that asked for it goes on into its children.
    checkingNesting_ = true;
    for (const auto& name : names) {
        if (sound.count(name)) continue;
        std::vector<std::string> path;
        error = nestingProblem(*symbols_.at(name), path, sound);
        if (!error.empty()) break;
    }
    checkingNesting_ = false;
    return error.empty();
}

// Destroys the symbols, so pointers that find() returned earlier must not be used after this call.
void ArtCatalogue::clear() {
    symbols_.clear();
    patterns_.clear();
}

// Returns a pointer that the catalogue owns, or null if no symbol or pattern fits. A symbol made
// from a pattern is stored under its name, so later lookups get the same object; a name that
// yields null is not remembered and goes through the patterns again.
const ArtSymbol* ArtCatalogue::find(const std::string& name) {
    auto found = symbols_.find(name);
    if (found != symbols_.end()) return found->second.get();
    for (const auto& pattern : patterns_) {
        std::smatch groups;
        // The pattern must cover the whole name: "btn_[0-9]" matches "btn_1" but not "btn_12".
        if (!std::regex_match(name, groups, pattern.match)) continue;
        try {
            auto symbol =
                parseSymbol(name, substitute(*pattern.entry, groups), pattern.fileName + ": " + name);
            symbol->sourceFile = pattern.fileName;
            const ArtSymbol* made = symbol.get();
            // Stored before the check, which may look this name up again for its error text and
            // would otherwise make a second symbol.
            symbols_[name] = std::move(symbol);
            // Inside a check of the nesting the check already under way covers this symbol too.
            if (checkingNesting_) return made;
            std::vector<std::string> path;
            std::unordered_map<std::string, bool> sound;
            checkingNesting_ = true;
            std::string problem = nestingProblem(*made, path, sound);
            checkingNesting_ = false;
            if (!problem.empty()) {
                Log::write("[ArtLibrary] " + problem + ": no such symbol");
                // Removed again, so that the next lookup of this name does not find the rejected
                // symbol in symbols_. The pointer in made is invalid from here on.
                symbols_.erase(name);
                return nullptr;
            }
            return made;
        } catch (const CatalogueError&) {
            // A substituted group can make a value invalid (a frame number, say): no such symbol.
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace tovinka::platform
