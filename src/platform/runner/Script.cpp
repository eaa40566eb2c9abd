/*
 * Parses a play script line by line into typed steps, without running any of them. Each line is
 * trimmed, split into words and matched on its first word, and the branch for that command checks
 * the word count and values before filling the step. The first bad line ends the parse with an
 * error, so a caller gets either the whole script or nothing. Text without commands gives a script
 * with no steps.
 */
#include "platform/runner/Script.h"

#include <charconv>
#include <sstream>

#include "platform/desktop/ShareSheet.h"
#include "platform/device/TrackingAuthorization.h"
#include "platform/sdk/AdSimulation.h"

namespace tovinka::platform {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Succeeds only when the whole word is a number in range for T: "12" passes, while "12x" stops
// before the end and fails. A leading plus sign is refused too. The output may already have been
// changed when this returns false, as "12x" stores 12.
template <typename T>
bool number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Carriage returns count as blanks, so scripts with Windows line endings parse the same way. A
// line of blanks only gives an empty string.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, const std::string& fileName,
                                    std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        // Skipped lines have already been counted, so error positions match the file. A '#' starts
        // a comment only at the beginning of a line: "wait 5 # pause" has four words and is
        // refused.
        if (line.empty() || line[0] == '#') continue;
        auto w = words(line);
        ScriptStep step;
        step.line = lineNo;
        step.source = line;
        // Sets the caller's error and returns nullopt, so a branch can reject its line in one
        // return statement. The message looks like: play.txt:3: expected wait FRAMES: "wait x".
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + why + ": \"" + line + "\"";
            return std::nullopt;
        };
        const std::string& verb = w[0];
        // Reads word i as an object path and drops the '@'. A missing word, a word without '@' and
        // a lone "@" all give false and leave the output alone.
        auto name = [&](size_t i, std::string& out) {
            if (w.size() <= i || w[i].size() < 2 || w[i][0] != '@') return false;
            out = w[i].substr(1);
            return true;
        };
        if (verb == "wait") {
            step.kind = ScriptStep::Kind::Wait;
            if (w.size() != 2 || !number(w[1], step.count) || step.count < 0)
                return fail("expected wait FRAMES");
        } else if (verb == "tap" || verb == "tap-if") {
            bool ifVisible = verb == "tap-if";
            // The word count separates the two forms: two words are a name, three are coordinates.
            // Coordinates are refused for tap-if, which takes only a name.
            if (w.size() == 2 && name(1, step.text)) {
                step.kind = ifVisible ? ScriptStep::Kind::TapIfName : ScriptStep::Kind::Tap;
                if (!ifVisible) step.kind = ScriptStep::Kind::TapName;
            } else if (!ifVisible && w.size() == 3 && number(w[1], step.x) && number(w[2], step.y)) {
                step.kind = ScriptStep::Kind::Tap;
            } else {
                return fail(ifVisible ? "expected tap-if @name" : "expected tap X Y or tap @name");
            }
        } else if (verb == "press" || verb == "move" || verb == "release") {
            step.kind = verb == "press"  ? ScriptStep::Kind::Press
                        : verb == "move" ? ScriptStep::Kind::Move
                                         : ScriptStep::Kind::Release;
            // "press F @name" presses the object's centre; "move F @name [DX DY]" goes to its origin.
            const bool named = (verb == "press" && w.size() == 3) ||
                               (verb == "move" && (w.size() == 3 || w.size() == 5));
            // The word count alone tells the forms apart: "move 0 10 20" has four words and is a
            // position, while three or five words mean a name. With five, the last two go into x
            // and y as the offset; with three, both stay 0. A release has no named form.
            if (named) {
                if (!number(w[1], step.finger) || step.finger < 0 || !name(2, step.text) ||
                    (w.size() == 5 && (!number(w[3], step.x) || !number(w[4], step.y)))) {
                    return fail("expected " + verb + " FINGER @name" + (verb == "move" ? " [DX DY]" : ""));
                }
            } else if (w.size() != 4 || !number(w[1], step.finger) || step.finger < 0 || !number(w[2], step.x) ||
                       !number(w[3], step.y)) {
                return fail("expected " + verb + " FINGER X Y");
            }
        } else if (verb == "wait-for") {
            step.kind = ScriptStep::Kind::WaitFor;
            // The limit when the line gives none; a number at the end of the line replaces it.
            step.count = 300;
            size_t i = 1;
            // Collects names until the first word that is not one, leaving i there, or at the end
            // if all were names.
            for (std::string path; i < w.size() && name(i, path); ++i) step.names.push_back(path);
            // The limit must be the last word. In "wait-for @a @b 60" the loop stops at i = 3 of 4
            // words and 60 is taken; in "wait-for @a 60 @b" it stops at 2 and the line is refused.
            // With names only, the first test fails before w[i] would be read past the end.
            const bool limitGiven = i + 1 == w.size() && number(w[i], step.count) && step.count > 0;
            if (step.names.empty() || (i < w.size() && !limitGiven)) {
                return fail("expected wait-for @name [@name...] [FRAMES]");
            }
        } else if (verb == "expect-log") {
            step.kind = ScriptStep::Kind::ExpectLog;
            // Taken from the line rather than the words, so runs of spaces inside the text are
            // kept.
            step.text = trim(line.substr(verb.size()));
            if (step.text.empty()) return fail("expected expect-log TEXT");
        } else if (verb == "suspend" || verb == "resume" || verb == "quit") {
            step.kind = verb == "suspend"  ? ScriptStep::Kind::Suspend
                        : verb == "resume" ? ScriptStep::Kind::Resume
                                           : ScriptStep::Kind::Quit;
            if (w.size() != 1) return fail("expected " + verb + " alone");
        } else if (verb == "advance-clock") {
            step.kind = ScriptStep::Kind::AdvanceClock;
            if (w.size() != 2 || !number(w[1], step.seconds) || step.seconds < 0) {
                return fail("expected advance-clock SECONDS");
            }
        } else if (verb == "ad") {
            step.kind = ScriptStep::Kind::Ad;
            // Checked while parsing, so a misspelt outcome is reported before any step runs.
            if (w.size() != 2 || !AdSimulation::isWord(w[1])) return fail("expected ad " + AdSimulation::wordList());
            step.text = w[1];
        } else if (verb == "tracking" || verb == "share") {
            step.kind = verb == "tracking" ? ScriptStep::Kind::Tracking : ScriptStep::Kind::Share;
            std::string why;
            if (w.size() != 2) return fail("expected " + verb + " WORD");
            // The service that owns the word decides whether it is known, and its own explanation
            // becomes the error text.
            const bool known =
                verb == "tracking" ? TrackingAuthorization::check(w[1], why) : ShareSheet::check(w[1], why);
            if (!known) return fail(why);
            step.text = w[1];
        } else if (verb == "screenshot" || verb == "dump-tree") {
            step.kind = verb == "screenshot" ? ScriptStep::Kind::Screenshot : ScriptStep::Kind::DumpTree;
            if (w.size() != 2) return fail("expected " + verb + " FILE");
            step.text = w[1];
        } else if (verb == "audit") {
            step.kind = ScriptStep::Kind::Audit;
            if (w.size() != 2) return fail("expected audit NAME");
            step.text = w[1];
        } else if (verb == "tap-link") {
            step.kind = ScriptStep::Kind::TapLink;
            // Links are numbered from 1, so 0 is refused.
            if (w.size() != 2 || !number(w[1], step.count) || step.count < 1) return fail("expected tap-link NUMBER");
        } else if (verb == "key") {
            step.kind = ScriptStep::Kind::Key;
            if (w.size() != 2 || !number(w[1], step.count) || step.count < 0 || step.count > 255) {
                return fail("expected key CODE (0 to 255)");
            }
        } else if (verb == "type") {
            step.kind = ScriptStep::Kind::Type;
            step.text = trim(line.substr(verb.size()));
            if (step.text.empty()) return fail("expected type TEXT");
        } else {
            return fail("unknown command");
        }
        // Reached only when the branch accepted the line, since each rejection returns earlier.
        script.steps.push_back(std::move(step));
    }
    return script;
}

}  // namespace tovinka::platform
