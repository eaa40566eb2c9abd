#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/art/ArtLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/files/Files.h"
#include "platform/random/Random.h"
#include "platform/runner/CommandLine.h"
#include "platform/runner/HeadlessBackend.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/runner/WindowBackend.h"
#include "platform/sdk/AdSimulation.h"

namespace {

using namespace tovinka::platform;

constexpr int kExitBadInput = 2;
constexpr int kExitScriptFailed = 3;
constexpr double kDefaultHeadlessSeconds = 10;

std::string defaultStorage() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tovinka";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tovinka";
    return "tovinka-data";
}

int badInput(const std::string& message) {
    std::cerr << "tovinka: " << message << "\n";
    return kExitBadInput;
}

// A small scene from the catalogue that shows the platform at work until the game's start-up exists.
void buildDemo(Stage& stage) {
    auto& art = ArtLibrary::instance();
    stage.addChild(art.createClip("DEMO_BACKGROUND"));
    auto title = art.createClip("DEMO_TITLE");
    title->setX(320);
    title->setY(200);
    stage.addChild(title);
    auto sheep = art.createClip("DEMO_SHEEP");
    sheep->setX(300);
    sheep->setY(560);
    stage.addChild(sheep);
    auto button = art.createClip("DEMO_BUTTON");
    button->setName("demoButton");
    button->setX(320);
    button->setY(860);
    stage.addChild(button);
    auto taps = std::make_shared<int>(0);
    MovieClip* raw = button.get();
    button->addEventListener(MouseEvent::MOUSE_DOWN, [raw](Event&) { raw->gotoAndStop("down"); });
    button->addEventListener(MouseEvent::ROLL_OUT, [raw](Event&) { raw->gotoAndStop("up"); });
    button->addEventListener(MouseEvent::CLICK, [raw, taps](Event&) {
        raw->gotoAndStop("up");
        ++*taps;
        if (auto text = std::dynamic_pointer_cast<TextField>(raw->getChildByName("countText"))) {
            text->setText("taps: " + std::to_string(*taps));
        }
        Log::write("[Demo] button tapped " + std::to_string(*taps) + " times");
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return badInput(error);
    if (options->help) {
        std::cout << CommandLine::usage();
        return 0;
    }

    std::string assets = options->assets.empty() ? TOVINKA_DEFAULT_ASSETS : options->assets;
    if (!std::filesystem::is_directory(assets))
        return badInput("the assets folder " + assets + " is missing");
    std::string storage = options->storage.empty() ? defaultStorage() : options->storage;
    std::error_code ec;
    std::filesystem::create_directories(storage, ec);
    if (ec) return badInput("cannot create the storage folder " + storage + ": " + ec.message());
    Files::instance().configure(std::filesystem::absolute(storage).string(),
                                std::filesystem::absolute(assets).string());

    std::optional<Script> script;
    if (!options->script.empty()) {
        std::ifstream in(options->script, std::ios::binary);
        if (!in) return badInput("cannot read the script " + options->script);
        std::stringstream text;
        text << in.rdbuf();
        script = Script::parse(text.str(), options->script, error);
        if (!script) return badInput(error);
    }
    if (!Device::instance().configure(options->device))
        return badInput("unknown device \"" + options->device + "\"");
    for (const auto& outcome : options->ads) {
        if (!AdSimulation::instance().pushOutcome(outcome))
            return badInput("unknown ad outcome \"" + outcome + "\"");
    }

    Clock::instance().reset(options->headless ? Clock::Mode::Virtual : Clock::Mode::Real);
    Random::instance().seed(options->seed ? *options->seed
                                          : static_cast<uint64_t>(Clock::instance().wallMs()));
    if (!Files::instance().openLogFile()) Log::write("[Runner] cannot open the log file in " + storage);

    if (!ArtLibrary::instance().load(assets + "/art")) return badInput(ArtLibrary::instance().error());

    auto stage = std::make_shared<Stage>();
    stage->setFrameRate(30);
    std::unique_ptr<Backend> backend;
    if (!options->headless) {
        auto window = std::make_unique<WindowBackend>(*stage);
        if (window->open(error)) {
            backend = std::move(window);
        } else {
            Log::write("[Runner] " + error + ": running headless");
            Clock::instance().reset(Clock::Mode::Virtual);
        }
    }
    if (!backend) {
        stage->setViewport(Device::instance().windowWidth(), Device::instance().windowHeight());
        Log::setFrameCounter([s = stage.get()] { return s->frameCount(); });
        backend = std::make_unique<HeadlessBackend>(*stage);
    }

    buildDemo(*stage);

    RunLimits limits{options->frames, options->seconds};
    bool headless = dynamic_cast<HeadlessBackend*>(backend.get()) != nullptr;
    if (headless && !limits.frames && !limits.seconds && !script) limits.seconds = kDefaultHeadlessSeconds;
    std::unique_ptr<ScriptRunner> runner;
    if (script)
        runner = std::make_unique<ScriptRunner>(std::move(*script), options->script, *stage, *backend);
    int exitCode = 0;
    backend->run(limits, [&] {
        if (!runner) return true;
        switch (runner->step()) {
            case ScriptRunner::Status::Running:
                return true;
            case ScriptRunner::Status::Finished:
                // A headless script without limits ends with its last step; a window stays open.
                return !headless || limits.frames || limits.seconds;
            case ScriptRunner::Status::Quit:
                return false;
            case ScriptRunner::Status::Failed:
                std::cerr << "tovinka: " << runner->failure() << "\n";
                exitCode = kExitScriptFailed;
                return false;
        }
        return false;
    });
    if (!options->screenshot.empty() && !backend->screenshot(options->screenshot)) {
        std::cerr << "tovinka: cannot write the screenshot " << options->screenshot << "\n";
    }
    Log::setFrameCounter(nullptr);
    return exitCode;
}
