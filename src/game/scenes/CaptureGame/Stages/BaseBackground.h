#pragma once

#include <memory>
#include <string>

#include "common/ClipCommon.h"
#include "scenes/CaptureGame/Stages/IFStageBackground.h"

namespace tovinka::scenes::CaptureGame::Stages {

// The common base of the area backgrounds: no per-frame behaviour, and none for each placed child until
// a concrete background binds its art.
class BaseBackground : public common::ClipCommon, public IFStageBackground {
public:
    BaseBackground() = default;

    void playLoop() override {}
    std::shared_ptr<platform::MovieClip> sheepLayerDummy() const override { return _sheepLayerDummy; }
    std::shared_ptr<platform::MovieClip> frontObjLeft() const override { return _frontObjLeft; }
    std::shared_ptr<platform::MovieClip> frontObjRight() const override { return _frontObjRight; }
    void dispose() override;

protected:
    // Builds the symbol's art and looks up "_sheepLayerDummy" and, with front objects,
    // "_frontObjLeft" and "_frontObjRight"; a missing child is logged and stays none.
    void bindArt(const std::string& symbol, bool withFrontObjects);

    std::shared_ptr<platform::MovieClip> _sheepLayerDummy;
    std::shared_ptr<platform::MovieClip> _frontObjLeft;
    std::shared_ptr<platform::MovieClip> _frontObjRight;

private:
    std::shared_ptr<platform::MovieClip> placed(const std::string& child) const;
};

}  // namespace tovinka::scenes::CaptureGame::Stages
