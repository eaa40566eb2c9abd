#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"

namespace tovinka::platform {
class Sprite;
class TextField;
}  // namespace tovinka::platform

namespace tovinka::system {

class IFStoragePanelHost;

// The storage error panel: an opaque cover of the whole display with a word-wrapped Japanese message
// and an optional button, kept on top of the root's children every frame while the app runs.
class StorageErrorPanel {
public:
    StorageErrorPanel();
    ~StorageErrorPanel();
    StorageErrorPanel(const StorageErrorPanel&) = delete;
    StorageErrorPanel& operator=(const StorageErrorPanel&) = delete;

    // Sets where the panel lives; a panel already shown is put on the host's root.
    void setHost(IFStoragePanelHost* host);
    // Shows the message ("<br>" breaks lines), sized to the host's display extent (640 x 1120 without a
    // host). With a label the button shows and runs `action` when tapped; an earlier action is dropped.
    void show(const std::string& message, const std::string& buttonLabel, std::function<void()> action);

    // Takes the panel off the display (a panel the player may close).
    void hide();

    bool isShown() const { return shown_; }
    const std::string& message() const { return message_; }
    const std::string& buttonLabel() const { return buttonLabel_; }
    bool hasButton() const { return !buttonLabel_.empty(); }
    // The cover, its message field and its button; null until a panel first shows.
    const std::shared_ptr<platform::Sprite>& cover() const { return cover_; }
    const std::shared_ptr<platform::TextField>& textField() const { return text_; }
    const std::shared_ptr<platform::Sprite>& button() const { return button_; }

private:
    void build();
    void layout(int displayWidth, int displayHeight);
    void bringToFront();
    void onButtonTap();

    std::shared_ptr<platform::Sprite> cover_;
    std::shared_ptr<platform::TextField> text_;
    std::shared_ptr<platform::Sprite> button_;
    std::shared_ptr<platform::TextField> label_;
    std::function<void()> action_;
    IFStoragePanelHost* host_ = nullptr;
    std::string message_;
    std::string buttonLabel_;
    bool shown_ = false;
};

}  // namespace tovinka::system
