#pragma once

#include <memory>
#include <string>

#include "common/ClipCommon.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::MainGame {

// The board that slides a hint in and out. A new hint hides the old one first and shows itself when
// the hide has ended; a hint that waits during a hide still shows after a call without a hint.
class InformationBoard : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "InformationBoard";

    InformationBoard();

    // An empty text hides the board.
    void setMessage(const std::string& text);
    // Shows a waiting hint once the board stands hidden.
    void playLoop();

    const std::string& message() const { return currentMessage; }
    bool needShow = false;
    std::string newMessage;

private:
    void showMessage(const std::string& text);

    std::shared_ptr<platform::MovieClip> mc;
    std::shared_ptr<platform::TextField> messageText;
    std::shared_ptr<platform::MovieClip> attentionIcon;
    std::string currentMessage;
};

}  // namespace tovinka::scenes::MainGame
