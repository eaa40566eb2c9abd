/*
 * Turns an occasion in the game into a picture and a message for the share sheet. Each
 * initializeFor method chooses an art symbol, a crop, a preview scale and a line, and passes them
 * to prepare, with a callback where children of the clip depend on the occasion. prepare renders
 * the clip into shareBitmapData and writes shareMessage, and the share button later sends those
 * two. An initializeFor call therefore has to come before the popup is shown.
 */
#include "scenes/Common/SharePop.h"

#include "Main.h"
#include "data/Master/DecorationMaster.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "platform/time/LocalDate.h"
#include "scenes/MixRoom/SheepBall.h"
#include "system/MyClickManager.h"
#include "system/SysUtil.h"
#include "utilities/MyUtil.h"

namespace tovinka::scenes::Common {

using platform::Log;

namespace {

// Each rectangle is centred on its clip's origin, with x and y at minus half the width and height:
// -116 to 116 across and -95 to 95 down here. A changed size needs its offset changed with it.
constexpr SharePop::Rect TITLE_RECT{-116, -95, 232, 190};
constexpr SharePop::Rect COMPLETION_RECT{-146, -112, 292, 224};
constexpr SharePop::Rect SHEEP_RECT{-110, -90, 220, 180};
constexpr SharePop::Rect MIX_RECT{-116, -95, 232, 190};
constexpr SharePop::Rect DECORATION_RECT{-110, -90, 220, 180};
constexpr double PREVIEW_SCALE = 0.5;
// The completion picture is wider, so it is shrunk more to fill about the same space: 292 * 2 *
// 0.4 is 233.6 across, against 232 * 2 * 0.5 = 232 for the title.
constexpr double COMPLETION_PREVIEW_SCALE = 0.4;

// Stops a named child at a label; a missing child or label is logged and the child left as it is.
void stopChildAt(platform::MovieClip& clip, const std::string& child, const std::string& label) {
    auto target = clip.getChildAs<platform::MovieClip>(child);
    if (!target) {
        Log::write("SharePop: the share clip has no child \"" + child + "\"");
        return;
    }
    target->gotoAndStop(label);
}

}  // namespace

SharePop::SharePop() {
    platform::ArtLibrary::instance().buildInto(*this, "SharePop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    shareButton = getChildAs<platform::MovieClip>("shareButton");
    lineButton = getChildAs<platform::MovieClip>("lineButton");
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    shareText = dynamic_cast<platform::TextField*>(getChildByName("shareText").get());
    if (!shareText) Log::write(logName() + ": no text field \"shareText\" in the art");
    // The art's "preview" child only marks a position. Without it the preview is centred on the
    // popup's origin.
    if (auto place = getChildByName("preview")) {
        previewX = place->x();
        previewY = place->y();
    }
    // Starts from the format set in the art, so its other properties are kept and just the two
    // spacings are overridden.
    txtFormat = shareText ? shareText->defaultTextFormat() : platform::TextFormat{};
    txtFormat.letterSpacing = -0.5;
    txtFormat.leading = -3;
    registerButtons({shareButton, lineButton, closeButton});
    // Without a click manager the popup still has its art and can prepare shares, but its buttons
    // get no handlers. Setup that does not depend on taps belongs above this line.
    if (!main || !main->myClickManager) return;
    auto& taps = *main->myClickManager;
    taps.addEventListener(shareButton, [this](platform::MouseEvent&) { tapShareButton(); });
    taps.addEventListener(lineButton, [](platform::MouseEvent&) { system::SysUtil::openInstagramFriend(); });
    taps.addEventListener(closeButton, [this](platform::MouseEvent&) {
        if (main && main->soundMaster) main->soundMaster->playSE("BUTTON");
        close();
    });
}

// The product name serves as both heading and hashtag. For "Farm" the first line is "Farm" and the
// last is " #Farm", with the starred line between them.
std::string SharePop::shareTextFor(const std::string& productName, const std::string& line) {
    return productName + "\n" + " \u2605" + line + "\u2605\n" + " #" + productName;
}

void SharePop::prepare(const std::string& symbol, Rect rect, double previewScale, const std::string& line,
                       const std::function<void(platform::MovieClip&)>& setUp) {
    auto& art = platform::ArtLibrary::instance();
    if (!art.hasSymbol(symbol)) Log::write(logName() + ": no share clip \"" + symbol + "\"; the picture stays black");
    shareClip = art.hasSymbol(symbol) ? art.createClip(symbol) : nullptr;
    // The children have to be set before the next step renders the clip; later changes to the clip
    // would not show in the picture. The callback is used only during this call and is not stored.
    if (shareClip && setUp) setUp(*shareClip);
    shareBitmapData = utilities::MyUtil::clipToBitmapData(shareClip.get(), rect.x, rect.y, rect.width, rect.height,
                                                          PICTURE_SCALE);
    // The popup may be prepared many times, so the preview of the previous share is taken off
    // before a new one is added.
    if (tmpBitmap && tmpBitmap->parent()) tmpBitmap->parent()->removeChild(tmpBitmap.get());
    tmpBitmap = std::make_shared<platform::Bitmap>(shareBitmapData, true);
    tmpBitmap->setScaleX(previewScale);
    tmpBitmap->setScaleY(previewScale);
    // A bitmap is placed by its top-left corner, so half its displayed size is subtracted to
    // centre it. For the title, 232 * 2 * 0.5 / 2 = 116 to the left and 190 * 2 * 0.5 / 2 = 95 up.
    tmpBitmap->setX(previewX - rect.width * PICTURE_SCALE * previewScale / 2);
    tmpBitmap->setY(previewY - rect.height * PICTURE_SCALE * previewScale / 2);
    // The preview is added on top of the art, so it must not take taps meant for what lies under
    // it.
    tmpBitmap->setMouseEnabled(false);
    addChild(tmpBitmap);
    shareMessage = shareTextFor(main ? main->appName : "", line);
    if (shareText) {
        shareText->setText(shareMessage);
        shareText->setDefaultTextFormat(txtFormat);
    }
}

void SharePop::initializeForApp() {
    prepare("MC_SHARE_TITLE", TITLE_RECT, PREVIEW_SCALE, "I'm on the coziest farm there is!", nullptr);
}

// The date is read once, when the share is prepared, and drawn into the picture. A clip without
// the date field is still rendered, just without a date.
void SharePop::prepareCompletion(const std::string& symbol, const std::string& line) {
    const std::string date = platform::LocalDate::formatPattern(platform::LocalDate::nowMs(), "yyyy/MM/dd");
    prepare(symbol, COMPLETION_RECT, COMPLETION_PREVIEW_SCALE, line, [this, date](platform::MovieClip& clip) {
        auto* field = dynamic_cast<platform::TextField*>(clip.getChildByName("dateText").get());
        if (!field) {
            Log::write(logName() + ": the completion clip has no \"dateText\"");
            return;
        }
        field->setText(date);
    });
}

void SharePop::initializeForED1() {
    prepareCompletion("MC_SHARE_ED1", "I've rounded up 100 kinds of sheep!");
}

void SharePop::initializeForED2() {
    prepareCompletion("MC_SHARE_ED2", "I've rounded up every single kind of sheep!");
}

// An empty variety is the sign of an unknown kind, whether the master lacks it or there is no
// master at all. Callers test for it and then leave the clip's sheep at the frame the art gives
// it.
SharePop::Kind SharePop::kindOf(uint32_t no) const {
    const data::Master::SheepMaster* sheep = main && main->master ? main->master->sheep.get() : nullptr;
    Kind kind{sheep ? sheep->name(no) : "", sheep ? sheep->variety(no) : ""};
    if (kind.variety.empty()) Log::write(logName() + ": kind " + std::to_string(no) + " is unknown; the sheep is left");
    return kind;
}

void SharePop::initializeForNewSheep(uint32_t no) {
    const Kind kind = kindOf(no);
    prepare("MC_SHARE_NEW_SHEEP", SHEEP_RECT, PREVIEW_SCALE, "I discovered " + kind.name + "!",
            [variety = kind.variety](platform::MovieClip& clip) {
                if (!variety.empty()) stopChildAt(clip, "sheep", variety);
            });
}

void SharePop::initializeForMix(uint32_t no, const std::vector<data::SheepData>& sheepList) {
    const Kind kind = kindOf(no);
    const std::string& variety = kind.variety;
    const data::Master::SheepMaster* sheepKinds = main && main->master ? main->master->sheep.get() : nullptr;
    // Stops before prepare, so the message, picture and preview remain as they were.
    if (!sheepKinds) {
        Log::write(logName() + ": no sheep kinds; the mix has nothing to share");
        return;
    }
    auto ball = std::make_shared<MixRoom::SheepBall>(*sheepKinds);
    prepare("MC_SHARE_MIX", MIX_RECT, PREVIEW_SCALE, "I mixed a " + kind.name + "!",
            [&](platform::MovieClip& clip) {
                // The ball of the mixed sheep takes the place the art keeps for it.
                if (auto place = clip.getChildByName("sheepBall")) {
                    ball->setX(place->x());
                    ball->setY(place->y());
                    // Inserting at the placeholder's index pushes the placeholder up by one, and
                    // removing it leaves the ball at that depth. With the placeholder at 3, the
                    // ball becomes 3, the placeholder moves to 4 and goes.
                    clip.addChildAt(ball, clip.getChildIndex(place.get()));
                    clip.removeChild(place.get());
                } else {
                    Log::write(logName() + ": the mix clip has no \"sheepBall\"");
                }
                ball->update(sheepList);
                if (!variety.empty()) stopChildAt(clip, "resultSheep", variety);
            });
    // By now the picture has been rendered, so the ball is no longer needed. Disposing it before
    // prepare would take it away from the rendering.
    ball->dispose();
}

void SharePop::initializeForNewDecoration(uint32_t no) {
    const data::Master::DecorationMaster* decoration = main && main->master ? main->master->decoration.get() : nullptr;
    const std::string name = decoration ? decoration->name(no) : "";
    const std::string code = decoration ? decoration->code(no) : "";
    if (code.empty()) Log::write(logName() + ": landmark " + std::to_string(no) + " is unknown; it is left");
    prepare("MC_SHARE_DECORATION", DECORATION_RECT, PREVIEW_SCALE, "I built a " + name + "!",
            [code](platform::MovieClip& clip) {
                // The decoration's frame label is its code with "_1" appended, so a code "barn"
                // would stop the child at "barn_1".
                if (!code.empty()) stopChildAt(clip, "decoration", code + "_1");
            });
}

void SharePop::tapShareButton() {
    if (main && main->soundMaster) main->soundMaster->playSE("BUTTON");
    system::SysUtil::openShare(shareMessage, shareBitmapData);
}

void SharePop::dispose() {
    // The tap handlers hold the raw popup, so they are dropped before the base class tears it
    // down.
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
