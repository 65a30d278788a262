#pragma once

#include <functional>
#include <thread>

namespace tessalin::qt {

// Start-up work whose only effect is to fill a library's own caches, run on a thread of its own so that
// the GUI thread, busy making the window meanwhile, later finds it done. What the libraries answer is the
// same with or without it. The destructor waits for the work.
class WarmUpThread {
public:
    explicit WarmUpThread(std::function<void()> work);
    ~WarmUpThread();
    WarmUpThread(const WarmUpThread&) = delete;
    WarmUpThread& operator=(const WarmUpThread&) = delete;

    void wait();

private:
    std::thread worker;
};

// Fontconfig's configuration and font caches: the largest single piece of work before a Qt window can
// first paint, done by Qt on the GUI thread the first time a font is measured. Wait before anything
// measures or draws text, or fontconfig loads it a second time on the GUI thread.
std::function<void()> fontConfigurationLoad();

// Qt's image format plugins, which it loads all at once, with the libraries behind them, the first time it reads
// an image file by name or is asked what the clipboard holds.
std::function<void()> imageFormatPluginsLoad();

}  // namespace tessalin::qt
