#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/Services.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "system/IFAdHost.h"
#include "system/IFScene.h"
#include "system/IFStoragePanelHost.h"

namespace tovinka::platform {
class Stage;
}
namespace tovinka::system {
class MainShori;
class MyDB;
class MySqlLite;
class AdManager;
class SceneController;
class MyClickManager;
class PlaySaver;
class DataIkouPop;
}  // namespace tovinka::system
namespace tovinka::scenes {
class AutoPlayLinks;
}  // namespace tovinka::scenes
namespace tovinka::lib {
class SoundMaster;
class BitmapDataMaster;
}  // namespace tovinka::lib
namespace tovinka::data {
class AnimationDataMaster;
class DebugManager;
class GameManager;
namespace Master {
class Master;
}
}  // namespace tovinka::data
namespace tovinka::scenes::MainGame::Field {
struct FieldSpriteMasters;
}
namespace tovinka::scenes::Common {
class DebugPopOpener;
}

namespace tovinka {

class Pro;

// The application root: the top of the game's display tree and the owner of every service. Created
// once with create(), which places it on the stage and runs the start-up; the title follows when the
// master files have arrived.
class Main : public platform::Sprite, public system::IFStoragePanelHost, public system::IFAdHost {
public:
    static constexpr int stageWidth = platform::Stage::DESIGN_WIDTH;
    static constexpr int stageHeight = platform::Stage::DESIGN_HEIGHT;

    // The root, or null before it has registered itself.
    static Main* getInstance();
    // Builds the root, puts it on the stage and runs the start-up. A second root only gets its fields.
    static std::shared_ptr<Main> create(platform::Stage& stage, const std::string& server = "");

    explicit Main(platform::Stage& stage);
    ~Main() override;

    // Completes the start-up once every master file has arrived.
    void fileLoadCompletionHandler();
    void sceneControlToTitleScene();
    // The scene-change interstitial decision; clears the player state's conditions when considered.
    bool interAdCheckCallback(const system::SceneType& maeScene, const system::SceneType& tugiScene);
    // Whether a change between the two scene types is looked at for an interstitial at all.
    static bool considersInterstitial(const system::SceneType& maeScene, const system::SceneType& tugiScene);
    // The answer for a considered change, given the player state's two tests.
    static bool interstitialDue(const system::SceneType& maeScene, const system::SceneType& tugiScene,
                                bool needsShowInterstitial, bool isShowInterstitialTime);

    void appStartCallback();
    void interAdStartCallback(bool isVideoAd, const std::string& kubun);
    void interAdEndCallback(bool isVideoAd, const std::string& kubun);
    void activateCallback();
    void deactivateCallback();
    void exitCallback();
    void rebootCallback();
    void call_zengamen_ok() override {}
    void call_zengamen_ng() override;
    void call_zengamen_stop(int flg) override;
    void call_appJisha_stop(int flg) override;

    // What scenes and popups are handed; null until the master files have arrived.
    const common::Services* services() const { return services_ ? &*services_ : nullptr; }

    // The stage the root is placed on.
    platform::Stage& stage() const { return stage_; }

    platform::DisplayObjectContainer& panelRoot() override { return *this; }
    int displayWidth() const override { return displayWidth_; }
    int displayHeight() const override { return displayHeight_; }
    bool isSuspended() const override { return chudanFlg == 1; }

    HouseApp houseApp() const override { return {domain, appID, appPrefix}; }
    platform::DisplayObjectContainer& adRoot() override { return *this; }
    std::string clickLinkHost() const override { return adClickLinkHost; }
    const platform::Stage& adStage() const override { return stage_; }
    int32_t playFrameRate() const override { return fps; }
    lib::SoundMaster& adSound() override;

    const int32_t appID = 163;
    const std::string appName = "Baarloo";
    const std::string appPrefix = "tovinka";
    // The save-transfer server: a host (reached over HTTPS) or a full http:// or https:// address.
    std::string domain = "tovinka.example";
    // The host of the own promotion and app-wall pages (empty: `domain`), read as `domain` is.
    std::string housePagesHost;
    // The ad network's click-link host: links to it or below it stay inside a house-ad view.
    std::string adClickLinkHost;
    // The pages' server address ("https://host" or the named "http://host"); empty when unusable.
    std::string housePagesServer() const override;
    int32_t displayWidth_ = 640;
    int32_t displayHeight_ = 1120;
    const int32_t displayHeightMax = 1270;
    int32_t adjY = 0;
    int32_t fps = 20;
    const uint32_t rebootMinutes = 15;
    int32_t chudanFlg = 0;
    const system::SceneType titleSceneClass = "TitleScene";

    std::unique_ptr<system::MainShori> mainShori;
    std::unique_ptr<system::MyDB> myDB;
    system::MySqlLite* so = nullptr;
    std::unique_ptr<system::AdManager> adManager;
    std::unique_ptr<system::SceneController> sceneController;
    std::unique_ptr<system::MyClickManager> myClickManager;
    // The save-transfer popup, over the root display.
    std::unique_ptr<system::DataIkouPop> dataIkouPop;
    std::unique_ptr<lib::SoundMaster> soundMaster;
    std::unique_ptr<data::Master::Master> master;
    std::unique_ptr<Pro> pro;
    std::unique_ptr<lib::BitmapDataMaster> bitmapDataMaster;
    std::unique_ptr<data::AnimationDataMaster> animationDataMaster;
    // The lookups of the field's sprites, once the two above exist.
    std::unique_ptr<scenes::MainGame::Field::FieldSpriteMasters> fieldSpriteMasters;
    // What the debug manager's simulator reaches of the game; made anew with each debug manager.
    std::unique_ptr<scenes::AutoPlayLinks> autoPlayLinks;
    std::unique_ptr<data::DebugManager> debug;
    std::unique_ptr<data::GameManager> gameManager;
    // The minute's save while a scene plays, once the game has started.
    std::unique_ptr<system::PlaySaver> playSaver;
#ifdef TOVINKA_DEVELOPER
    // Developer builds only: the key that opens the developer popup on the farm.
    std::shared_ptr<scenes::Common::DebugPopOpener> debugPopOpener;
#endif

private:
    void startUp();
    void stampFirstRunKeys();

    platform::Stage& stage_;
    bool registered_ = false;
    // Rebuilt in place on a reboot, so screens that hold it see the new game manager.
    std::optional<common::Services> services_;
};

}  // namespace tovinka
