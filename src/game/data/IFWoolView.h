#pragma once

#include <string_view>

namespace tovinka::data {

class Wool;

// The sprite of one token as the model drives it; the field view implements it. The token pushes its
// state; the sprite never changes the token.
class IFWoolView {
public:
    virtual ~IFWoolView() = default;
    // Reads the token's kind, product, pose and direction and redraws.
    virtual void initialize(const Wool& token) = 0;
    virtual void update(std::string_view direction, std::string_view pose) = 0;
    virtual void changeProduct(std::string_view productType, bool isFinished) = 0;
    // Resumes and halts the walking animation.
    virtual void play() = 0;
    virtual void stop() = 0;
    // One frame; with draw false the frame is counted without changing pictures.
    virtual void playLoop(bool draw) = 0;
    // Shows a coin with the amount above the token, and takes it away.
    virtual void showSales(double amount) = 0;
    virtual void hideSales() = 0;
    virtual void setPosition(double x, double y) = 0;
    virtual void setVisible(bool visible) = 0;
    // Releases the sprite; it is not used afterwards.
    virtual void dispose() = 0;
};

}  // namespace tovinka::data
