#pragma once

#include "forms/services.h"

namespace tessalin::qt {

// Starts programs detached, from a program path and an argument vector; no shell sees either. A program
// named without a folder is looked for on PATH.
class QtLauncher : public forms::Launcher {
public:
    forms::LaunchResult start(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace tessalin::qt
