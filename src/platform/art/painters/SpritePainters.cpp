/*
 * Connects picture names in the art library to the routines that draw them. Each registration
 * stores a closure that splits the rule's argument string at commas, turns the pieces into
 * numbers, words or flags, and hands them with the canvas size to a painter class. Missing
 * arguments become empty strings or 0 instead of errors, so the painters see defaults for them.
 * The two sheep entries share one look source, which is asked at each draw and not at
 * registration.
 */
#include "platform/art/painters/SpritePainters.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/art/painters/EffectPainter.h"
#include "platform/art/painters/FieldItemPainter.h"
#include "platform/art/painters/GlyphPainter.h"
#include "platform/art/painters/ProductPainter.h"
#include "platform/art/painters/SheepPainter.h"
#include "platform/art/painters/WoolPainter.h"

namespace tovinka::platform::painters {

namespace {

using platform::ArtSymbol;

// Keeps empty pieces: "3,RIGHT_STAY" gives two parts, "a,,b" gives three with an empty one in the
// middle, and an empty text gives one empty part, so the result is never empty.
std::vector<std::string> split(const std::string& args) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = args.find(',', start);
        // When no comma is left, npos - start is still a huge length, which substr cuts off at the
        // end of the text, so the last piece needs no case of its own.
        parts.push_back(args.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// The argument at `index`, empty when the rule gave fewer.
std::string arg(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? parts[index] : std::string();
}

// A missing or non-numeric argument gives 0, so a painter cannot tell it from a written 0.
int number(const std::vector<std::string>& parts, size_t index) {
    return std::atoi(arg(parts, index).c_str());
}

std::string lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for the negative values that a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Adapts a routine that takes the canvas size and the split arguments to the library's painter shape.
platform::ArtLibrary::Painter painter(
    std::function<void(cairo_t*, double, double, const std::vector<std::string>&)> f) {
    // The closure owns f, so the returned painter stays usable after this call. Canvas size and
    // arguments are read afresh at each draw.
    return [f = std::move(f)](cairo_t* cr, const ArtSymbol& symbol, const std::string& args) {
        // Pictures are small: coarser curve flattening and 4 x 4 edge sampling look the same at this size
        // and make drawing several times cheaper.
        cairo_set_tolerance(cr, 0.3);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
        f(cr, symbol.look.width, symbol.look.height, split(args));
    };
}

}  // namespace

void SpritePainters::registerSpritePainters(SheepLookSource sheepLooks, platform::ArtLibrary& library) {
    // Both sheep painters below hold a copy of this closure, so the source lives as long as they
    // do. An empty source tests false and leads to the default look.
    auto lookOf = [sheepLooks = std::move(sheepLooks)](uint32_t imgNo) {
        if (sheepLooks) return sheepLooks(imgNo);
        SheepLook look;
        look.bonus = imgNo == 0;
        return look;
    };
    library.registerPainter("sheep", painter([lookOf](cairo_t* cr, double w, double h, const auto& a) {
                                // A missing number arrives as 0, which the default look shows as
                                // the bonus sheep; a negative one wraps, so -1 becomes 4294967295.
                                const SheepLook look = lookOf(static_cast<uint32_t>(number(a, 0)));
                                SheepPainter::paint(cr, w, h, look, arg(a, 1));
                            }));
    library.registerPainter("sheepWool", painter([lookOf](cairo_t* cr, double w, double h, const auto& a) {
                                const SheepLook look = lookOf(static_cast<uint32_t>(number(a, 0)));
                                SheepPainter::paintWool(cr, w, h, look);
                            }));
    library.registerPainter("yarnBall", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                // Just the colour word is lowered. The phase goes through as
                                // written, and paintBall matches its prefixes by case.
                                WoolPainter::paintBall(cr, w, h, lower(arg(a, 0)), arg(a, 1));
                            }));
    library.registerPainter("woolPuff", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                WoolPainter::paintPuff(cr, w, h, arg(a, 0));
                            }));
    library.registerPainter("woolBit", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                // A missing size arrives as 0, which paintBit clamps to 1, the
                                // largest bit.
                                WoolPainter::paintBit(cr, w, h, number(a, 0));
                            }));
    library.registerPainter("glyph", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                GlyphPainter::paint(cr, w, h, arg(a, 0));
                            }));
    library.registerPainter("product", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                ProductPainter::paint(cr, w, h, arg(a, 0), arg(a, 1));
                            }));
    library.registerPainter("bleat", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                EffectPainter::paintBleat(cr, w, h, number(a, 0), number(a, 1));
                            }));
    library.registerPainter("dust", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                EffectPainter::paintDust(cr, w, h, number(a, 0));
                            }));
    library.registerPainter("growStar", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                // Just an exact "B" sets the flag; "b" or a missing argument
                                // leaves it false.
                                EffectPainter::paintStar(cr, w, h, arg(a, 0) == "B", number(a, 1));
                            }));
    library.registerPainter("growLine", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                EffectPainter::paintLine(cr, w, h, arg(a, 0) == "Y", number(a, 1));
                            }));
    library.registerPainter("grass", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                FieldItemPainter::paintGrass(cr, w, h, number(a, 0));
                            }));
    library.registerPainter("coin", painter([](cairo_t* cr, double w, double h, const auto&) {
                                FieldItemPainter::paintCoin(cr, w, h);
                            }));
    library.registerPainter("rainbowStone", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                // The comparison is on text, so "2" sets the flag but "02" does
                                // not.
                                FieldItemPainter::paintRainbowStone(cr, w, h, arg(a, 0) == "2");
                            }));
    library.registerPainter("train", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                FieldItemPainter::paintTrain(cr, w, h, arg(a, 0));
                            }));
    library.registerPainter("boat", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                FieldItemPainter::paintBoat(cr, w, h, arg(a, 0));
                            }));
    library.registerPainter("woolTrain", painter([](cairo_t* cr, double w, double h, const auto& a) {
                                FieldItemPainter::paintWoolTrain(cr, w, h, number(a, 0));
                            }));
}

}  // namespace tovinka::platform::painters
