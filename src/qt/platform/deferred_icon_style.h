#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace tessalin::qt {

// The application's style, except that a standard icon asks the style for its pictures only when it is first
// drawn or measured. Qt's own styles read their standard icons from image files, and the first image read by
// name makes Qt load every image format plugin with the libraries behind them; a menu bar and a tool bar each
// ask for one as they are made (for an extension button that shows only when the window is too narrow).
// Until an icon is drawn, nothing is read.
class DeferredIconStyle : public QProxyStyle {
public:
    // Makes the application's style this one over a new instance of the style it uses; leaves it as it is
    // when that style cannot be made again by its name.
    static void installOverApplicationStyle();

    // Takes `base`.
    explicit DeferredIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace tessalin::qt
