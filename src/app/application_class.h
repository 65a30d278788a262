#pragma once

namespace tessalin::app {

// The application: creates the real services and the main window, runs the event loop, and deletes the
// window when the loop ends.
class ApplicationClass {
public:
    int run(int argc, char** argv);
};

}  // namespace tessalin::app
