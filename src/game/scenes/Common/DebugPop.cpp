/*
 * Binds the art of a debug popup to a table of actions on the running game, and shows a log in
 * columns beside a line of economy figures. A tap and a call to pressButton take the same route:
 * the name is found in buttons(), the farm's loop is stopped if the entry reloads, the sound plays
 * and the member function runs. Skips that change the day end in toFarm, while reloading actions
 * close the popup and hand over to DebugReload. setGameScene has to come before a press for the
 * loop stop and the grid switch to have a target.
 */
#include "scenes/Common/DebugPop.h"

#include "Main.h"
#include "Pro.h"
#include "data/DebugManager.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/CaptureMaster.h"
#include "data/Master/Master.h"
#include "lib/VerticalScroll.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/desktop/Clipboard.h"
#include "platform/display/TextField.h"
#include "scenes/MainGame/GameScene.h"
#include "system/DebugReload.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"
#include "utilities/MoneyUtils.h"
#include "utilities/RandomUtils.h"

namespace tovinka::scenes::Common {
namespace {

using utilities::MoneyUtils;
using Preset = data::DebugPreset::Kind;

// A double, since the amount is far beyond the range of a 64-bit integer (about 1.8e19).
constexpr double ADD_MONEY = 1e63;
constexpr double ADD_STONES = 500;
constexpr uint32_t ADD_SHEEP = 20;
constexpr uint32_t MAX_LEVEL = 99;

// Gives null for a missing holder, a missing child and a child of another type alike, so callers
// test one pointer. The pointer does not own the field.
platform::TextField* textIn(const platform::DisplayObjectContainer* holder, const std::string& name) {
    return holder ? dynamic_cast<platform::TextField*>(holder->getChildByName(name).get()) : nullptr;
}

}  // namespace

const std::vector<DebugPop::Button>& DebugPop::buttons() {
    // Built on first use and shared by the constructor and pressButton. The flag is true for
    // exactly those entries whose action calls DebugReload; a new action of that kind needs it
    // too, or the farm's loop would still run during the reload.
    static const std::vector<Button> table = {
        {"houchiCheckButton", false, &DebugPop::checkStocks},
        {"houchiMaxButton", false, &DebugPop::houchiMax},
        {"autoButton", false, &DebugPop::autoOneDay},
        {"auto10Button", false, &DebugPop::auto10},
        {"auto50Button", false, &DebugPop::auto50},
        {"auto100Button", false, &DebugPop::auto100},
        {"auto150Button", false, &DebugPop::auto150},
        {"auto200Button", false, &DebugPop::auto200},
        {"setClipboardButton", false, &DebugPop::setToClipboard},
        {"posDebugButton", false, &DebugPop::posDebug},
        {"masterReloadButton", true, &DebugPop::masterReload},
        {"dataResetButton", true, &DebugPop::masterReload},
        {"dataRestoreButton1", true, &DebugPop::restore1},
        {"dataRestoreButton2", true, &DebugPop::restore2},
        {"addMoneyButton", false, &DebugPop::addMoney},
        {"addRainbowStoneButton", false, &DebugPop::addRainbowStone},
        {"ed1Button", true, &DebugPop::ed1},
        {"ed2Button", true, &DebugPop::ed2},
        {"tutorialFinishedButton", false, &DebugPop::tutorialFinished},
        {"captureLevelMaxButton", false, &DebugPop::captureLevelMax},
        {"addSheepButton", false, &DebugPop::addSheep},
        {"feverSkipButton", false, &DebugPop::feverSkip},
        {"logDeleteButton", false, &DebugPop::logDelete},
        {"decoAllDelButton", true, &DebugPop::decoAllDel},
        {"decoAllG1Button", true, &DebugPop::decoAllG1},
        {"decoAllG2Button", true, &DebugPop::decoAllG2},
        {"closeButton", false, &DebugPop::closePop},
        {"scrollResetButton", false, &DebugPop::scrollReset},
        {"logReverseButton", false, &DebugPop::logReverse},
    };
    return table;
}

DebugPop::DebugPop() {
    // Has to come first: the lookups below search the children that this call adds. A child that
    // is not found leaves a null pointer, which the later methods test before use.
    platform::ArtLibrary::instance().buildInto(*this, "DebugPop");
    warningLog = textIn(this, "warningLog");
    infoText = textIn(this, "infoText");
    scrollContainer = getChildAs<platform::MovieClip>("scrollContainer");
    container = scrollContainer ? scrollContainer->getChildAs<platform::MovieClip>("container") : nullptr;
    if (container) {
        if (auto mask = scrollContainer->getChildAs<platform::MovieClip>("scrollMask"))
            container->setMask(mask);
        // Exists only if the container was found, so the other methods need to test scrollArea
        // alone.
        scrollArea = std::make_unique<lib::VerticalScroll>(container);
        scrollBack = container->getChildByName("scrollBack");
        for (size_t i = 0; i < columns.size(); ++i) {
            columns[i] = textIn(container.get(), COLUMN_NAMES[i]);
            // The event and value columns grow rightwards, the figures leftwards.
            if (columns[i]) {
                // The indexes follow COLUMN_NAMES: 1 is eventText and 2 is valueText, and the
                // other seven align right.
                columns[i]->setAutoSize(i == 1 || i == 2 ? platform::TextFieldAutoSize::Left
                                                         : platform::TextFieldAutoSize::Right);
            }
        }
    } else {
        platform::Log::write(logName() + ": the art has no log container; the log is not shown");
    }
    std::vector<std::shared_ptr<platform::MovieClip>> clips;
    for (const Button& button : buttons()) {
        auto clip = getChildAs<platform::MovieClip>(button.name);
        // A button absent from the art gets no tap handler, but pressButton can still run its
        // action, because it searches the table and not the clips.
        if (!clip) {
            platform::Log::write(logName() + ": no button \"" + button.name + "\" in the art");
            continue;
        }
        clips.push_back(clip);
        if (main && main->myClickManager) {
            main->myClickManager->addEventListener(
                clip, [this, name = std::string(button.name)](platform::MouseEvent&) { pressButton(name); });
        }
    }
    registerButtons(clips);
    if (warningLog) warningLog->setText("");
}

DebugPop::~DebugPop() = default;

bool DebugPop::pressButton(const std::string& name) {
    for (const Button& button : buttons()) {
        if (name != button.name) continue;
        // The loop is stopped before the action, so it is already halted when the reload begins.
        // Without a scene the reload goes ahead and only a log line tells of it.
        if (button.reloads && gameScene) {
            gameScene->stopPlayLoop();
        } else if (button.reloads) {
            platform::Log::write(logName() + ": no farm scene is set; the reload runs without stopping its loop");
        }
        playSE("BUTTON");
        (this->*button.action)();
        return true;
    }
    platform::Log::write(logName() + ": no button " + name);
    return false;
}

void DebugPop::willAppear() {
    BasePopUp::willAppear();
    // The log is a snapshot, not refreshed per frame, so entries added since the last showing
    // appear here. The scroll position is reset afterwards, when the content has its new height.
    refreshLog();
    scrollReset();
}

void DebugPop::playLoop() {
    BasePopUp::playLoop();
    if (scrollArea) scrollArea->playLoop();
    // The counter starts at 0, so the first frame takes it to -1 and fills the figures at once. It
    // is then set to 20 and counts 19, 18 and so on, reaching 0 for the next refresh 20 frames
    // later.
    if (--refreshInterval <= 0) {
        refreshInterval = REFRESH_INTERVAL;
        refreshInfo();
    }
}

void DebugPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    // The scroll area is disposed before it is released, and playLoop skips it once the pointer is
    // null. The scene is only forgotten, as the popup does not own it.
    if (scrollArea) scrollArea->dispose();
    scrollArea.reset();
    gameScene = nullptr;
    BasePopUp::dispose();
}

void DebugPop::refreshInfo() {
    const Pro* pro = main ? main->pro.get() : nullptr;
    if (!infoText || !pro) return;
    const std::string separator = ",   ";
    // The first line shows money, rainbow stones, sheep over capacity and estimated sales; the
    // second shows the sheep total, sheep average and workshop average. Amounts go through the
    // unit format, while stones and sheep counts are plain integers.
    infoText->setText("所持金:" + MoneyUtils::convertToOriginalUnitFormat(pro->money()) + separator +
                      "虹の石:" + std::to_string(pro->rainbowStone()) + separator +
                      "羊:" + std::to_string(pro->fieldSheepCount()) + "/" +
                      std::to_string(pro->totalSheepCapacity()) + "匹" + separator +
                      "売上目安:" + MoneyUtils::convertToOriginalUnitFormat(pro->sales().salesPerDay()) + separator +
                      "\n" + "羊合計:" + MoneyUtils::convertToOriginalUnitFormat(pro->sales().totalSheepSales()) +
                      separator + "羊平均:" + MoneyUtils::convertToOriginalUnitFormat(pro->sales().avgSheepSales()) +
                      separator + "工房平均:" + MoneyUtils::convertToOriginalUnitFormat(pro->sales().avgFactoryRate()));
}

void DebugPop::refreshLog() {
    if (!main || !main->pro) return;
    // Entry i belongs to COLUMN_NAMES[i], so logColumns has to keep that order and supply an entry
    // for each column.
    const auto texts = data::DebugManager::logColumns(main->pro->developer().logData(), isReverseLogDisplay);
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i]) columns[i]->setText(texts[i]);
    }
    // Read after the texts are set, because auto-sizing changes the column's height with its text.
    // The scroll range is refreshed last, when the container has its final size.
    if (scrollBack && columns[1]) scrollBack->setHeight(columns[1]->height());
    if (scrollArea) scrollArea->refreshContainerSize();
}

void DebugPop::setToClipboard() {
    if (main && main->pro)
        platform::Clipboard::instance().setText(data::DebugManager::logCopyText(main->pro->developer().logData()));
}

void DebugPop::checkStocks() {
    const Pro* pro = main ? main->pro.get() : nullptr;
    if (!pro) return;
    std::vector<std::string> messages;
    if (pro->amiStock() > 0)
        messages.push_back("あみを使いきっていません。@ " + std::to_string(pro->amiStock()));
    if (pro->toamiStock() > 0)
        messages.push_back("投あみを使いきっていません。@ " + std::to_string(pro->toamiStock()));
    if (pro->normalGachaStock() > 0) {
        messages.push_back("ノーマルガチャを使いきっていません。@ " +
                           std::to_string(pro->normalGachaStock()));
    }
    if (pro->goldGachaStock() > 0) {
        messages.push_back("ゴールドガチャチケットを使いきっていません。@ " +
                           std::to_string(pro->goldGachaStock()));
    }
    if (pro->isChargedFever()) messages.push_back("フィーバーが残っています。");
    if (pro->missions().existsCanReceiveRewardAchievement()) messages.push_back("受け取り可能な目標・実績があります。");
    if (messages.empty() || !warningLog) return;
    std::string text;
    // The line break goes before every message but the first. With an amiStock of 3 and a charged
    // fever, the text is two lines: the first ends in "@ 3" and the second is the fever message.
    for (const std::string& message : messages) text += (text.empty() ? "" : "\n") + message;
    warningLog->setText(text);
}

void DebugPop::scrollReset() {
    if (scrollArea) scrollArea->resetScrollPosition();
}

void DebugPop::logReverse() {
    isReverseLogDisplay = !isReverseLogDisplay;
    // The flag is only an input to logColumns, so the columns must be rebuilt for the new order to
    // show.
    refreshLog();
}

// Callers run this as their last step, after the time skip has changed the player state.
void DebugPop::toFarm() {
    close();
    if (main && main->sceneController) main->sceneController->toScene(MainGame::GameScene::TYPE);
}

void DebugPop::houchiMax() {
    if (!main || !main->debug) return;
    // HOUCHI_SEC is 10,800 seconds, which is three hours.
    main->debug->houchi(HOUCHI_SEC);
    main->pro->records().count(Total::Skip);
    toFarm();
}

void DebugPop::autoOneDay() {
    if (!main || !main->debug) return;
    main->debug->autoSkip();
    main->pro->houchiCheck();
    main->debug->houchi(HOUCHI_SEC, true);
    main->pro->records().count(Total::Skip);
    // Comes after the skip steps and the count, so the entry is added once they have all run.
    main->debug->addLogForSkip();
    toFarm();
}

// The button table holds pointers to functions without parameters, so auto10 to auto200 exist to
// bind the number of days.
void DebugPop::autoDays(uint32_t days) {
    if (!main || !main->debug) return;
    main->debug->autoSkipDays(days);
    toFarm();
}

void DebugPop::feverSkip() {
    if (main && main->debug) main->debug->feverSkip();
    // This skip leaves the popup open, so the log on screen has to be rebuilt here.
    refreshLog();
}

void DebugPop::posDebug() {
    if (gameScene) {
        gameScene->switchDebug();
    } else {
        platform::Log::write(logName() + ": no farm scene is set; there is no tile grid to switch");
    }
}

void DebugPop::captureLevelMax() {
    if (!main || !main->pro || !main->master || !main->master->capture) return;
    Pro& pro = *main->pro;
    pro.captures().setCaptureLevel(MAX_LEVEL);
    pro.captures().setCaptureNextExp(main->master->capture->nextLevelExp(MAX_LEVEL));
    // Derived from the value set one line earlier, so the order matters. The experience ends 3
    // short of the next level: a requirement of 1000 gives 997.
    pro.captures().setCaptureExp(pro.captures().captureNextExp() - 3);
}

void DebugPop::tutorialFinished() {
    if (!main || !main->pro) return;
    Pro& p = *main->pro;
    // Only the seven listed tutorials are finished; one added to the enum later stays open until
    // it is listed here.
    for (Tutorial tutorial : {Tutorial::Op, Tutorial::Capture, Tutorial::Mix, Tutorial::Gacha, Tutorial::Fever,
                              Tutorial::RainbowStone, Tutorial::RainbowStoneAuto}) {
        p.progress().finish(tutorial);
    }
}

void DebugPop::addSheep() {
    data::FieldManager* field = main && main->gameManager ? main->gameManager->fieldManager.get() : nullptr;
    if (!field) return;
    // The random number is drawn anew for each of the 20 sheep, so one batch can be mixed.
    for (uint32_t i = 0; i < ADD_SHEEP; ++i)
        field->addSheep(utilities::RandomUtils::range(1, 2), false, true);
}

void DebugPop::addMoney() {
    if (main && main->pro) main->pro->addMoney(ADD_MONEY);
}

void DebugPop::addRainbowStone() {
    if (main && main->pro) main->pro->addRainbowStone(ADD_STONES);
}

void DebugPop::logDelete() {
    if (main && main->pro) main->pro->developer().clearLog();
    // The columns hold copies of the text, so clearing the data alone would leave the old lines on
    // screen.
    refreshLog();
}

void DebugPop::masterReload() {
    // The popup closes before the state is replaced; the reloading actions below keep the same
    // order.
    close();
    if (main) system::DebugReload::resetAll(*main);
}

void DebugPop::ed1() {
    close();
    if (main) system::DebugReload::preset(*main, Preset::Ed1);
}

void DebugPop::ed2() {
    close();
    if (main) system::DebugReload::preset(*main, Preset::Ed2);
}

void DebugPop::restore1() {
    close();
    if (main) system::DebugReload::preset(*main, Preset::Restore1);
}

void DebugPop::restore2() {
    close();
    if (main) system::DebugReload::preset(*main, Preset::Restore2);
}

void DebugPop::decoAllDel() {
    close();
    // The numbers are level and grade, as in Reloads::landmarks: removal is level 0, while the two
    // buttons below use level 1 with grade 1 or 2.
    if (main) system::DebugReload::landmarks(*main, 0, 1);
}

void DebugPop::decoAllG1() {
    close();
    if (main) system::DebugReload::landmarks(*main, 1, 1);
}

void DebugPop::decoAllG2() {
    close();
    if (main) system::DebugReload::landmarks(*main, 1, 2);
}

}  // namespace tovinka::scenes::Common
