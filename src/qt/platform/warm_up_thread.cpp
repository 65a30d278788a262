#include "qt/platform/warm_up_thread.h"

#include <QIcon>
#include <QImageReader>

#include <fontconfig/fontconfig.h>

namespace tessalin::qt {

WarmUpThread::WarmUpThread(std::function<void()> work) : worker(std::move(work)) {}

WarmUpThread::~WarmUpThread() {
    wait();
}

void WarmUpThread::wait() {
    if (worker.joinable()) {
        worker.join();
    }
}

std::function<void()> fontConfigurationLoad() {
    return [] { FcInit(); };
}

std::function<void()> themeIconLookUp(const QStringList& names) {
    // The icon loader settles the theme name on first use; doing that here, before the thread starts,
    // leaves the GUI thread's later reads of it (the style asks for it) no write to race with.
    if (QIcon::themeName().isEmpty()) {
        return [] {};
    }
    return [names] {
        for (const QString& name : names) {
            // isNull resolves the icon: the theme's index is read and its folders searched.
            static_cast<void>(QIcon::fromTheme(name).isNull());
        }
    };
}

std::function<void()> imageFormatPluginsLoad() {
    return [] { static_cast<void>(QImageReader::supportedImageFormats()); };
}

}  // namespace tessalin::qt
