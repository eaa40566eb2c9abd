#pragma once

#include "platform/display/TextLayout.h"

typedef struct _PangoLayout PangoLayout;

namespace tovinka::platform {

// Text laid out by Pango with unhinted metrics, so a layout measured once is valid at every drawing
// scale. Linking the renderer's layer installs it as the text engine.
class PangoTextLayout : public TextLayout {
public:
    PangoTextLayout();
    PangoTextLayout(const PangoTextLayout&) = delete;
    PangoTextLayout& operator=(const PangoTextLayout&) = delete;
    ~PangoTextLayout() override;

    void update(const std::string& text, const std::vector<HtmlTextParser::Run>& runs,
                const TextFormat& format, double wrapWidth) override;
    double width() const override { return width_; }
    double height() const override { return height_; }
    int lineCount() const override;

    // The Pango layout (for drawing).
    PangoLayout* pangoLayout() const { return layout_; }

private:
    PangoLayout* layout_ = nullptr;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace tovinka::platform
