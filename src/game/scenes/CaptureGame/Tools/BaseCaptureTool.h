#pragma once

#include <memory>
#include <string>

#include "common/ClipCommon.h"
#include "scenes/CaptureGame/Tools/IFCaptureTool.h"
#include "scenes/Common/SheepLinks.h"

namespace tovinka::scenes::CaptureGame::Tools {

// What both nets share: the lists, flags and callbacks the scene sets, the aim mark, the cancel effect
// and the two areas, which are fully transparent and take no taps.
class BaseCaptureTool : public common::ClipCommon, public IFCaptureTool {
public:
    void setDownedCallback(Callback callback) override { downedCallback = std::move(callback); }
    void setSheepEscapedCallback(Callback callback) override { sheepEscapedCallback = std::move(callback); }
    void setHiddenCallback(Callback callback) override { hiddenCallback = std::move(callback); }
    void setCapturedSheepList(SheepList list) override { capturedSheepList_ = std::move(list); }
    void setEscapeSheepList(SheepList list) override { escapeSheepList_ = std::move(list); }
    void setIsCapturedVeradi(bool captured) override { isCapturedVeradi_ = captured; }
    void setIsDelayEscape(bool delayed) override { isDelayEscape_ = delayed; }
    bool isShowing() const override { return isShow; }
    platform::Point shadeCenterGlobalPoint() const override;
    std::shared_ptr<platform::DisplayObject> captureArea() const override { return captureAreaMc; }
    std::shared_ptr<platform::DisplayObject> missArea() const override { return missAreaMc; }
    const SheepList& capturedSheepList() const override { return capturedSheepList_; }
    const SheepList& escapeSheepList() const override { return escapeSheepList_; }
    bool isCapturedVeradi() const override { return isCapturedVeradi_; }
    bool isDelayEscape() const override { return isDelayEscape_; }
    // Hides the aiming parts, then plays the cancel effect.
    void cancel() override;
    void fadeOut() override { gotoAndPlay("fadeout"); }
    void dispose() override;

    // The cancel effect (tests read its label).
    const std::shared_ptr<platform::MovieClip>& cancelEffectClip() const { return cancelEffect; }

    bool isShow = false;

protected:
    BaseCaptureTool(const Common::SheepLinks& links, const std::string& symbol);

    // The named child clip, logged when the art lacks it.
    std::shared_ptr<platform::MovieClip> part(const std::string& child) const;
    // Whether the cancel effect has ended.
    bool cancelEffectHidden() const { return cancelEffect && cancelEffect->currentLabel() == "hidden"; }
    void report(const Callback& callback) {
        if (callback) callback(*this);
    }
    void playSE(const std::string& name) const {
        if (links.playSE) links.playSE(name);
    }

    Common::SheepLinks links;
    std::shared_ptr<platform::MovieClip> shade;
    std::shared_ptr<platform::MovieClip> cancelEffect;
    std::shared_ptr<platform::MovieClip> captureAreaMc;
    std::shared_ptr<platform::MovieClip> missAreaMc;
    Callback downedCallback;
    Callback sheepEscapedCallback;
    Callback hiddenCallback;
    platform::Point adjustPoint;

private:
    SheepList capturedSheepList_;
    SheepList escapeSheepList_;
    bool isCapturedVeradi_ = false;
    bool isDelayEscape_ = false;
};

}  // namespace tovinka::scenes::CaptureGame::Tools
