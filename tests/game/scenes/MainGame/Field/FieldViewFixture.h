#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "FieldSpritesFixture.h"
#include "data/FieldManager.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "scenes/MainGame/Field/ClipChildPath.h"
#include "scenes/MainGame/Field/Field.h"
#include "scenes/MainGame/Field/FieldArtBinding.h"
#include "scenes/MainGame/Field/FieldViewFactory.h"
#include "support/FieldFixture.h"

namespace tovinka::testing {

// The shipped art with the field's classes bound, a player state and field model on it (FieldWorld),
// and the farm view attached the way the farm scene does it: a new Field on a stage, its view factory,
// setClips with no scene.
class FieldViewFixture : public FieldSpritesFixture {
protected:
    using Field = scenes::MainGame::Field::Field;

    void SetUp() override {
        FieldSpritesFixture::SetUp();
        scenes::MainGame::Field::FieldArtBinding::bind(platform::ArtLibrary::instance(), [this] {
            return scenes::MainGame::Field::FieldArtBinding::Context{masters.get(), currentPro};
        });
        world = std::make_unique<FieldWorld>();
        currentPro = world->pro.get();
        stage = std::make_shared<platform::Stage>();
        platform::Log::clearHistory();
    }
    void TearDown() override {
        if (world && world->field && world->field->hasClip) world->field->removeClips();
        if (field) field->dispose();
        field.reset();
        world.reset();
        FieldSpritesFixture::TearDown();
    }

    // A new field on the stage, its factory and its setup, for the model to attach to.
    Field& buildField(data::FieldManager* model) {
        if (field) {
            stage->removeChild(field.get());
            field->dispose();
        }
        factory = std::make_unique<scenes::MainGame::Field::FieldViewFactory>(
            *masters, currentPro, currentPro && currentPro->links().master ? currentPro->links().master->price.get()
                                                                           : nullptr);
        field = std::make_shared<Field>();
        field->setup(&factory->sprites(), model);
        stage->addChild(field);
        return *field;
    }
    // Builds a new field and attaches the model to it.
    Field& attach(data::FieldManager& model, data::IFFieldScene* scene = nullptr) {
        Field& built = buildField(&model);
        model.setClips(built, scene, *factory);
        return built;
    }

    static platform::MovieClip& clipAt(platform::DisplayObjectContainer& root, const std::string& path) {
        auto* mc = scenes::MainGame::Field::ClipChildPath::clip(root, path, "test");
        if (!mc) ADD_FAILURE() << "no clip " << path;
        static platform::MovieClip none;
        return mc ? *mc : none;
    }

    std::unique_ptr<FieldWorld> world;
    const Pro* currentPro = nullptr;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<scenes::MainGame::Field::FieldViewFactory> factory;
    std::shared_ptr<Field> field;
};

}  // namespace tovinka::testing
