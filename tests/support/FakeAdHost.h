#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lib/SoundMaster.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "system/IFAdHost.h"

namespace tovinka::testing {

// An ad host without the game: a root display of its own on a stage of its own, settings a test sets,
// a sound player that saves nothing, and the closing reports of the screens recorded in order.
class FakeAdHost : public system::IFAdHost {
public:
    FakeAdHost()
        : stage(std::make_shared<platform::Stage>()),
          root(std::make_shared<platform::Sprite>()),
          sound(nullptr, [this] { return suspended; }) {
        stage->addChild(root);
    }

    HouseApp houseApp() const override { return app; }
    platform::DisplayObjectContainer& adRoot() override { return *root; }
    std::string housePagesServer() const override { return pagesServer; }
    std::string clickLinkHost() const override { return clickHost; }
    const platform::Stage& adStage() const override { return *stage; }
    int displayWidth() const override { return width; }
    int displayHeight() const override { return height; }
    bool isSuspended() const override { return suspended; }
    int32_t playFrameRate() const override { return frameRate; }
    lib::SoundMaster& adSound() override { return sound; }

    void call_zengamen_ok() override { reports.push_back("zengamen ok"); }
    void call_zengamen_ng() override { reports.push_back("zengamen ng"); }
    void call_zengamen_stop(int flg) override { reports.push_back("zengamen stop " + std::to_string(flg)); }
    void call_appJisha_stop(int flg) override { reports.push_back("appJisha stop " + std::to_string(flg)); }

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Sprite> root;
    lib::SoundMaster sound;
    HouseApp app{"tovinka.example", 163, "tovinka"};
    std::string pagesServer = "https://tovinka.example";
    std::string clickHost;
    int width = 640;
    int height = 1120;
    bool suspended = false;
    int32_t frameRate = 20;
    std::vector<std::string> reports;
};

}  // namespace tovinka::testing
