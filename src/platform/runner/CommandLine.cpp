/*
 * Turns the program's arguments into a CommandLine value, or into a message saying what is wrong
 * with them. Parsing goes once from left to right and stops at the first mistake, so the caller
 * gets a complete result or none. Numbers go through a strict text-to-number helper, names and
 * paths are stored as given, and the words for the tracking service and the share sheet are judged
 * by those classes. The help text is a separate literal, so a new option has to be added both to
 * the parser and there.
 */
#include "platform/runner/CommandLine.h"

#include <charconv>

#include "platform/desktop/ShareSheet.h"
#include "platform/device/TrackingAuthorization.h"

namespace tovinka::platform {
namespace {

// Succeeds only if the whole text is one number: "12" gives 12, while "12x" stops at the x and is
// refused. std::from_chars skips no leading spaces, takes no plus sign and ignores the locale; an
// empty text or a value too large for T comes back through ec. After a refusal out may already
// hold the part that was read, so it must not be used then.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The program's own name must not be in args, since the first element is already read as an
// option. On success error is left as it was; on failure it holds the message and the result is
// empty.
std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Takes the next argument as the option's value and moves i onto it, so that the loop does
        // not read it again as an option. A single dash is let through: in "--frames -5" the -5 is
        // taken here and then refused by the number check, with its more exact message.
        auto value = [&](std::string& out) {
            // A following option is no value: "--frames --headless" lacks its number.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + option + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so a mistake later in the line is still reported.
            line.help = true;
        } else if (option == "--headless") {
            line.headless = true;
        } else if (option == "--verbose") {
            line.verbose = true;
        } else if (option == "--seconds") {
            double s = 0;
            if (!value(text)) return std::nullopt;
            // For a double, fractions and exponents are read too: 2.5 and 1e3 pass, while 0 and -1
            // are refused.
            if (!parseNumber(text, s) || s <= 0) {
                error = "--seconds expects a positive number, not \"" + text + "\"";
                return std::nullopt;
            }
            line.seconds = s;
        } else if (option == "--frames") {
            long long n = 0;
            if (!value(text)) return std::nullopt;
            // With a whole-number type, reading 1.5 stops at the point; the text left over makes
            // it fail.
            if (!parseNumber(text, n) || n <= 0) {
                error = "--frames expects a positive whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            line.frames = n;
        } else if (option == "--seed") {
            uint64_t n = 0;
            if (!value(text)) return std::nullopt;
            // Zero is a valid seed, so no range is tested. A minus sign already fails in
            // from_chars because the type is unsigned.
            if (!parseNumber(text, n)) {
                error = "--seed expects a whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            line.seed = n;
        } else if (option == "--script") {
            // The value goes straight into its field, as for the other file, folder, device and
            // server options below. Given twice, the later one replaces the earlier.
            if (!value(line.script)) return std::nullopt;
        } else if (option == "--storage") {
            if (!value(line.storage)) return std::nullopt;
        } else if (option == "--assets") {
            if (!value(line.assets)) return std::nullopt;
        } else if (option == "--screenshot") {
            if (!value(line.screenshot)) return std::nullopt;
        } else if (option == "--dump-tree") {
            if (!value(line.dumpTree)) return std::nullopt;
        } else if (option == "--device") {
            if (!value(line.device)) return std::nullopt;
        } else if (option == "--server") {
            if (!value(line.server)) return std::nullopt;
        } else if (option == "--ad") {
            if (!value(text)) return std::nullopt;
            // Appended, so repeated options keep their order. The word is not checked here, unlike
            // those of --tracking and --share.
            line.ads.push_back(text);
        } else if (option == "--tracking" || option == "--share") {
            // "id=" (an empty id) is a value, though a short one.
            if (i + 1 >= args.size()) {
                error = "option " + option + " needs a value";
                return std::nullopt;
            }
            // Taken whatever it starts with: "--share --verbose" hands "--verbose" to the check as
            // a word instead of reporting a missing value.
            text = args[++i];
            std::string why;
            // The word is checked before it is stored, and the reason for a refusal becomes the
            // error message unchanged.
            const bool known = option == "--tracking" ? TrackingAuthorization::check(text, why)
                                                      : ShareSheet::check(text, why);
            if (!known) {
                error = why;
                return std::nullopt;
            }
            (option == "--tracking" ? line.tracking : line.share).push_back(text);
        } else {
            // Bare words and the form "--frames=5" end here too, since option names are compared
            // whole and a value must be an argument of its own.
            error = "unknown option \"" + option + "\" (see --help)";
            return std::nullopt;
        }
    }
    return line;
}

std::string CommandLine::usage() {
    // In this raw literal line breaks and quotes count as they stand, and the text ends with a
    // line break. A closing parenthesis directly followed by a double quote would end it early, so
    // the text must not contain that pair.
    return R"(Usage: tovinka [options]

  --headless            run without a window on a virtual clock
  --seconds S           stop after S seconds of game time
  --frames N            stop after N frames
  --script FILE         run the commands of FILE between frames (see below)
  --storage DIR         the app-storage folder (saves, logs); default $XDG_DATA_HOME/tovinka
  --assets DIR          the install folder; default the build's assets folder
  --screenshot FILE     write a PNG of the last frame when the run ends
  --dump-tree FILE      write the display tree (names, classes, bounds, tappable) when the run ends
  --device D            act as a device: ios:17.2, ios:14.4, android:13, windows
  --server URL          the save-transfer server
  --seed N              seed of the game's random source
  --ad WORD             queue a word of the simulated ad SDK's script (repeatable, see below)
  --tracking WORD       a knob of the simulated tracking service (repeatable, see below)
  --share WORDS         what the simulated share sheet reports (repeatable, see below)
  --verbose             copy every developer log line to stderr, not only warnings and errors
                        (the whole log always goes to logs/tovinka.log in the storage folder)
  --help                print this text

Script commands, one a line (blank lines and lines starting with # are skipped):
  wait N                      wait N frames
  tap X Y                     press and release finger 0 at design-stage X Y
  tap @name[/name...]         tap the centre of the first visible, input-accepting object
                              with that instance name (a path follows nested names) that
                              nothing in front covers there
  tap-if @name                the same when such an object is visible, else nothing
  press ID X Y                put finger ID down at X Y
  press ID @name              put finger ID down on the centre of such an object (as tap @name)
  move ID X Y                 move finger ID to X Y
  move ID @name [DX DY]       move finger ID to such an object's origin (it need not take taps), offset
  release ID X Y              lift finger ID at X Y
  wait-for @name [FRAMES]     wait until such an object can be tapped (fails after FRAMES, default 300);
                              with several names (wait-for @a @b [FRAMES]) until any of them can
  expect-log TEXT             fail unless the log holds TEXT
  suspend | resume            the app loses or regains the foreground
  advance-clock SECONDS       move the wall clock forward
  ad WORD                     queue a word of the simulated ad SDK's script (see below)
  tracking WORD               a knob of the simulated tracking service (see below)
  share WORDS                 what the simulated share sheet reports from now on (see below)
  type TEXT                   type TEXT into the focused text field (tap the field first)
  key CODE                    press and release the key with that key code (68 is D)
  tap-link N                  tap the Nth link (from 1) of the web page shown on screen
  screenshot FILE             write a PNG of the current frame
  dump-tree FILE              write the display tree: each object's path of instance names, class
                              or art symbol, stage bounds, whether it is drawn and whether a tap
                              reaches it
  audit NAME                  write NAME.png and NAME.tree (the display tree) and check the
                              screen from the display tree: each
                              problem becomes a line "NAME check path: detail" in screen-audit.txt
  quit                        end the run

Words of the simulated ad SDK (ads exist only on an iOS or Android device, see --device). The
queue's head decides: finished, stopped, clicked, failed or hang put a video in stock and say how
its next show ends (hang: it never ends); none means no stock (the query that sees it uses it up);
load-fail and load-hang end the next load so. An empty queue has no stock.

The simulated tracking service (the system's tracking question and advertising id): status=S sets
the status the app reads at start, answer=S the player's answer to the question (S: not-determined,
authorized, denied, restricted; both are authorized by default: status=not-determined gives iOS 14.5+
the first launch's question),
id=TEXT the advertising id (id= for an empty one), error makes id fetches fail, delay=MS how long the
question shows (1500), twice reports the answer twice, unsupported takes the service away. The
answer is kept in the storage folder as the system keeps it. In a window the question is a card.

The simulated share sheet: a comma-separated list of completed, cancelled, failed, closed and
wait=MS is what the next shares report, in order (completed,closed by default); none reports
nothing (the sheet hangs), throw makes the share call fail, open=MS is how long the sheet shows
before its first report (1000), suspend has the system deactivate and activate the app meanwhile.

Design-stage coordinates: 640 x 1120, origin top-left, whatever the window size.
A headless run without --seconds, --frames or --script stops after 10 seconds.

Exit codes: 0 done, 2 bad command line, assets or script, 3 a script step failed, 4 the start-up
cannot continue (a master file is missing or unreadable), 5 the screenshot or tree listing asked for
at the end cannot be written.
)";
}

}  // namespace tovinka::platform
