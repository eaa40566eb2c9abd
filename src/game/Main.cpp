/*
 * Starts the game, owns its services and takes them down again. create() puts the root on the
 * stage and runs startUp(), which makes the services in order of dependence and begins loading the
 * master files. Their arrival calls fileLoadCompletionHandler(), which builds what needs the data,
 * fills services_ and goes to the title scene. Callbacks that can come before that point test the
 * managers for null. The class also decides whether a scene change gets an interstitial, and
 * passes suspend and resume on to the game manager.
 */
#include "Main.h"

#include <cassert>

#include "Pro.h"
#include "SoundCatalogue.h"
#include "SoundDG.h"
#include "data/AnimationDataMaster.h"
#include "data/DebugManager.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "lib/BitmapDataMaster.h"
#include "lib/SheepLooks.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/painters/SpritePainters.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/lifecycle/Lifecycle.h"
#include "scenes/CaptureAreaSelect/CaptureAreaSelectScene.h"
#include "scenes/CaptureGame/CaptureGameScene.h"
#ifdef TOVINKA_DEVELOPER
#include "scenes/Common/DebugPopOpener.h"
#include "system/DebugReload.h"
#endif
#include "scenes/AutoPlayLinks.h"
#include "scenes/Fever/FeverScene.h"
#include "scenes/MainGame/Field/FieldArtBinding.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"
#include "scenes/MainGame/GameScene.h"
#include "scenes/MixRoom/MixRoomScene.h"
#include "scenes/TitleScene/TitleScene.h"
#include "system/AdManager.h"
#include "system/BaseClass.h"
#include "system/DataIkouPop.h"
#include "system/MainShori.h"
#include "system/MyAnalytics.h"
#include "system/MyClickManager.h"
#include "system/MyDB.h"
#include "system/MyHTTP.h"
#include "system/MySqlLite.h"
#include "system/PlaySaver.h"
#include "system/SceneController.h"

namespace tovinka {

using system::BaseClass;
using system::SceneType;

namespace {

constexpr const char* kTag = "Main";
// Not an owner: the first root's constructor sets it and that root's destructor clears it.
Main* g_instance = nullptr;

// A key counts as unset when it is absent and also when it is present without a value. It looks
// with find() because operator[] would add the missing key.
bool isUnsetKey(const system::SaveMap& data, const std::string& key) {
    const auto it = data.find(key);
    return it == data.end() || it->second.isNullOrUnset();
}

}  // namespace

Main* Main::getInstance() {
    return g_instance;
}

// Staging and start-up are kept out of the constructor because addChild() takes the shared
// pointer, which exists only once construction is over.
std::shared_ptr<Main> Main::create(platform::Stage& stage, const std::string& server) {
    auto main = std::make_shared<Main>(stage);
    if (!main->registered_) return main;
    // Before the start-up: the house-ad screens made there take their page addresses from it.
    if (!server.empty()) main->domain = server;
    stage.addChild(main);
    main->startUp();
    return main;
}

// Members are initialised in order of declaration, so stage_ and the service pointers below
// mainShori are not ready when MainShori receives the root. Its constructor may keep the reference
// but must not use those members.
Main::Main(platform::Stage& stage)
    : mainShori(std::make_unique<system::MainShori>(*this)),
      myDB(std::make_unique<system::MyDB>()),
      stage_(stage) {
    if (g_instance) {
        BaseClass::logWarning(kTag, "Main() @ ルートはすでにあります。");
        return;
    }
    g_instance = this;
    registered_ = true;
}

Main::~Main() {
    // A root that never registered must not clear g_instance, which still points at the first one.
    if (!registered_) return;
    // Goes first because it was handed the scene controller, the player state and the store.
    playSaver.reset();
    // The transfer popup holds the store and the tap manager.
    dataIkouPop.reset();
    // Scenes and the field go first, while the services they were handed still exist: the controller
    // drops the current scene and the display list its last reference.
    sceneController.reset();
    removeChildren();
#ifdef TOVINKA_DEVELOPER
    debugPopOpener.reset();
#endif
    if (gameManager) gameManager->dispose();
    gameManager.reset();
    // Members are destroyed in reverse order of declaration, so debug goes before pro. Clearing
    // the pointer keeps pro from holding a dangling one in between.
    if (pro) pro->setDebugManager(nullptr);
    g_instance = nullptr;
}

void Main::startUp() {
    so = system::MySqlLite::getLocal(appPrefix);
    so->setPanelHost(this);
    mainShori->init();

    adManager = std::make_unique<system::AdManager>(this);
    adManager->useJishaZengamen();
    adManager->useJishaWall("JishaHaikei", "JishaCloseBtn", "JishaTitle");
    adManager->useInterAdMC(
        [this](bool isVideoAd, const std::string& kubun) { interAdStartCallback(isVideoAd, kubun); },
        [this](bool isVideoAd, const std::string& kubun) { interAdEndCallback(isVideoAd, kubun); });
    adManager->setHouchiOn(true);
    adManager->setChudanFukkiOn(true);

    // The decision callback can be installed before pro exists because interAdCheckCallback()
    // tests for it.
    sceneController = std::make_unique<system::SceneController>(
        *this, adManager.get(),
        [this](const SceneType& mae, const SceneType& tugi) { return interAdCheckCallback(mae, tugi); });
    sceneController->set_fps_ok_per(60);
    sceneController->set_fps_ok_sec(1);
    // Scenes are asked for by type, as titleSceneClass does with "TitleScene", so they are
    // registered before the first toScene().
    sceneController->registScence<scenes::TitleScene::TitleScene>();
    sceneController->registScence<scenes::MainGame::GameScene>();
    sceneController->registScence<scenes::CaptureAreaSelect::CaptureAreaSelectScene>();
    sceneController->registScence<scenes::CaptureGame::CaptureGameScene>();
    sceneController->registScence<scenes::MixRoom::MixRoomScene>();
    sceneController->registScence<scenes::Fever::FeverScene>();

    myClickManager = std::make_unique<system::MyClickManager>(&stage_, this);
    // Takes the store and the tap manager by reference, so both must exist by now and must outlive
    // the popup.
    dataIkouPop = std::make_unique<system::DataIkouPop>(*so, *this, *myClickManager, domain, appID);

    // The suspension flag is read on each call of the lambda, so the sound master sees its current
    // value and not the one at start-up.
    soundMaster = std::make_unique<lib::SoundMaster>(so, [this] { return chudanFlg == 1; });
    SoundDG::regist(*soundMaster);
    soundMaster->refreshSettings();

    master = std::make_unique<data::Master::Master>();
    // The sprite pictures are drawn in code on first use; the sheep look comes from the master data.
    platform::painters::SpritePainters::registerSpritePainters(
        lib::SheepLooks::from([this] { return master ? master->sheep.get() : nullptr; }));
    // The field's clips are made as their classes wherever the art places them.
    scenes::MainGame::Field::FieldArtBinding::bind(platform::ArtLibrary::instance(), [this] {
        return scenes::MainGame::Field::FieldArtBinding::Context{fieldSpriteMasters.get(), pro.get()};
    });
    // The links carry plain pointers to master, adManager and the analytics. Their owners are
    // declared before pro in the class, so they are destroyed after it.
    pro = std::make_unique<Pro>(
        Pro::Links{so, master.get(), [this] { registerSoundCatalogue(*soundMaster); }, adManager.get(),
                   mainShori->analytics.get(),
                   [this](const std::string& eventName) { sceneController->showInterNow(eventName); }});

    const auto ini = so->data.find("ini");
    // A missing mark and a mark of 0 both count as a first run. The stamp must come before the
    // install, and the saved data is loaded only after both.
    if (ini == so->data.end() || ini->second.toInt() == 0) stampFirstRunKeys();
    myDB->_install(*so);
    pro->loadSavedData();

    // Set before loading starts, so that a failure on the very first file is reported too.
    master->errorCallback = [](const std::string& path, platform::FileError error) {
        BaseClass::logError(kTag, "マスターファイルを読み込めません: " + path);
        platform::Lifecycle::instance().fail("the master file " + path + " cannot be read (" +
                                             platform::toString(error) + ")");
    };
    master->startLoadFiles([this] { fileLoadCompletionHandler(); });
    sceneController->onetime_set_fps_ok_per(60);
    sceneController->onetime_set_fps_ok_sec(0.1);
#ifdef TOVINKA_DEVELOPER
    debugPopOpener = std::make_shared<scenes::Common::DebugPopOpener>(
        stage_, *sceneController, [this] { return services(); },
        scenes::Common::DebugPop::Reloads{
            [this] { system::DebugReload::resetAll(*this); },
            [this](data::DebugPreset::Kind kind) { system::DebugReload::preset(*this, kind); },
            [this](uint32_t level, uint32_t grade) { system::DebugReload::landmarks(*this, level, grade); }});
    addChild(debugPopOpener);
#endif
}

void Main::stampFirstRunKeys() {
    // A store that lost only its first-run mark keeps the player's other settings. The install stamp
    // that follows writes these with its own values, in one transaction.
    so->data["ini"] = system::SaveValue(int32_t{1});
    // With "ini" lost but "soundNg" stored as 1, this loop leaves the 1 and writes 0 only for
    // those of the other keys that are unset.
    for (const char* key : {"op", "ed", "review", "soundNg"}) {
        if (isUnsetKey(so->data, key)) so->data[key] = system::SaveValue(int32_t{0});
    }
}

// Written so that it can run again for a new game: the data lookups, debug manager and game
// manager are replaced, while pro, the store and the scene controller stay. Each step uses objects
// made in the steps before it, so the order matters.
void Main::fileLoadCompletionHandler() {
    pro->overwriteDebugData();
    bitmapDataMaster = std::make_unique<lib::BitmapDataMaster>(*master->sheep);
    animationDataMaster = std::make_unique<data::AnimationDataMaster>(*bitmapDataMaster, *master->sheep);
    fieldSpriteMasters = std::make_unique<scenes::MainGame::Field::FieldSpriteMasters>(
        scenes::MainGame::Field::FieldSpriteMasters{*bitmapDataMaster, *animationDataMaster, *master->sheep});
    pro->initialize();
    debug = std::make_unique<data::DebugManager>(*pro, pro->links().master);
    // On a repeated run the assignment above has just destroyed the manager pro pointed at, so the
    // new one is handed over at once.
    pro->setDebugManager(debug.get());
    // Holds references to the debug manager, so it is made anew with it and then linked back by a
    // plain pointer.
    autoPlayLinks = std::make_unique<scenes::AutoPlayLinks>(*pro, *master, *adManager, *debug);
    debug->autoPlayLinks = autoPlayLinks.get();
    // The old game manager is disposed of before the new one is built, so two never run at the
    // same time.
    if (gameManager) {
        gameManager->dispose();
        gameManager.reset();
    }
    gameManager = std::make_unique<data::GameManager>(*pro);
    pro->setGameManager(gameManager.get());
    gameManager->initialize();
    gameManager->addEverySecCallbacks(pro.get());
    // A plain pointer into the game manager, which has to be set again each time that manager is
    // replaced.
    debug->fieldManager = gameManager->fieldManager.get();
    // Made once only, because the objects it refers to are not replaced on a repeated run.
    if (!playSaver) {
        playSaver = std::make_unique<system::PlaySaver>(*sceneController, *pro, *so,
                                                        [this] { return isSuspended(); });
    }
    services_.reset();
    // Comes after every manager is in place, since it names the new ones. The optional's storage
    // does not move, so a pointer got earlier from services() still leads to the current contents.
    services_.emplace(common::Services{*pro, *so, *master, *myClickManager, *adManager, *soundMaster,
                                       *sceneController, *gameManager, *debug, *animationDataMaster,
                                       mainShori->optIn.get(), adjY, stage_, displayWidth_, displayHeight_,
                                       *dataIkouPop, *fieldSpriteMasters, appName});
    // Last, because scenes are handed services(), which is null until the step above.
    sceneController->toScene(titleSceneClass);
}

void Main::sceneControlToTitleScene() {
    sceneController->toScene(titleSceneClass);
}

// An empty previous type means there was no scene before, so the first scene never brings an ad.
// Otherwise only the destination counts: TitleScene to GameScene is considered, GameScene to
// MixRoomScene is not.
bool Main::considersInterstitial(const SceneType& maeScene, const SceneType& tugiScene) {
    if (maeScene.empty()) return false;
    return tugiScene == scenes::MainGame::GameScene::TYPE ||
           tugiScene == scenes::CaptureAreaSelect::CaptureAreaSelectScene::TYPE;
}

// The first test is enough for any considered change; the time test counts only on a return to
// GameScene from the capture area selection or the mix room. With only the time test true,
// MixRoomScene to GameScene gives true, while TitleScene to GameScene gives false.
bool Main::interstitialDue(const SceneType& maeScene, const SceneType& tugiScene, bool needsShowInterstitial,
                           bool isShowInterstitialTime) {
    if (!considersInterstitial(maeScene, tugiScene)) return false;
    if (needsShowInterstitial) return true;
    const bool backToFarm = tugiScene == scenes::MainGame::GameScene::TYPE &&
                            (maeScene == scenes::CaptureAreaSelect::CaptureAreaSelectScene::TYPE ||
                             maeScene == scenes::MixRoom::MixRoomScene::TYPE);
    return isShowInterstitialTime && backToFarm;
}

// Changes that are not considered return before the reset, so the conditions carry over to the
// next change that is. A considered change starts them afresh even when the answer is no.
bool Main::interAdCheckCallback(const SceneType& maeScene, const SceneType& tugiScene) {
    std::string line = "interAdCheckCallback() @ 前シーン: " + (maeScene.empty() ? "なし" : maeScene) +
                       ", 次シーン: " + tugiScene;
    if (adManager) {
        line += ", 遷移回数: " + std::to_string(adManager->getLastInterChangeCnt()) +
                ", 前回インステからの秒数: " + std::to_string(adManager->getLastInterSec()) +
                ", 前回リワードからの秒数: " + std::to_string(adManager->getLastRewardVideoSec());
    }
    BaseClass::logInfo(kTag, line);
    if (!considersInterstitial(maeScene, tugiScene) || !pro) return false;
    // No ad network serves a desktop, so nothing is ever due there; the conditions still start afresh.
    const bool desktop = platform::Device::instance().isDesktop();
    if (desktop) BaseClass::logInfo(kTag, "interAdCheckCallback() @ no interstitial on a desktop");
    // The player state's tests must be read before resetInterstitialCondition() below clears what
    // they depend on. On a desktop the short circuit skips them.
    const bool yes = !desktop && interstitialDue(maeScene, tugiScene, pro->needsShowInterstitial(),
                                                 pro->isShowInterstitialTime());
    if (yes) pro->adState().setFinishedFirstTimeInterstitial(true);
    pro->resetInterstitialCondition();
    return yes;
}

void Main::appStartCallback() {
    BaseClass::logInfo(kTag, "appStartCallback() @ アプリ起動。");
}

void Main::interAdStartCallback(bool isVideoAd, const std::string& kubun) {
    BaseClass::logInfo(kTag, std::string("interAdStartCallback() @ ") + (isVideoAd ? "動画" : "静止") +
                                 "インステ開始。 区分: " + kubun);
}

void Main::interAdEndCallback(bool isVideoAd, const std::string& kubun) {
    BaseClass::logInfo(kTag, std::string("interAdEndCallback() @ ") + (isVideoAd ? "動画" : "静止") +
                                 "インステ終了。 区分: " + kubun);
}

void Main::activateCallback() {
    BaseClass::logInfo(kTag, "activateCallback() @ アプリ復帰。");
    // Null until the master files have arrived; before that, a resume or a suspend is only logged.
    if (gameManager) gameManager->resume();
}

void Main::deactivateCallback() {
    BaseClass::logInfo(kTag, "deactivateCallback() @ アプリ中断。");
    if (gameManager) gameManager->suspend();
}

void Main::exitCallback() {
    BaseClass::logInfo(kTag, "exitCallback() @ アプリ終了。");
}

void Main::rebootCallback() {
    BaseClass::logInfo(kTag, "rebootCallback() @ ゲーム再起動。");
}

// Worked out on each call, so a later change to housePagesHost or domain takes effect. An address
// that cannot be used becomes an empty string, which callers have to check for.
std::string Main::housePagesServer() const {
    return system::MyHTTP::serverAddress(housePagesHost.empty() ? domain : housePagesHost).value_or("");
}

lib::SoundMaster& Main::adSound() {
    // Made in the start-up, before any ad screen can show.
    assert(soundMaster);
    return *soundMaster;
}

// A failed full-screen ad, a stopped one and a closed app wall all end the same way, by bringing
// the other ads back; the flag passed to the two stop callbacks makes no difference.
void Main::call_zengamen_ng() {
    if (adManager) adManager->unHideAllAds();
}

void Main::call_zengamen_stop(int flg) {
    if (adManager) adManager->unHideAllAds();
}

void Main::call_appJisha_stop(int flg) {
    if (adManager) adManager->unHideAllAds();
}

}  // namespace tovinka
