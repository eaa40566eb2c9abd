/*
 * Builds the recipes of the workshop clips from a compact table. Each row gives a Back's parts and
 * frame numbers; backRecipe turns it into child paths, idle ops and a sorted sequence, and
 * frontRecipe makes the matching Front. The result sits in one static vector that FactoryClip
 * points into, so it must stay unchanged once built.
 */
#include "scenes/MainGame/Field/FactoryClipTable.h"

#include <algorithm>
#include <string>

namespace tovinka::scenes::MainGame::Field {
namespace {

using Op = FactoryClipOp;
using Verb = FactoryClipOp::Verb;
using Role = FactoryClipRecipe::Role;

// One Back as the sequences differ: its parts, the machine's own steps and the product's three frames.
struct BackRow {
    const char* product;  // "Socks"
    bool secondStep;
    // Label the product's mc plays from when it comes out, and the one it rests at, hidden, while
    // idle.
    const char* showLabel;
    bool hasFront;
    bool hasSides;  // left and right
    bool hasCenter;
    bool hasWoolString;
    // Ops on the machine parts alone; backRecipe adds the product's steps. The first-step Tie and
    // both Bag and Coat rows have a start but no stop, so their front is put back by the idle ops
    // at reset.
    std::vector<FactoryClipStep> machine;
    // Frames counted from the start of the sequence: the product is shown at comesOut, sent off at
    // leaves, and the idle ops run at reset. They rise in this order in every row.
    uint32_t comesOut;
    uint32_t leaves;
    uint32_t reset;
};

Op playFrom(const char* child, const char* label) { return {child, Verb::PlayFrom, label}; }
Op stopAt(const char* child, const char* label) { return {child, Verb::StopAt, label}; }

FactoryClipStep machineStarts(uint32_t frame) { return {frame, {playFrom("front", "make")}}; }
FactoryClipStep machineStops(uint32_t frame) { return {frame, {stopAt("front", "stay")}}; }

std::vector<BackRow> backRows() {
    return {
        {"Socks", false, "show", true, true, true, false,
         {{0,
           {playFrom("left", "make"), playFrom("right", "make"), playFrom("center", "make"),
            playFrom("front", "make")}},
          {44,
           {playFrom("left", "stay"), playFrom("right", "stay"), playFrom("center", "stay"),
            stopAt("front", "stay")}}},
         29, 44, 72},
        {"Gloves", false, "show", true, true, false, false,
         {{10, {playFrom("front", "make"), playFrom("right", "make")}},
          {17, {playFrom("left", "make")}},
          {24, {playFrom("right", "make")}},
          {31, {playFrom("left", "make")}},
          {38, {stopAt("front", "stay"), playFrom("left", "stay"), playFrom("right", "stay")}}},
         38, 51, 76},
        {"Muffler", false, "show", true, false, false, false, {machineStarts(25), machineStops(43)}, 43, 58, 72},
        {"Sweater", false, "show", true, false, false, false, {machineStarts(25), machineStops(45)}, 45, 58, 72},
        {"Hat", false, "stay", true, false, false, true,
         {{25, {playFrom("front", "make"), {"woolString", Verb::Play, ""}}},
          {45, {{"woolString", Verb::Stop, ""}, stopAt("front", "stay")}}},
         41, 54, 72},
        {"Hat", true, "stay", false, false, false, false, {}, 45, 58, 72},
        {"Cardigan", false, "stay", true, false, false, false, {machineStarts(26), machineStops(46)}, 46, 59, 72},
        {"Cardigan", true, "stay", true, false, false, false, {machineStarts(12), machineStops(46)}, 46, 59, 72},
        {"Tie", false, "stay", true, false, false, false, {machineStarts(29)}, 53, 65, 72},
        {"Tie", true, "stay", true, false, false, false, {machineStarts(10), machineStops(44)}, 44, 56, 66},
        {"Bag", false, "stay", true, false, false, false, {machineStarts(25)}, 57, 70, 80},
        {"Bag", true, "stay", true, false, false, false, {machineStarts(13)}, 54, 67, 77},
        {"Coat", false, "stay", true, false, false, false, {machineStarts(25)}, 57, 69, 78},
        {"Coat", true, "stay", true, false, false, false, {machineStarts(13)}, 39, 51, 60},
    };
}

// Adds the ops to the step of that frame, after what the frame already holds (machine steps first).
void addAt(std::vector<FactoryClipStep>& steps, uint32_t frame, const std::vector<Op>& ops) {
    // A frame keeps a single step, so ops that share one are merged: Socks has its machine stop
    // and its product leave at 44, in that order.
    auto it = std::find_if(steps.begin(), steps.end(), [frame](const FactoryClipStep& s) { return s.frame == frame; });
    if (it == steps.end()) {
        steps.push_back({frame, {}});
        // push_back may move the storage, so the iterator is taken anew.
        it = steps.end() - 1;
    }
    it->ops.insert(it->ops.end(), ops.begin(), ops.end());
}

FactoryClipRecipe backRecipe(const BackRow& row) {
    FactoryClipRecipe r;
    r.name = std::string(row.product) + "Factory" + (row.secondStep ? "2" : "") + "Back";
    r.role = row.secondStep ? Role::SecondBack : Role::FirstBack;
    // One side is made a std::string so that the text is compared and not the addresses of two
    // literals.
    const std::string carrier = row.product == std::string("Socks") ? "socks" : "products";
    const std::string mc = carrier + "/mc";
    if (!row.secondStep) r.children = {"wool", "popWool"};
    r.children.push_back(carrier);
    r.children.push_back(mc);
    if (row.hasFront) r.children.push_back("front");
    if (row.hasSides) r.children.insert(r.children.end(), {"left", "right"});
    if (row.hasCenter) r.children.push_back("center");
    if (row.hasWoolString) r.children.push_back("woolString");

    // These ops also form the last step of the sequence, so each part that the machine steps start
    // needs its rest state here.
    if (!row.secondStep) r.idle = {playFrom("wool", "stay"), stopAt("popWool", "init")};
    r.idle.push_back({carrier, Verb::StopAt, "init"});
    r.idle.push_back({mc, Verb::Hide, ""});
    r.idle.push_back({mc, Verb::StopAt, row.showLabel});
    if (row.hasFront) r.idle.push_back(stopAt("front", "stay"));
    if (row.hasSides) r.idle.insert(r.idle.end(), {playFrom("left", "stay"), playFrom("right", "stay")});
    if (row.hasCenter) r.idle.push_back(playFrom("center", "stay"));
    if (row.hasWoolString) r.idle.push_back({"woolString", Verb::Stop, ""});

    r.sequence = row.machine;
    addAt(r.sequence, row.comesOut,
          {{carrier, Verb::StopAt, "init"}, {mc, Verb::Show, ""}, {mc, Verb::PlayFrom, row.showLabel}});
    addAt(r.sequence, row.leaves, {{carrier, Verb::PlayFrom, "move"}, {mc, Verb::PlayFrom, "walk"}});
    addAt(r.sequence, row.reset, r.idle);
    // The product's frames were appended after the machine's and can fall between them: the
    // first-step Hat holds 25, 45, 41, 54, 72 until this sort. FactoryClip subtracts neighbouring
    // frames and needs them ascending.
    std::stable_sort(r.sequence.begin(), r.sequence.end(),
                     [](const FactoryClipStep& a, const FactoryClipStep& b) { return a.frame < b.frame; });
    return r;
}

FactoryClipRecipe frontRecipe(const std::string& product, bool secondStep) {
    FactoryClipRecipe r;
    r.name = product + "Factory" + (secondStep ? "2" : "") + "Front";
    r.role = secondStep ? Role::SecondFront : Role::FirstFront;
    if (!secondStep) r.children = {"rankIcon", "rankIcon/frame", "rankIcon/num"};
    // The second-step Hat has its front part in the Front clip; its Back row has hasFront false
    // and no machine steps. The part starts at 39 and stops at 45, the frame at which the Back
    // shows the product. The other Fronts keep an empty sequence, so processing does nothing on
    // them.
    if (product == "Hat" && secondStep) {
        r.children = {"front"};
        r.idle = {stopAt("front", "stay")};
        r.sequence = {machineStarts(39), machineStops(45)};
    }
    return r;
}

std::vector<FactoryClipRecipe> build() {
    std::vector<FactoryClipRecipe> out;
    for (const BackRow& row : backRows()) {
        out.push_back(frontRecipe(row.product, row.secondStep));
        out.push_back(backRecipe(row));
    }
    return out;
}

}  // namespace

const std::vector<FactoryClipRecipe>& FactoryClipTable::all() {
    // Built on the first call and kept in place, so pointers from find stay valid while clips use
    // them.
    static const std::vector<FactoryClipRecipe> recipes = build();
    return recipes;
}

const FactoryClipRecipe* FactoryClipTable::find(std::string_view name) {
    for (const auto& r : all()) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

}  // namespace tovinka::scenes::MainGame::Field
