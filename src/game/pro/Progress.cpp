/*
 * Keeps the finished tutorials and passed moments as one bool member each. The two overloads of
 * flag turn an enumerator into a reference to its member, and the four public methods here read or
 * assign through that reference.
 */
#include "pro/Progress.h"

namespace tovinka {

bool Progress::isFinished(Tutorial tutorial) const {
    // The cast lets readers share the writers' switch; flag only picks a member, and its value is
    // copied out.
    return const_cast<Progress&>(*this).flag(tutorial);
}

void Progress::setFinished(Tutorial tutorial, bool finished) {
    flag(tutorial) = finished;
}

bool Progress::has(Moment moment) const {
    return const_cast<Progress&>(*this).flag(moment);
}

void Progress::set(Moment moment, bool passed) {
    flag(moment) = passed;
}

bool& Progress::flag(Tutorial tutorial) {
    switch (tutorial) {
        case Tutorial::Op:
            return op_;
        case Tutorial::Capture:
            return capture_;
        case Tutorial::Mix:
            return mix_;
        case Tutorial::Gacha:
            return gacha_;
        case Tutorial::Fever:
            return fever_;
        case Tutorial::RainbowStone:
            return rainbowStone_;
        case Tutorial::RainbowStoneAuto:
            return rainbowStoneAuto_;
        case Tutorial::Exchange:
            return exchange_;
        case Tutorial::Expansion1:
            break;
    }
    // Expansion1 ends here, and so would an enumerator added without a case, which would then
    // share this member.
    return expansion1_;
}

bool& Progress::flag(Moment moment) {
    switch (moment) {
        case Moment::FirstTime:
            return firstTime_;
        case Moment::GodSheepReleased:
            return godSheepReleased_;
        case Moment::GodSheepPopPending:
            return godSheepPopPending_;
        case Moment::CompletedSheepPopShown:
            return completedSheepPopShown_;
        case Moment::CompletedSheepPop2Shown:
            break;
    }
    return completedSheepPop2Shown_;
}

}  // namespace tovinka
