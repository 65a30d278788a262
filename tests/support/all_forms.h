#pragma once

#include <memory>
#include <vector>

#include "document/memory_settings_store.h"
#include "forms/form.h"
#include "support/fake_services.h"

namespace tessalin::testing {

// Services for building forms in tests that only look at them (templates, bindings).
struct FakeServices {
    document::MemorySettingsStore settings;
    FakeFileChooser chooser;
    FakeLauncher launcher;
    FakeMessageBox messages;
};

// One object of every dialog form of the program. Add each new form here.
std::vector<std::unique_ptr<forms::Form>> makeAllForms(FakeServices& services);

}  // namespace tessalin::testing
