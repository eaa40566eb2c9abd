/*
 * Turns the display tree into tab-separated text, one line per entry of a ScreenAudit taken when
 * the write starts. The audit supplies the path, the node and whether it is drawn; the helpers
 * here add the class, the bounds in stage coordinates and the tap result, which comes from the
 * stage itself. The file version opens the file, hands it to the stream version and then checks
 * the stream.
 */
#include "platform/runner/DisplayTreeDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/ScreenAudit.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace tovinka::platform {
namespace {

std::string className(const DisplayObject& node) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it is released with free, not delete. If it
    // fails, the raw type name is printed instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : typeid(node).name();
    // The longer prefix has to come first: the shorter one also matches
    // "tovinka::platform::Sprite" and would leave "platform::Sprite" instead of "Sprite".
    for (const char* prefix : {"tovinka::platform::", "tovinka::"}) {
        if (text.rfind(prefix, 0) == 0) return text.substr(std::string(prefix).size());
    }
    return text;
}

std::string describe(const DisplayObject& node) {
    std::string text = className(node);
    if (node.kind() == DisplayObject::Kind::MovieClip) {
        const std::string& symbol = static_cast<const MovieClip&>(node).timeline()->symbol;
        if (!symbol.empty()) text += " symbol=" + symbol;
    }
    return text;
}

// One line of text: line breaks and tabs would break the listing's columns.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            out += "\\n";
        } else if (c == '\t') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string number(double value) {
    std::ostringstream out;
    // Rounds to one decimal: 12.34 becomes 123.4, then 123, and prints as 12.3, while 12.0 prints
    // as 12.
    out << std::round(value * 10) / 10;
    return out.str();
}

void list(Stage& stage, const ScreenAudit::Entry& entry, std::ostream& out) {
    const DisplayObject& node = *entry.node;
    Rect bounds = node.getBounds(&stage);
    std::string taps = "-";
    // Only a drawn object that takes input is tested for reach; all others keep "-". The centre is
    // filled in by the call but not used here.
    if (entry.drawn && Stage::takesInput(node)) {
        Point centre;
        taps = stage.reachesCentre(node, centre) ? "taps" : "covered";
    }
    out << entry.path << '\t' << describe(node) << '\t' << number(bounds.x) << ' ' << number(bounds.y) << ' '
        << number(bounds.width) << ' ' << number(bounds.height) << '\t' << (entry.drawn ? "visible" : "hidden")
        << '\t' << taps;
    if (node.kind() == DisplayObject::Kind::TextField)
        out << "\ttext=\"" << oneLine(static_cast<const TextField&>(node).text()) << '"';
    out << '\n';
}

}  // namespace

void DisplayTreeDump::write(Stage& stage, std::ostream& out) {
    out << "# path\tclass [symbol=art symbol]\tx y width height (stage)\tvisible|hidden\t"
           "taps|covered|- (tap @name reaches it, something in front takes it, takes no taps)\n";
    const ScreenAudit audit(stage);
    for (const auto& entry : audit.entries()) list(stage, entry, out);
}

bool DisplayTreeDump::write(Stage& stage, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) write(stage, file);
    // Flushing before the test brings out errors of text still in the buffer, such as a full disk,
    // which would otherwise go unreported.
    file.flush();
    if (!file) {
        Log::warning("[Runner] cannot write the display tree to " + path);
        return false;
    }
    return true;
}

}  // namespace tovinka::platform
