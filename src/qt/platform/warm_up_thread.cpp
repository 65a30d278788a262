/*
 * Runs one job on a thread of its own and joins it in wait or the destructor; the two jobs here
 * call FcInit and ask QImageReader for its formats, discarding what each returns.
 */
#include "qt/platform/warm_up_thread.h"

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

std::function<void()> imageFormatPluginsLoad() {
    return [] { static_cast<void>(QImageReader::supportedImageFormats()); };
}

}  // namespace tessalin::qt
