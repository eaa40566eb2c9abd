/*
 * Starts the game from the command line, runs it and turns the outcome into an exit code. Options
 * are checked and the platform singletons configured first, then a window or headless backend is
 * chosen around one stage, and the game's root is created on it. The backend calls back during the
 * run, and that callback decides whether to go on by looking at the termination code, the failure
 * text and the script's status. Afterwards come the requested outputs, the closing of the app and
 * the teardown, in that order.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Main.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/desktop/ShareSheet.h"
#include "platform/device/TrackingAuthorization.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/lifecycle/Lifecycle.h"
#include "platform/random/Random.h"
#include "platform/runner/CommandLine.h"
#include "platform/runner/DisplayTreeDump.h"
#include "platform/runner/FailureNotice.h"
#include "platform/runner/HeadlessBackend.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/runner/WindowBackend.h"
#include "platform/sdk/AdSimulation.h"
#include "platform/sdk/NativeJournal.h"
#include "platform/sdk/TrackingQuestionCard.h"
#include "system/MySqlLite.h"

namespace {

using namespace tovinka::platform;

// After the run a code is set only while the exit code is still 0, so the earliest problem
// decides: a failed script keeps 3 even if the screenshot cannot be written either.
constexpr int kExitBadInput = 2;
constexpr int kExitScriptFailed = 3;
constexpr int kExitCannotStart = 4;
constexpr int kExitOutputFailed = 5;
constexpr double kDefaultHeadlessSeconds = 10;

// A variable that is set but empty counts as unset. The last fallback is a relative folder, which
// main() makes absolute against the working directory.
std::string defaultStorage() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tovinka";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tovinka";
    return "tovinka-data";
}

// Returns the exit code, so main() can report and leave in a single statement.
int badInput(const std::string& message) {
    std::cerr << "tovinka: " << message << "\n";
    return kExitBadInput;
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
    // With an error code the call reports failure instead of throwing; a folder that already
    // exists is no failure.
    std::filesystem::create_directories(storage, ec);
    if (ec) return badInput("cannot create the storage folder " + storage + ": " + ec.message());
    Files::instance().configure(std::filesystem::absolute(storage).string(),
                                std::filesystem::absolute(assets).string());

    // Parsed before a window is opened or the game created, so a malformed script ends the program
    // early with its message.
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
    for (const auto& word : options->tracking) {
        if (!TrackingAuthorization::instance().configure(word, error)) return badInput(error);
    }
    for (const auto& words : options->share) {
        if (!ShareSheet::instance().configure(words, error)) return badInput(error);
    }
    for (const auto& outcome : options->ads) {
        if (!AdSimulation::instance().pushOutcome(outcome))
            return badInput("unknown ad word \"" + outcome + "\" (known: " + AdSimulation::wordList() + ")");
    }

    Log::setVerbose(options->verbose);
    // The clock's mode has to be chosen before the seed, because without a seed option the seed is
    // read from that clock.
    Clock::instance().reset(options->headless ? Clock::Mode::Virtual : Clock::Mode::Real);
    Random::instance().seed(options->seed ? *options->seed
                                          : static_cast<uint64_t>(Clock::instance().wallMs()));
    if (!Files::instance().openLogFile()) Log::warning("[Runner] cannot open the log file in " + storage);

    if (!ArtLibrary::instance().load(assets + "/art")) return badInput(ArtLibrary::instance().error());

    auto stage = std::make_shared<Stage>();
    stage->setFrameRate(30);
    std::unique_ptr<Backend> backend;
    if (!options->headless) {
        auto window = std::make_unique<WindowBackend>(*stage);
        if (window->open(error)) {
            backend = std::move(window);
            TrackingAuthorization::instance().setQuestionPresenter(&TrackingQuestionCard::present);
        } else {
            // Failing to open a window does not end the program: the clock turns virtual and the
            // empty backend pointer leads into the headless branch below.
            Log::warning("[Runner] " + error + ": running headless");
            Clock::instance().reset(Clock::Mode::Virtual);
        }
    }
    if (!backend) {
        stage->setViewport(Device::instance().windowWidth(), Device::instance().windowHeight());
        Log::setFrameCounter([s = stage.get()] { return s->frameCount(); });
        const std::string journal = Files::instance().storagePath("logs/native-calls.log");
        if (!NativeJournal::instance().openFile(journal)) Log::warning("[Runner] cannot open " + journal);
        backend = std::make_unique<HeadlessBackend>(*stage);
    }

    // The game ends the process through the lifecycle; end the run instead, so the run can finish.
    std::optional<int> terminated;
    Lifecycle::instance().setTerminateHook([&terminated](int code) { terminated = code; });
    Lifecycle::catchTerminationSignals();
    // Asks the backend actually made, not the option, since a window that failed to open has been
    // replaced by a headless run.
    bool headless = dynamic_cast<HeadlessBackend*>(backend.get()) != nullptr;
    // Headless, a failure ends the run; a window shows it until the player closes it.
    std::optional<std::string> failure;
    // Installed before the game is created, so a failure reported during creation is caught too.
    // The first reason is kept and later ones are dropped.
    Lifecycle::instance().setFailureHook([&failure, &stage, headless](const std::string& reason,
                                                                        bool shownByGame) {
        if (failure) return;
        failure = reason;
        if (!headless && !shownByGame) FailureNotice::show(*stage, reason);
    });
    auto root = tovinka::Main::create(*stage, options->server);

    RunLimits limits{options->frames, options->seconds};
    // A headless run has no window to close, so without a limit or a script it would have nothing
    // to end it; it gets 10 seconds.
    if (headless && !limits.frames && !limits.seconds && !script) limits.seconds = kDefaultHeadlessSeconds;
    std::unique_ptr<ScriptRunner> runner;
    if (script)
        runner = std::make_unique<ScriptRunner>(std::move(*script), options->script, *stage, *backend);
    int exitCode = 0;
    bool scriptFailed = false;
    // Returning false ends the run. Termination and headless failures are tested before the script
    // takes its next step.
    backend->run(limits, [&] {
        if (terminated || (failure && headless)) return false;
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
                scriptFailed = true;
                return false;
        }
        return false;
    });
    if (failure) {
        std::cerr << "tovinka: the start-up cannot continue: " << *failure << "\n";
        if (exitCode == 0) exitCode = kExitCannotStart;
    }
    // The outputs are written while the game's root is still on the stage; after the teardown
    // below they would lack it.
    if (!options->screenshot.empty() && !backend->screenshot(options->screenshot)) {
        std::cerr << "tovinka: cannot write the screenshot " << options->screenshot << "\n";
        if (exitCode == 0) exitCode = kExitOutputFailed;
    }
    if (!options->dumpTree.empty() && !DisplayTreeDump::write(*stage, options->dumpTree)) {
        std::cerr << "tovinka: cannot write the display tree " << options->dumpTree << "\n";
        if (exitCode == 0) exitCode = kExitOutputFailed;
    }
    // A run that reached its end closes the app as its window's close would, so its play is saved; one
    // whose script step failed or whose start-up could not go on ends as it stands.
    if (!terminated && !scriptFailed && !failure) backend->closeApp();
    // Takes the root off the stage and gives up this reference before the databases are disposed
    // of.
    stage->removeChild(root.get());
    root.reset();
    tovinka::system::MySqlLite::disposeAll();
    // Both callbacks sit in objects that outlive this function but refer to its locals, the
    // failure text and the stage, so they are removed before those go.
    Lifecycle::instance().setFailureHook(nullptr);
    Log::setFrameCounter(nullptr);
    // The code the game asked for counts only if nothing above has failed.
    if (terminated && exitCode == 0) exitCode = *terminated;
    return exitCode;
}
