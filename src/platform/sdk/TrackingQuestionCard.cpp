/*
 * Asks the tracking question through a full-window card whose press handler removes the card and
 * then passes on the answer.
 */
#include "platform/sdk/TrackingQuestionCard.h"

#include <memory>

#include "platform/sdk/NativeViewLayer.h"

namespace tovinka::platform {

void TrackingQuestionCard::present(std::function<void(TrackingAuthorization::Status)> answer) {
    auto& layer = NativeViewLayer::instance();
    // The handler needs the card's id, which exists only after add, so it shares a cell that is
    // filled below.
    auto id = std::make_shared<NativeViewLayer::ViewId>(0);
    NativeViewLayer::View card;
    card.kind = NativeViewLayer::Kind::VideoCard;
    card.label = "Allow this app to track your activity across other companies' apps and websites? "
                 "Tap x: Ask App Not to Track. Tap elsewhere: Allow";
    card.onPress = [id, answer = std::move(answer)](NativeViewLayer::Region region) {
        // The card is gone before the answer runs, so the answer may put up another view.
        NativeViewLayer::instance().remove(*id);
        if (answer) {
            answer(region == NativeViewLayer::Region::Close ? TrackingAuthorization::Status::Denied
                                                            : TrackingAuthorization::Status::Authorized);
        }
    };
    *id = layer.add(std::move(card));
}

}  // namespace tovinka::platform
