/*
 * Plays one workshop clip from its recipe row. The constructor looks the row up, builds the art
 * and applies the idle ops; setup then hands over the factory that refresh reads and the delay
 * provider that both animation calls need. The animations change children through apply, either at
 * once or from guarded callbacks queued on the provider. Calls the row has no part in, or that
 * come before setup, return without touching a child.
 */
#include "scenes/MainGame/Field/FactoryClip.h"

#include <algorithm>
#include <string>

#include "data/StandardFactory.h"
#include "lib/delay/DelayProvider.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "scenes/MainGame/Field/ClipChildPath.h"
#include "scenes/MainGame/Field/FactoryClipTable.h"

namespace tovinka::scenes::MainGame::Field {
namespace {

constexpr uint32_t kPopWoolDelay = 10;

// Caps the value at 1000000 before the cast, so a huge unsigned number cannot turn negative as an
// int, then clamps it to 1..top. A grade of 0 shows frame 1 and a level of 130 shows frame 100;
// the log line keeps the raw value.
int clamped(uint32_t value, int top, const std::string& owner, const char* what) {
    int v = static_cast<int>(std::min<uint32_t>(value, 1000000));
    int out = std::clamp(v, 1, top);
    if (out != v) {
        platform::Log::write(owner + ": " + what + " " + std::to_string(value) + " outside the badge's 1.." +
                             std::to_string(top) + "; shown as " + std::to_string(out));
    }
    return out;
}

}  // namespace

FactoryClip::FactoryClip(std::string_view memberName)
    : recipe_(FactoryClipTable::find(memberName)), memberName(memberName) {
    if (!recipe_) platform::Log::write(this->memberName + ": no such workshop clip; it does nothing");
    // The children must exist before the idle ops below, which look them up by path.
    platform::ArtLibrary::instance().buildInto(*this, this->memberName);
    setMouseChildren(false);
    if (recipe_) applyAll(recipe_->idle);
}

const std::string& FactoryClip::logName() const { return memberName; }

void FactoryClip::dispose() {
    // Ended first because callbacks already queued capture this and can still come due on the
    // provider.
    liveness.end();
    factory = nullptr;
    delayProvider = nullptr;
    ClipCommon::dispose();
}

void FactoryClip::setup(data::StandardFactory* newFactory, lib::delay::DelayProvider* newDelayProvider) {
    factory = newFactory;
    delayProvider = newDelayProvider;
}

void FactoryClip::refresh() {
    if (!recipe_ || recipe_->role != FactoryClipRecipe::Role::FirstFront) return;
    if (!factory) {
        platform::Log::write(logName() + ": refresh before setup; skipped");
        return;
    }
    if (auto* frame = ClipChildPath::clip(*this, "rankIcon/frame", logName()))
        frame->gotoAndStop(clamped(factory->grade, GRADE_FRAMES, logName(), "grade"));
    if (auto* num = ClipChildPath::clip(*this, "rankIcon/num", logName()))
        num->gotoAndStop(clamped(factory->level, LEVEL_FRAMES, logName(), "level"));
}

void FactoryClip::entryAnimation() {
    if (!recipe_ || recipe_->role != FactoryClipRecipe::Role::FirstBack) return;
    if (!delayProvider) {
        platform::Log::write(logName() + ": entryAnimation before setup; skipped");
        return;
    }
    apply({"wool", FactoryClipOp::Verb::PlayFrom, "entry"});
    delayProvider->newDelay(kPopWoolDelay,
                            liveness.guard([this] { apply({"popWool", FactoryClipOp::Verb::PlayFrom, "show"}); }));
}

void FactoryClip::startProcessingAnimation() {
    if (!recipe_ || recipe_->sequence.empty()) return;
    if (!delayProvider) {
        platform::Log::write(logName() + ": startProcessingAnimation before setup; skipped");
        return;
    }
    std::shared_ptr<lib::delay::Delay> last;
    uint32_t previous = 0;
    for (const FactoryClipStep& step : recipe_->sequence) {
        if (step.frame == 0) {
            applyAll(step.ops);
            continue;
        }
        // The callback keeps a reference to the step, which holds because the row lives in the
        // table's static vector and not in this clip.
        auto run = liveness.guard([this, &step] { applyAll(step.ops); });
        // Frames count from the start of the sequence while chain takes the gap since the previous
        // step, so 29, 44 and 72 become delays of 29, 15 and 28. Frames must ascend, or the
        // unsigned subtraction wraps.
        last = last ? last->chain(step.frame - previous, std::move(run))
                    : std::make_shared<lib::delay::Delay>(step.frame, std::move(run));
        previous = step.frame;
    }
    if (last) delayProvider->add(last);
}

void FactoryClip::applyAll(const std::vector<FactoryClipOp>& ops) {
    for (const auto& op : ops) apply(op);
}

void FactoryClip::apply(const FactoryClipOp& op) {
    using Verb = FactoryClipOp::Verb;
    if (op.verb == Verb::Show || op.verb == Verb::Hide) {
        if (auto* child = ClipChildPath::find(*this, op.child, logName())) child->setVisible(op.verb == Verb::Show);
        return;
    }
    auto* mc = ClipChildPath::clip(*this, op.child, logName());
    if (!mc) return;
    switch (op.verb) {
        case Verb::PlayFrom:
            mc->gotoAndPlay(op.label);
            break;
        case Verb::StopAt:
            mc->gotoAndStop(op.label);
            break;
        case Verb::Play:
            mc->play();
            break;
        case Verb::Stop:
            mc->stop();
            break;
        case Verb::Show:
        case Verb::Hide:
            break;
    }
}

}  // namespace tovinka::scenes::MainGame::Field
