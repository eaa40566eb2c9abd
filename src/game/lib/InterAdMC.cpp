/*
 * Builds an overlay from the art library and keeps it on frame 1 whatever display type is asked
 * for.
 */
#include "lib/InterAdMC.h"

#include "platform/art/ArtLibrary.h"
#include "platform/display/MovieClip.h"

namespace tovinka::lib {

std::shared_ptr<InterAdMC> InterAdMC::create(system::IFAdHost& host, system::AdManager& ads) {
    auto overlay = std::make_shared<InterAdMC>(host, ads);
    // Runs after construction, because the constructor's buildInto is what creates the two
    // children looked up here.
    overlay->setup(overlay->getChildByName("ad_dummy"), overlay->getChildAs<platform::MovieClip>("close_btn"));
    return overlay;
}

InterAdMC::InterAdMC(system::IFAdHost& host, system::AdManager& ads) : BaseInterAdMC(host, ads) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    gotoAndStop(1);
}

void InterAdMC::changeDispType(const std::string&) {
    gotoAndStop(1);
}

}  // namespace tovinka::lib
