#pragma once

#include <QProxyStyle>

namespace tessalin::qt {

// The application's style, except that a tool bar's own background and edge lines are drawn in strips no
// longer than `stripLength` pixels. Qt's raster engine hands any fill or line that reaches it as 96 or more
// rows or pixels at once to its thread pool and waits for the pool: on a tool bar as wide as the window that
// cost about a millisecond at each paint (more than the drawing itself), and the first paint of the window
// waited for the pool's threads to start. Strips stay below that size; the pixels are the same.
class ToolBarStripStyle : public QProxyStyle {
public:
    static constexpr int stripLength = 64;

    // Over a new instance of the style the application uses; none when that style cannot be made again by
    // its name, so that a tool bar is never drawn in a style other than the application's.
    static ToolBarStripStyle* overApplicationStyle();

    // Takes `base`.
    explicit ToolBarStripStyle(QStyle* base);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace tessalin::qt
