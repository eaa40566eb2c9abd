#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "platform/display/MovieClip.h"
#include "scenes/TitleScene/TitleScene.h"
#include "support/ShellFixture.h"
#include "system/IFSceneChanger.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"

namespace tovinka::testing {
namespace {

// Records the scene changes asked for instead of making them.
class RecordingSceneChanger : public system::IFSceneChanger {
public:
    void toScene(const system::SceneType& type) override { asked.push_back(type); }
    std::vector<system::SceneType> asked;
};

// A title scene built with a bundle whose scene changer and tap manager are its own: what the scene
// does must go through the handed-down services, never through the root.
class TitleSceneServicesTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        boot();
        ASSERT_NE(main->services(), nullptr);
        taps = std::make_unique<system::MyClickManager>(stage.get());
        const common::Services& root = *main->services();
        bundle = std::make_unique<common::Services>(common::Services{
            root.pro, root.store, root.master, *taps, root.ads, root.sound, changer, root.gameManager,
            root.debug, root.animations, root.optIn, root.adjY, root.bitmaps, root.appName});
        title = std::make_shared<scenes::TitleScene::TitleScene>(*bundle);
        stage->addChild(title);
        title->_start();
    }
    void TearDown() override {
        if (title) {
            title->_delete();
            stage->removeChild(title.get());
            title.reset();
        }
        taps.reset();
        ShellFixture::TearDown();
    }
    void tap(const std::shared_ptr<platform::DisplayObject>& obj) {
        ASSERT_NE(obj, nullptr);
        const auto at = where(*obj);
        stage->pointerDown(0, at.x, at.y);
        stage->pointerUp(0, at.x, at.y);
        frame();
    }

    RecordingSceneChanger changer;
    std::unique_ptr<system::MyClickManager> taps;
    std::unique_ptr<common::Services> bundle;
    std::shared_ptr<scenes::TitleScene::TitleScene> title;
};

TEST_F(TitleSceneServicesTest, TheStartButtonAsksTheHandedChangerForTheFarm) {
    frame();
    ASSERT_TRUE(title->isStartButtonLive());
    tap(title->getChildAs<platform::MovieClip>("startButton"));
    EXPECT_EQ(changer.asked, std::vector<system::SceneType>{"GameScene"});
    // The root's controller was not asked: it still shows its own title.
    frames(30);
    EXPECT_EQ(main->sceneController->currentType(), "TitleScene");
}

}  // namespace
}  // namespace tovinka::testing
