#pragma once

#include <thread>

namespace tessalin::qt {

// Loads the desktop's font configuration (fontconfig reading its configuration files and font caches) on a
// thread of its own. That is the largest single piece of work before a Qt window can first paint, and Qt
// does it on the GUI thread the first time a font is measured; started before the QApplication is made,
// it runs while the application connects to the display, and Qt then finds it done.
//
// Wait before anything measures or draws text: fontconfig would otherwise load the configuration a second
// time on the GUI thread. The destructor waits too.
class FontConfigLoader {
public:
    FontConfigLoader();
    ~FontConfigLoader();
    FontConfigLoader(const FontConfigLoader&) = delete;
    FontConfigLoader& operator=(const FontConfigLoader&) = delete;

    void wait();

private:
    std::thread worker;
};

}  // namespace tessalin::qt
