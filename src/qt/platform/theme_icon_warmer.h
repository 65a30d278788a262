#pragma once

#include <QStringList>

#include <thread>

namespace tessalin::qt {

// Looks icons up in the desktop's icon theme on a thread of its own, so that the GUI thread's later
// QIcon::fromTheme for the same names finds the theme read and the icons resolved. Reading a theme means
// parsing its index (thousands of lines for some themes) and probing its folders, work that would
// otherwise hold up the first showing of the main window; the GUI thread builds its controls meanwhile.
// It only warms Qt's own caches: what QIcon::fromTheme answers is the same with or without it.
//
// While it runs, the GUI thread must not look up theme icons itself (QIcon::fromTheme and the style's
// standard icons share its unguarded caches): call wait() before doing so. The destructor waits too.
class ThemeIconWarmer {
public:
    explicit ThemeIconWarmer(const QStringList& names);
    ~ThemeIconWarmer();
    ThemeIconWarmer(const ThemeIconWarmer&) = delete;
    ThemeIconWarmer& operator=(const ThemeIconWarmer&) = delete;

    void wait();

private:
    std::thread worker;
};

}  // namespace tessalin::qt
