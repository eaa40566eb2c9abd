#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/IFFieldScene.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"
#include "platform/display/MouseEvent.h"
#include "scenes/BaseScene.h"
#include "scenes/IFEverySecCallback.h"
#include "scenes/IFMoneyAndStoneChangedCallback.h"
#include "scenes/MainGame/AttentionSlots.h"
#include "scenes/MainGame/FarmOffers.h"
#include "scenes/MainGame/FarmStage.h"
#include "scenes/MainGame/FarmTutorials.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"
#include "scenes/MainGame/NewAreaAnnouncement.h"
#include "scenes/MainGame/SheepArrivals.h"
#include "scenes/MainGame/UnlockChain.h"

namespace tovinka::data {
class FieldManager;
class IFMapUnlockButton;
class Sheep;
}  // namespace tovinka::data
namespace tovinka::lib {
class MyMultiDraggable;
}
namespace tovinka::scenes::Achievement {
class AchievementPop;
}
namespace tovinka::scenes::Common {
class EffectSprite;
class Header;
class ReviewPop;
class SettingsPop;
}  // namespace tovinka::scenes::Common
namespace tovinka::scenes::Common::SheepMoveListPop {
class SheepMoveListPop;
}
namespace tovinka::scenes::Gacha {
class GachaPop;
}
namespace tovinka::scenes::HouchiBonus {
class HouchiBonusPop;
}
namespace tovinka::scenes::MainGame::Field {
class FieldDraggableLayer;
class FieldRewardButton;
class FieldViewFactory;
class RainbowStone;
class SheepObject;
}  // namespace tovinka::scenes::MainGame::Field
namespace tovinka::scenes::MainGame::FactoryPop {
class IFFactoryPop;
}
namespace tovinka::scenes::MainGame::HelpPop {
class HelpPop;
}
namespace tovinka::scenes::MainGame::NewSheepPop {
class NewSheepPop;
}
namespace tovinka::scenes::MainGame::SheepCompletePop {
class SheepCompletePop1;
class SheepCompletePop2;
}  // namespace tovinka::scenes::MainGame::SheepCompletePop

namespace tovinka::scenes::MainGame {

class AttentionIcon;
class FeverButton;
class Footer;
class InformationBoard;

// The farm screen: the field under the pan-and-zoom camera, the header, the footer and the farm's
// popups. Its own frame loop drives the farm's simulation (never in a zoom frame, never while a
// tutorial shows), lands the arriving sheep and shows what the player meets on arriving.
//
// Its collaborators each own one responsibility: SheepArrivals lands the arriving sheep, FarmOffers
// runs the rewarded offers, UnlockChain the unlock of a facility, FarmTutorials the tutorials and
// NewAreaAnnouncement the announcement of an unlockable pasture. The screen's own operations are
// split over GameScene.cpp (construction, lifecycle, frame loop, looks), GameScenePopups.cpp (its
// other popups) and GameSceneTaps.cpp (taps).
class GameScene : public BaseScene,
                  public data::IFFieldScene,
                  public IFEverySecCallback,
                  public IFMoneyAndStoneChangedCallback,
                  private SheepArrivals::IFStage,
                  private FarmStage {
public:
    static constexpr const char* TYPE = "GameScene";
    // A release this near its press is a tap.
    static constexpr double TAP_DISTANCE = 10;
    static constexpr double BLEAT_ABOVE_SHEEP = 30;
    static constexpr size_t BLEAT_COUNT = 10;
    static constexpr std::array<uint32_t, BLEAT_COUNT> BLEAT_KINDS = {1, 2, 1, 3, 1, 2, 3, 2, 1, 3};
    // The backdrop scrolls this far per second of the game day.
    static constexpr double SKY_SPEED = 6.92;
    static constexpr uint32_t NEW_SHEEP_POP_DELAY = 10;
    // A row of the sheep-move list: kind, field side, cage side, to the field, to the cage.
    using SheepMoveRows = std::vector<std::vector<uint32_t>>;

    explicit GameScene(const common::Services& services);
    ~GameScene() override;

    void _start() override;
    // Replaces the scene base's step: the farm's own frame order.
    void play_loop(platform::Event& event) override;
    void _remove() override;
    void _active() override;
    void dispose() override;
    system::SceneType sceneType() const override { return TYPE; }

    // True while the camera pinch-zooms in this frame; false once the screen is left.
    bool isZooming() const override;
    void everySecCallback() override;
    void moneyAndStoneChangedCallback() override;
    void feverChargedCallback();
    void switchDebug();

    // The idle-bonus popup, unless another popup is in front: then it is owed (or, when it is itself in
    // front and not doubled, refreshed).
    void showHouchiBonusPop();
    // Buttons ignore taps while new kinds wait for their popup.
    bool isGuardButton() const { return arrivals.isGuardButton(); }
    // A release is a tap when a press is pending and it lies nearer than TAP_DISTANCE to it.
    static bool isTap(bool pressPending, platform::Point press, platform::Point release);
    // The field's press and release (the tap rule).
    void tapDownField(const platform::MouseEvent& event);
    void tapUpField(const platform::MouseEvent& event);
    // The tapped object's action, for the topmost object at the release point.
    void tapFieldObject(platform::DisplayObject* target);
    // A bleat at (x, y) of the bleat layer, from the first free effect; nothing when all ten play.
    void addBleatEffect(double x, double y);
    void moveScreenToSheep(const data::Sheep& sheep);
    void moveScreenToFacility(uint32_t facilityNo, uint32_t level) override;
    void moveScreenToDecoration(uint32_t decoNo) override;
    void tapAttentionIcon(size_t slot);
    void tapHelpButton();
    void tapCaptureButton();
    void tapMixRoomButton();
    void tapFeverButton();
    void tapGachaButton();
    void tapRecommendButton();
    void tapAchievementButton();
    void tapMenuButton();
    void tapRainbowStoneAutoButton();
    void tapGoldenSheepButton();
    void tapAmagoiWoolButton();
    // The factory button and a tap on a workshop clip.
    void tapFactoryButton();
    // The sheep-move list in its cage mode, once all three arrival queues are done.
    void tapSheepListButton();
    // The completion popups when they are due.
    void checkEDPop();

    // The kept sheep-move list, made on first need with the execute callback; cage or capacity-over mode.
    void showSheepMoveListPop(bool capacityOver);
    // A new upgrade popup: workshops and landmarks once the expansion tutorial is finished, else workshops.
    void showFactoryPop();
    // The field follows an upgrade of the popup: the workshop's clips, or the landmarks (and the camera
    // to a landmark that reached grade 2).
    void factoryUpdateCallback(uint32_t factoryNo, uint32_t rank, uint32_t grade);
    void decorationUpdateCallback(uint32_t decoNo, uint32_t rank, uint32_t grade);
    // Hands the moves to the field model's next frame; the screen's own steps run only while it lives.
    void tapSheepMoveExecuteCallback(const SheepMoveRows& rows);

    lib::PopUp::PopUpProvider& presenter() override { return popupProvider; }
    SheepArrivals& sheepArrivals() { return arrivals; }
    FarmOffers& offers() { return farmOffers; }
    UnlockChain& unlockChain() { return unlock; }
    FarmTutorials& tutorials() { return farmTutorials; }
    NewAreaAnnouncement& newAreaAnnouncement() { return newArea; }
    const AttentionSlots& attentionSlots() const { return slots; }

    std::shared_ptr<Field::FieldDraggableLayer> fieldDraggableLayer;
    std::unique_ptr<lib::MyMultiDraggable> multiDraggable;
    // Makes the model's sprites and unlock buttons while the field is attached.
    std::unique_ptr<Field::FieldViewFactory> fieldViewFactory;
    lib::delay::DelayProvider delayProvider;

    std::shared_ptr<Common::Header> header;
    std::shared_ptr<Footer> footer;
    std::shared_ptr<InformationBoard> information;
    std::shared_ptr<FeverButton> feverButton;
    std::shared_ptr<AttentionIcon> attentionIcon1;
    std::shared_ptr<AttentionIcon> attentionIcon2;
    std::shared_ptr<platform::MovieClip> helpButton;
    std::shared_ptr<platform::MovieClip> factoryButton;
    std::shared_ptr<platform::MovieClip> sheepListButton;
    std::shared_ptr<platform::MovieClip> rainbowStoneAutoButton;
    std::shared_ptr<platform::MovieClip> rainbowStoneAutoInterruptScreen;
    std::shared_ptr<platform::MovieClip> newAreaInterruptScreen;
    std::shared_ptr<platform::MovieClip> fieldViewArea;
    std::shared_ptr<platform::MovieClip> popLayer;
    std::shared_ptr<platform::MovieClip> sky;
    std::shared_ptr<platform::MovieClip> sky2;
    std::shared_ptr<platform::MovieClip> ground;

    std::shared_ptr<Gacha::GachaPop> wumbPop;
    std::shared_ptr<HouchiBonus::HouchiBonusPop> houchiPop;
    std::shared_ptr<HelpPop::HelpPop> helpPop;
    std::shared_ptr<NewSheepPop::NewSheepPop> newSheepPop;
    std::shared_ptr<Common::ReviewPop> reviewPop;
    std::shared_ptr<SheepCompletePop::SheepCompletePop1> sheepCompletePop1;
    std::shared_ptr<SheepCompletePop::SheepCompletePop2> sheepCompletePop2;
    std::shared_ptr<FactoryPop::IFFactoryPop> factoryPop;
    std::shared_ptr<Achievement::AchievementPop> achievementPop;
    std::shared_ptr<Common::SettingsPop> settingsPop;
    std::shared_ptr<Common::SheepMoveListPop::SheepMoveListPop> sheepMoveListPop;
    std::vector<std::shared_ptr<Common::EffectSprite>> sheepBleatEffectList;

    bool shouldShowHouchiPop = false;
    bool isCapacityOver = false;
    int64_t lastTapTime = -1;
    double lastTapX = -1;
    double lastTapY = -1;
    uint32_t viewingAreaNo = 0;
    bool isDebug = false;

private:
    // Builds the field layer and the camera over its field, and attaches the field's views.
    void buildField();
    void setUpCamera();
    // Swaps the layout's placed child for the given part, in the same place and depth; null (logged)
    // when the layout has no such child.
    template <typename T>
    std::shared_ptr<T> placeTyped(const std::string& name, std::shared_ptr<T> typed);
    void takeLayout();
    void registerTaps();
    void fitLayout();
    // Every-second step of a field reward button: open when charged, else its countdown; closed when
    // the charge runs again.
    static void followCharge(Field::FieldRewardButton* button, bool charged, uint32_t remainingSec);
    // The golden-sheep and rewarded-stone buttons are offered once the fever tutorial has ended.
    bool rewardButtonsOffered();
    // Every popup the screen holds, kept or not.
    void releasePopups();
    void attentionIconPlayLoop();
    void markerLookPlayLoop();
    void viewingAreaLoop();
    void backgroundFollow();
    void skyScroll();
    void popupPlayLoop();
    // What follows the close of any popup of the farm.
    void anyPopupWillDisappear();
    void anyPopupDidDisappear();
    void sheepCompletePop1Closing();
    void wumbPopClosing(Gacha::GachaPop& pop);
    void wumbPopClosed(Gacha::GachaPop& pop);
    void factoryPopClosed();
    void pickUpRainbowStone(Field::RainbowStone& stone);
    platform::MovieClip* bleatLayer() const;

    // The handed-down player state; the services live as long as the screen does.
    Pro& pro() const;

    // FarmStage
    data::FieldManager* fieldManager() const override;
    Field::Field* fieldView() const override;
    bool hasLeft() const override { return isLeft; }
    lib::delay::DelayProvider& delays() override { return delayProvider; }
    const std::shared_ptr<platform::MovieClip>& popupLayer() const override { return popLayer; }
    std::string stageName() const override { return logName(); }
    // The field model takes the field's views on building and lets them go on leaving.
    void attachField();
    void detachField();

    // SheepArrivals::IFStage
    bool isKnownSheep(uint32_t sheepNo) const override;
    bool isShowingPopup() const override { return popupProvider.isShowingPopup(); }
    bool holdsReturningSheep() const override { return houchiPop != nullptr || newSheepPop != nullptr; }
    data::Sheep* placeSheep(uint32_t sheepNo, bool isGrown, bool showLandOnEffect, uint32_t landOnDelay) override;
    void sheepLanded(data::Sheep& sheep, bool glide) override;
    void showNewSheepPop(std::vector<SheepArrivals::Row>& rows) override;
    void setCameraTouch(bool enabled) override;

    // What the field's sprites draw with, for the whole life of the screen's field views.
    Field::FieldSpriteMasters spriteMasters;
    lib::PopUp::PopUpProvider popupProvider;
    SheepArrivals arrivals;
    FarmOffers farmOffers;
    UnlockChain unlock;
    FarmTutorials farmTutorials;
    NewAreaAnnouncement newArea;
    AttentionSlots slots;
    // Set by _remove: taps and callbacks change nothing afterwards.
    bool isLeft = false;
    // Held by the steps handed to the field model: expired once the screen has been left.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool observing = false;
    // Whether the field reward buttons were offered last frame; they come up in their state when first offered.
    bool rewardButtonsShown = false;
    // Whether a stone may show its far-zoom look: only the marker step gives it one, and stones start
    // with their normal look.
    bool stonesMayBeMinimum = true;
    // Frames of the current run of zoom frames, in which the field stood still.
    int32_t zoomFrames = 0;
};

}  // namespace tovinka::scenes::MainGame
