#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "interfaces/IFDisposable.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::lib {

// Types a text into one text field, one more UTF-16 unit per step, and reports when the whole text is
// out. A step writes the units counted so far, so a text of n units shows nothing on its first step,
// k - 1 units on step k and the whole text on step n + 1, where the callback runs. A cleared adapter
// blanks its field on its next step and is then finished. The owner calls playLoop once per frame.
class TextDisplayAdapter : public interfaces::IFDisposable {
public:
    // Binds the field (null: the adapter still counts, but writes nowhere) and starts cleared.
    explicit TextDisplayAdapter(std::shared_ptr<platform::TextField> textField);

    // Takes a new text, its colour (0xRRGGBB) and callback and starts typing from nothing; the text
    // already held changes nothing at all, and its callback is not taken.
    void setText(const std::string& text, uint32_t color, std::function<void()> displayFinishedCallback = nullptr);
    // The next step writes the whole text and finishes.
    void displayAllText();
    // Empties the text; a callback still pending stays and runs on the next step.
    void clearText();
    // Not finished yet: true from setText or clearText until the step that writes the whole text.
    bool isDisplaying() const { return !isAllDisplayed; }
    // One step.
    void playLoop();
    // Drops the field and the callback.
    void dispose() override;

    // The whole text held.
    const std::string& text() const { return text_; }
    // Its length in UTF-16 units.
    int32_t textLength() const { return length; }

private:
    // The longest prefix of whole characters within `units` UTF-16 units.
    std::string prefix(int32_t units) const;

    std::shared_ptr<platform::TextField> field;
    std::string text_;
    int32_t length = 0;
    uint32_t textColor = 0;
    int32_t displayedLength = 0;
    bool isAllDisplayed = false;
    std::function<void()> finishedCallback;
};

}  // namespace tovinka::lib
