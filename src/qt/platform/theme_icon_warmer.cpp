#include "qt/platform/theme_icon_warmer.h"

#include <QIcon>

namespace tessalin::qt {

ThemeIconWarmer::ThemeIconWarmer(const QStringList& names) {
    // The icon loader settles the theme name on first use; doing that here, before the thread starts,
    // leaves the GUI thread's later reads of it (the style asks for it) no write to race with.
    if (QIcon::themeName().isEmpty()) {
        return;
    }
    worker = std::thread([names] {
        for (const QString& name : names) {
            // isNull resolves the icon: the theme's index is read and its folders searched.
            static_cast<void>(QIcon::fromTheme(name).isNull());
        }
    });
}

ThemeIconWarmer::~ThemeIconWarmer() {
    wait();
}

void ThemeIconWarmer::wait() {
    if (worker.joinable()) {
        worker.join();
    }
}

}  // namespace tessalin::qt
