/*
 * Sets up the standard toolbar with labels under 16-pixel icons, movable and floatable, drawn with
 * the stripped strip style when one is given.
 */
#include "app/main_toolbar.h"

#include <QCloseEvent>

#include "qt/platform/tool_bar_strip_style.h"

namespace tessalin::app {

MainToolbar::MainToolbar(const QString& appTitle, QWidget* parent) : QToolBar(parent), appTitle(appTitle) {
    setObjectName(QStringLiteral("standardToolbar"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setMovable(true);
    setFloatable(true);
    setIconSize(QSize(16, 16));
    if (QStyle* stripped = qt::ToolBarStripStyle::overApplicationStyle()) {
        // Parented to the toolbar so the style is deleted along with it.
        stripped->setParent(this);
        setStyle(stripped);
    }
    // The title is set only on tearing off; docking again leaves it as it was.
    connect(this, &QToolBar::topLevelChanged, this, [this](bool floating) {
        if (floating) {
            setWindowTitle(QStringLiteral("%1 Toolbar").arg(this->appTitle));
        }
    });
}

void MainToolbar::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace tessalin::app
