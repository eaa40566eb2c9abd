/*
 * Reveals a UTF-8 text step by step while counting in UTF-16 units. setText repairs, stores and
 * measures the text and resets the counter; each playLoop writes the prefix the counter allows and
 * then advances it, until it passes the length and the callback fires. displayAllText and
 * clearText change only this state, so their effect reaches the field on the next playLoop.
 */
#include "lib/TextDisplayAdapter.h"

#include <glib.h>

#include <utility>

#include "platform/core/Log.h"
#include "platform/display/TextField.h"

namespace tovinka::lib {

namespace {

// Characters outside the basic plane take two UTF-16 units.
int32_t unitsOf(gunichar c) {
    return c > 0xFFFF ? 2 : 1;
}

std::string validated(const std::string& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
    platform::Log::write("TextDisplayAdapter: the text is not valid UTF-8; broken bytes are replaced");
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result(fixed);
    g_free(fixed);
    return result;
}

}  // namespace

TextDisplayAdapter::TextDisplayAdapter(std::shared_ptr<platform::TextField> textField) : field(std::move(textField)) {
    clearText();
}

void TextDisplayAdapter::setText(const std::string& text, uint32_t color, std::function<void()> displayFinishedCallback) {
    std::string valid = validated(text);
    // Compared in repaired form because text_ holds that form; a broken text compared raw would
    // never match and would restart the typing on every call.
    if (valid == text_) return;
    text_ = std::move(valid);
    length = 0;
    for (const char* p = text_.c_str(); *p; p = g_utf8_next_char(p)) length += unitsOf(g_utf8_get_char(p));
    textColor = color & 0xFFFFFF;
    finishedCallback = std::move(displayFinishedCallback);
    displayedLength = 0;
    isAllDisplayed = false;
}

void TextDisplayAdapter::displayAllText() {
    if (!text_.empty()) displayedLength = length;
}

void TextDisplayAdapter::clearText() {
    text_.clear();
    length = 0;
    displayedLength = 0;
    isAllDisplayed = false;
}

std::string TextDisplayAdapter::prefix(int32_t units) const {
    const char* p = text_.c_str();
    int32_t taken = 0;
    while (*p) {
        const int32_t next = unitsOf(g_utf8_get_char(p));
        // A two-unit character is taken whole or not at all: for "a" followed by one, prefix(2)
        // gives "a" and prefix(3) gives both.
        if (taken + next > units) break;
        taken += next;
        p = g_utf8_next_char(p);
    }
    return text_.substr(0, static_cast<size_t>(p - text_.c_str()));
}

void TextDisplayAdapter::playLoop() {
    if (isAllDisplayed) return;
    if (field) {
        platform::TextFormat format = field->defaultTextFormat();
        if (format.color != textColor) {
            format.color = textColor;
            field->setDefaultTextFormat(format);
        }
        field->setText(prefix(displayedLength));
    }
    ++displayedLength;
    if (displayedLength <= length) return;
    isAllDisplayed = true;
    // Moved out before the call, because the callback may call setText and install the next one;
    // clearing the member afterwards would wipe that.
    std::function<void()> callback = std::move(finishedCallback);
    finishedCallback = nullptr;
    if (callback) callback();
}

void TextDisplayAdapter::dispose() {
    field.reset();
    finishedCallback = nullptr;
}

}  // namespace tovinka::lib
