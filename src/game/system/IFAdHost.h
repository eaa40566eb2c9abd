#pragma once

#include <cstdint>
#include <string>

namespace tovinka::platform {
class DisplayObjectContainer;
class Stage;
}  // namespace tovinka::platform
namespace tovinka::lib {
class SoundMaster;
}

namespace tovinka::system {

// What the ad screens (the own promotion, the app wall, the static overlay) need of the app: the
// display they are placed on, the house pages' addresses, the display's extent and state, the sound
// they mute, and where they report that they closed. The application root implements it.
class IFAdHost {
public:
    // The app the own promotion is shown for.
    struct HouseApp {
        std::string domain;
        int32_t appID = 0;
        std::string appPrefix;
    };

    virtual ~IFAdHost() = default;

    virtual HouseApp houseApp() const = 0;

    // The top display container the screens are placed on and kept on top of.
    virtual platform::DisplayObjectContainer& adRoot() = 0;
    // The pages' server address ("https://host" or a named "http://host"); empty when unusable.
    virtual std::string housePagesServer() const = 0;
    // The ad network's click-link host: links to it or below it stay inside a house-ad view.
    virtual std::string clickLinkHost() const = 0;
    // The stage the app runs on (the MRec is placed in its units).
    virtual const platform::Stage& adStage() const = 0;
    // The visible display extent in design points.
    virtual int displayWidth() const = 0;
    virtual int displayHeight() const = 0;
    // Whether the app is suspended.
    virtual bool isSuspended() const = 0;
    // The frames per second the stage runs at while the app plays (idle limits count frames).
    virtual int32_t playFrameRate() const = 0;
    // The sound the overlay mutes while it shows.
    virtual lib::SoundMaster& adSound() = 0;

    // The own promotion's page showed, failed, or the promotion was closed.
    virtual void call_zengamen_ok() = 0;
    virtual void call_zengamen_ng() = 0;
    virtual void call_zengamen_stop(int flg) = 0;
    // The app wall was closed.
    virtual void call_appJisha_stop(int flg) = 0;
};

}  // namespace tovinka::system
