#pragma once

#include "forms/services.h"

namespace tessalin::qt {

// Starts programs detached, from a program path and an argument vector; no shell sees either.
class QtLauncher : public forms::Launcher {
public:
    bool start(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace tessalin::qt
