#include "platform/art/ArtLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ClipSource.h"
#include "platform/display/ClipTimeline.h"
#include "platform/display/Matrix.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace tovinka::platform {
namespace {

// Internal symbol names of the children a timeline gets for the symbol's own look and text fields.
constexpr const char* kLookPrefix = "@look:";
// The number after the prefix is the text's index in the symbol's children; after the look prefix
// it is the look's first frame. createChild reads both back.
constexpr const char* kTextPrefix = "@text:";
// Room a caption leaves at its look's sides, and the smallest size it is shrunk to.
constexpr double kCaptionMargin = 8;
constexpr double kMinCaptionSize = 8;

// Digits only, so "12" is a frame while "", "-3" and "2a" are labels. The cast is needed because
// isdigit is undefined for negative char values.
bool isFrameNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

FrameAction toFrameAction(const ArtAction& action) {
    FrameAction out;
    switch (action.type) {
        case ArtAction::Type::Stop:
            out.kind = FrameAction::Kind::Stop;
            break;
        case ArtAction::Type::Play:
            out.kind = FrameAction::Kind::Play;
            break;
        case ArtAction::Type::Hide:
            out.kind = FrameAction::Kind::Hide;
            break;
        case ArtAction::Type::GotoAndPlay:
            out.kind = FrameAction::Kind::GotoAndPlay;
            break;
        case ArtAction::Type::GotoAndStop:
            out.kind = FrameAction::Kind::GotoAndStop;
            break;
        case ArtAction::Type::Event:
            out.kind = FrameAction::Kind::Event;
            break;
        case ArtAction::Type::ShowChild:
            out.kind = FrameAction::Kind::ShowChild;
            break;
        case ArtAction::Type::HideChild:
            out.kind = FrameAction::Kind::HideChild;
            break;
        case ArtAction::Type::ChildGotoAndPlay:
            out.kind = FrameAction::Kind::ChildGotoAndPlay;
            break;
        case ArtAction::Type::ChildGotoAndPlayUnless:
            out.kind = FrameAction::Kind::ChildGotoAndPlayUnless;
            break;
    }
    out.child = action.child;
    bool isGoto = out.kind == FrameAction::Kind::GotoAndPlay || out.kind == FrameAction::Kind::GotoAndStop;
    // Only a goto of the clip itself turns digits into a frame: GotoAndPlay "12" sets frame 12 and
    // leaves the label empty. A goto on a child keeps "12" as label text, and an event keeps its
    // name there.
    if (isGoto && isFrameNumber(action.argument)) {
        out.frame = std::stoi(action.argument);
    } else {
        out.label = action.argument;
    }
    return out;
}

ChildKeyframe keyframe(int frame, const ArtPlacement& p, bool tween) {
    return ChildKeyframe{frame, p.x, p.y, p.scaleX, p.scaleY, p.rotation, p.alpha, tween};
}

void drawShape(Graphics& g, const ArtLook& look) {
    // A look without a shape or an area draws nothing, yet createLook may still put a caption on
    // it.
    if (look.shape == "none" || look.width <= 0 || look.height <= 0) return;
    // The box's top-left corner: a centred 100 by 40 look starts at (-50, -20), any other at (0,
    // 0).
    double x = look.centred ? -look.width / 2 : 0;
    double y = look.centred ? -look.height / 2 : 0;
    if (look.line) g.lineStyle(2, *look.line, look.alpha);
    g.beginFill(look.fill, look.alpha);
    if (look.shape == "rect") {
        g.drawRect(x, y, look.width, look.height);
    } else if (look.shape == "roundRect") {
        // Corners follow the shorter side: 100 by 40 gives 40 * 0.35 = 14.
        double corner = std::min(look.width, look.height) * 0.35;
        g.drawRoundRect(x, y, look.width, look.height, corner, corner);
    } else if (look.shape == "circle") {
        // The largest circle that fits, in the middle of the box: 100 by 40 gives radius 20.
        g.drawCircle(x + look.width / 2, y + look.height / 2, std::min(look.width, look.height) / 2);
    } else {
        g.drawEllipse(x, y, look.width, look.height);
    }
    g.endFill();
}

std::shared_ptr<TextField> makeText(const ArtText& spec) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.size = spec.size;
    format.color = spec.color;
    // Any alignment other than "center" and "right" falls back to left.
    format.align = spec.align == "center"  ? TextAlign::Center
                   : spec.align == "right" ? TextAlign::Right
                                           : TextAlign::Left;
    // The format is set ahead of the text; createLook likewise sets its text again after each
    // change of format.
    field->setDefaultTextFormat(format);
    field->setMultiline(spec.multiline);
    field->setWordWrap(spec.multiline);
    field->setWidth(spec.width);
    field->setHeight(spec.height);
    field->setText(spec.value);
    return field;
}

}  // namespace

ArtLibrary& ArtLibrary::instance() {
    // Statics in a function are initialised once and in order, so the library exists before the
    // clip source that calls it is installed. The lambda captures nothing because the library is
    // static.
    static ArtLibrary library;
    // Code clear of drawing (the model) makes its clips through the display tree's clip source.
    static const bool installed =
        (ClipSource::install([](const std::string& name) { return library.createClip(name); }), true);
    (void)installed;
    return library;
}

// Unlike load, this drops painters and class bindings too, so code has to register them again
// before its symbols look and behave as before.
void ArtLibrary::reset() {
    catalogue_.clear();
    timelines_.clear();
    bitmaps_.clear();
    captionLayouts_.clear();
    painters_.clear();
    classes_.clear();
    error_.clear();
    folder_.clear();
}

bool ArtLibrary::load(const std::string& artFolder) {
    // A second load replaces the catalogue; painters and class bindings are code and stay registered.
    error_.clear();
    catalogue_.clear();
    timelines_.clear();
    bitmaps_.clear();
    std::error_code ec;
    if (!std::filesystem::is_directory(artFolder, ec)) {
        error_ = artFolder + ": the art folder is missing";
        return false;
    }
    std::vector<std::filesystem::path> files;
    // When the folder cannot be opened the iterator equals the end one, so the loop is skipped and
    // the test of ec below reports it. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(artFolder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec) {
        error_ = artFolder + ": cannot list the art folder: " + ec.message();
        return false;
    }
    // A fixed order, so which file reports a duplicate does not depend on the file system.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Tests the file, not the buffer: a file that failed to open stops here, while an empty
        // one goes on to addJson as an empty text.
        if (!in) {
            error_ = file.string() + ": cannot be read";
            return false;
        }
        if (!catalogue_.addJson(text.str(), file.string(), error_)) return false;
    }
    // Children may name symbols of any file, so loops show only once every file is in.
    if (!catalogue_.checkNesting(error_)) return false;
    // Set last, so the folder changes only once every file has been parsed and the nesting has
    // passed.
    folder_ = artFolder;
    return true;
}

// An empty factory removes the binding.
void ArtLibrary::bindClass(const std::string& symbol, ClassFactory make) {
    if (make) {
        classes_[symbol] = std::move(make);
    } else {
        classes_.erase(symbol);
    }
}

// The painter is looked up and copied when a bitmap is made, so registering another under the same
// name affects later bitmaps only.
void ArtLibrary::registerPainter(const std::string& painter, Painter paint) {
    painters_[painter] = std::move(paint);
}

// Asks the catalogue alone: a name that only has a bound class gives false. A name that matches a
// pattern is made into a symbol by the question.
bool ArtLibrary::hasSymbol(const std::string& name) {
    return catalogue_.find(name) != nullptr;
}

std::shared_ptr<const ClipTimeline> ArtLibrary::timelineOf(const ArtSymbol& symbol) {
    auto cached = timelines_.find(symbol.name);
    if (cached != timelines_.end()) return cached->second;

    auto timeline = std::make_shared<ClipTimeline>();
    timeline->symbol = symbol.name;
    timeline->totalFrames = symbol.frames;
    for (const auto& [frame, label] : symbol.labels) timeline->labels.push_back(FrameLabel{frame, label});
    // Frames count from 1 and this vector from 0, so actions of frame 3 go to index 2. Every
    // action frame must lie within 1 and the symbol's frame count.
    timeline->actions.resize(static_cast<size_t>(symbol.frames));
    for (const auto& [frame, actions] : symbol.actions) {
        for (const auto& action : actions)
            timeline->actions[static_cast<size_t>(frame - 1)].push_back(toFrameAction(action));
    }
    // The symbol's own look is the back-most child, one per span of frames it holds.
    for (auto it = symbol.frameLooks.begin(); it != symbol.frameLooks.end(); ++it) {
        // Each look ends just before the next begins: looks at 1 and 5 in a clip of 10 frames
        // cover 1 to 4 and 5 to 10.
        auto next = std::next(it);
        TimelineChild look;
        look.symbol = std::string(kLookPrefix) + std::to_string(it->first);
        look.firstFrame = it->first;
        look.lastFrame = next == symbol.frameLooks.end() ? symbol.frames : next->first - 1;
        // A painted look is a bitmap whose origin is its top-left corner: a centred one stands about the
        // clip's origin as a drawn shape does.
        ArtPlacement at;
        if (!it->second.painter.empty() && it->second.centred) {
            at.x = -it->second.width / 2;
            at.y = -it->second.height / 2;
        }
        look.keyframes.push_back(keyframe(look.firstFrame, at, false));
        look.reusable = true;
        timeline->children.push_back(std::move(look));
    }
    // Added after the looks and in catalogue order, which keeps the looks at the back.
    for (size_t i = 0; i < symbol.children.size(); ++i) {
        const ArtChild& child = symbol.children[i];
        TimelineChild out;
        out.symbol = child.text ? std::string(kTextPrefix) + std::to_string(i) : child.symbol;
        out.instanceName = child.name;
        out.firstFrame = child.firstFrame;
        out.lastFrame = child.lastFrame;
        // The child's own placement is the first keyframe, so back() below has one to refer to
        // even at the first key.
        out.keyframes.push_back(keyframe(child.firstFrame, child.placement, false));
        // Settled when the timeline is built: a class bound later does not change it while the
        // timeline stays cached.
        out.reusable = !child.text && holdsOnlyTimeline(child.symbol);
        for (size_t k = 0; k < child.keys.size(); ++k) {
            // A tweened key is reached by moving from the key before it.
            bool tweenInto = child.keys[k].tween;
            // The catalogue marks the key a move arrives at, the timeline the key it leaves from.
            // With a child from frame 1 and keys at 5 (plain) and 10 (tween), the keyframes at 1,
            // 5 and 10 get false, true and false.
            if (tweenInto) out.keyframes.back().tween = true;
            // A key on the frame of the last keyframe replaces it, so a key at the child's first
            // frame overrides its own placement instead of leaving two keyframes on one frame.
            if (child.keys[k].frame == out.keyframes.back().frame) {
                out.keyframes.back() = keyframe(child.keys[k].frame, child.keys[k].placement, false);
            } else {
                out.keyframes.push_back(keyframe(child.keys[k].frame, child.keys[k].placement, false));
            }
        }
        timeline->children.push_back(std::move(out));
    }
    // The factory keeps the name, not the symbol, because load and reset destroy the catalogue's
    // symbols.
    std::string owner = symbol.name;
    timeline->childFactory = [this, owner](const std::string& child) { return createChild(owner, child); };
    timelines_[symbol.name] = timeline;
    return timeline;
}

// One text field, bound class, sound or unknown symbol at any depth makes the answer false for
// everything above it; a clip without children gives true. The recursion ends because load refuses
// symbols that contain themselves.
bool ArtLibrary::holdsOnlyTimeline(const std::string& name) {
    // Game classes and text fields keep state of their own that a clip's restart would not renew.
    const ArtSymbol* symbol = catalogue_.find(name);
    if (!symbol || isBound(name)) return false;
    if (symbol->kind != ArtSymbol::Kind::Clip) return symbol->kind == ArtSymbol::Kind::Bitmap;
    return std::all_of(symbol->children.begin(), symbol->children.end(), [this](const ArtChild& child) {
        return !child.text && holdsOnlyTimeline(child.symbol);
    });
}

std::shared_ptr<DisplayObject> ArtLibrary::createChild(const std::string& owner, const std::string& child) {
    const ArtSymbol* symbol = catalogue_.find(owner);
    if (!symbol) return nullptr;
    // rfind from position 0 can match only at the start, so this tests for the prefix. Internal
    // names are sorted out first; anything else is a symbol name.
    if (child.rfind(kLookPrefix, 0) == 0) {
        // "@look:5" gives 5, the very key timelineOf wrote into the name.
        int frame = std::stoi(child.substr(std::char_traits<char>::length(kLookPrefix)));
        const ArtLook& look = symbol->frameLooks.at(frame);
        if (!look.painter.empty()) {
            auto bitmap = std::make_shared<Bitmap>(paintLook(*symbol, look), true);
            bitmap->setMouseEnabled(false);
            return bitmap;
        }
        return createLook(look);
    }
    if (child.rfind(kTextPrefix, 0) == 0) {
        size_t index =
            static_cast<size_t>(std::stoi(child.substr(std::char_traits<char>::length(kTextPrefix))));
        // Only children with a text get this prefix, so the optional holds a value.
        return makeText(*symbol->children.at(index).text);
    }
    return createDisplayObject(child);
}

std::shared_ptr<DisplayObject> ArtLibrary::createLook(const ArtLook& look) {
    auto sprite = std::make_shared<Sprite>();
    drawShape(sprite->graphics(), look);
    if (!look.caption.empty()) {
        auto caption = std::make_shared<TextField>();
        TextFormat format;
        format.size = look.captionSize;
        format.color = look.captionColor;
        format.bold = true;
        format.align = TextAlign::Center;
        caption->setDefaultTextFormat(format);
        // A narrow look still gives its caption 40 units: on a look 20 wide that is not centred,
        // the caption starts at (20 - 40) / 2 = -10 and sticks out evenly.
        double width = std::max(look.width, 40.0);
        caption->setWidth(width);
        caption->setText(look.caption);
        // Looks are made again on every timeline jump to them; their text is fitted and laid out once,
        // when first measured here, and the field lays out its own only when drawn.
        const std::string key =
            look.caption + '\n' + std::to_string(look.captionSize) + '\n' + std::to_string(width);
        // The key holds everything the fit depends on, so entries stay right when load replaces
        // the catalogue.
        auto measured = captionLayouts_.find(key);
        if (measured == captionLayouts_.end()) {
            // A caption keeps inside its look: a long one is set smaller rather than cut off at both ends.
            while (caption->textWidth() > width - kCaptionMargin && format.size > kMinCaptionSize) {
                // For a look 100 wide the text must fit in 92; the size drops by one until it does
                // or is no longer above 8.
                format.size -= 1;
                caption->setDefaultTextFormat(format);
                caption->setText(look.caption);
            }
            measured = captionLayouts_.emplace(key, CaptionLayout{format.size, caption->textHeight()}).first;
        } else if (measured->second.size != format.size) {
            format.size = measured->second.size;
            caption->setDefaultTextFormat(format);
            caption->setText(look.caption);
        }
        caption->setHeight(measured->second.height + 4);
        caption->setX(look.centred ? -width / 2 : (look.width - width) / 2);
        // The look's middle line, from which the caption is moved up by half its height.
        double top = look.centred ? 0 : look.height / 2;
        caption->setY(top - caption->height() / 2);
        caption->setMouseEnabled(false);
        sprite->addChild(caption);
    }
    // The look is part of its clip: pointer input goes to the clip, not to the drawing, so a press
    // that changes the clip's frame (and so its look) still pairs with its release.
    sprite->setMouseEnabled(false);
    sprite->setMouseChildren(false);
    return sprite;
}

std::shared_ptr<BitmapData> ArtLibrary::paintLook(const ArtSymbol& symbol, const ArtLook& look) {
    // Fractions are cut off and the result is at least one pixel: 30.7 gives 30, and 0 gives 1.
    int width = std::max(1, static_cast<int>(look.width));
    int height = std::max(1, static_cast<int>(look.height));
    auto painter = painters_.find(look.painter);
    if (painter == painters_.end()) {
        Log::write("[ArtLibrary] no painter \"" + look.painter + "\" for " + symbol.name);
        // A blank bitmap of the look's size, so callers need not handle null.
        return std::make_shared<BitmapData>(width, height, true, 0);
    }
    // Painted when first drawn or read. The painter sees the symbol's name and own look, which is all
    // a painter reads, so the picture does not hold the symbol's timeline.
    ArtSymbol named;
    named.name = symbol.name;
    named.kind = symbol.kind;
    // This is the symbol's own look even when a later frame's look is painted; the size and
    // arguments come from the look passed in.
    named.look = symbol.look;
    return BitmapData::painted(width, height, [paint = painter->second, named = std::move(named),
                                               args = look.painterArgs](BitmapData& data) {
        cairo_t* context = cairo_create(data.surface());
        paint(context, named, args);
        // The context is released before the bitmap is marked as changed, so drawing is over by
        // then.
        cairo_destroy(context);
        data.markChanged();
    });
}

// Gives an existing clip its timeline without consulting class bindings, so no further object is
// made for a bound name. On failure the clip is left untouched.
bool ArtLibrary::buildInto(MovieClip& clip, const std::string& name) {
    const ArtSymbol* symbol = catalogue_.find(name);
    if (!symbol || symbol->kind != ArtSymbol::Kind::Clip) {
        Log::write("[ArtLibrary] no clip symbol \"" + name + "\"");
        return false;
    }
    clip.setTimeline(timelineOf(*symbol));
    return true;
}

// The result is not null: whatever cannot be made is replaced by a plain clip. A bound name needs
// no symbol in the catalogue.
std::shared_ptr<MovieClip> ArtLibrary::createClip(const std::string& name) {
    auto bound = classes_.find(name);
    if (bound != classes_.end()) {
        // Copied: the class's construction may bind further classes.
        const ClassFactory make = bound->second;
        if (auto made = make()) return made;
        Log::write("[ArtLibrary] the class bound to \"" + name + "\" made nothing: a plain clip stands in");
    }
    auto clip = std::make_shared<MovieClip>();
    const ArtSymbol* symbol = catalogue_.find(name);
    if (!symbol) {
        Log::warning("[ArtLibrary] unknown symbol \"" + name + "\": an empty clip stands in");
        return clip;
    }
    if (symbol->kind == ArtSymbol::Kind::Clip) {
        clip->setTimeline(timelineOf(*symbol));
    } else if (symbol->kind == ArtSymbol::Kind::Bitmap) {
        // A bitmap asked for as a clip: the clip shows the bitmap.
        clip->addChild(std::make_shared<Bitmap>(getBitmapData(name), true));
    } else {
        Log::write("[ArtLibrary] \"" + name + "\" is a sound, not a clip: an empty clip stands in");
    }
    return clip;
}

// Callers share one bitmap per symbol, so a change to its pixels shows wherever it is used. Null
// for names that are not bitmaps.
std::shared_ptr<BitmapData> ArtLibrary::getBitmapData(const std::string& name) {
    auto cached = bitmaps_.find(name);
    if (cached != bitmaps_.end()) return cached->second;
    const ArtSymbol* symbol = catalogue_.find(name);
    if (!symbol || symbol->kind != ArtSymbol::Kind::Bitmap) {
        Log::write("[ArtLibrary] no bitmap symbol \"" + name + "\"");
        return nullptr;
    }
    std::shared_ptr<BitmapData> data;
    if (!symbol->look.painter.empty()) {
        data = paintLook(*symbol, symbol->look);
    } else {
        ArtLook look = symbol->look;
        // Works on a copy with the origin at the top-left corner; a centred 60 by 40 shape would
        // start at (-30, -20) and lose most of itself outside the bitmap.
        look.centred = false;
        int width = std::max(1, static_cast<int>(look.width));
        int height = std::max(1, static_cast<int>(look.height));
        data = BitmapData::painted(width, height,
                                   [this, look](BitmapData& target) { target.draw(*createLook(look)); });
    }
    bitmaps_[name] = data;
    return data;
}

// Bitmaps are recognised before class bindings are looked at, so a class bound to a bitmap symbol
// is used only through createClip. Unknown names go there too and give an empty clip.
std::shared_ptr<DisplayObject> ArtLibrary::createDisplayObject(const std::string& name) {
    const ArtSymbol* symbol = catalogue_.find(name);
    if (symbol && symbol->kind == ArtSymbol::Kind::Bitmap)
        return std::make_shared<Bitmap>(getBitmapData(name), true);
    return createClip(name);
}

// Sound paths start beside the art folder, not in it: with "game/art" loaded, "snd/a.ogg" becomes
// "game/snd/a.ogg". An empty result means the name is not a sound.
std::string ArtLibrary::soundFile(const std::string& name) {
    const ArtSymbol* symbol = catalogue_.find(name);
    if (!symbol || symbol->kind != ArtSymbol::Kind::Sound) return "";
    return folder_.empty() ? symbol->file
                           : (std::filesystem::path(folder_).parent_path() / symbol->file).string();
}

}  // namespace tovinka::platform
