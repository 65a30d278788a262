#pragma once

#include <vector>

#include "document/memory_settings_store.h"
#include "forms/form.h"
#include "support/fake_services.h"
#include "wizards/form_registry.h"

namespace tessalin::testing {

// Services for building forms in tests that only look at them (templates, bindings).
struct FakeServices {
    document::MemorySettingsStore settings;
    FakeFileChooser chooser;
    FakeLauncher launcher;
    FakeMessageBox messages;
};

// Every dialog form of the program, as the form registry makes them, over fake services.
class AllForms {
public:
    explicit AllForms(FakeServices& services);

    const wizards::FormRegistry& registry() const { return forms; }
    std::vector<forms::Form*>::const_iterator begin() const { return list.begin(); }
    std::vector<forms::Form*>::const_iterator end() const { return list.end(); }
    bool empty() const { return list.empty(); }

private:
    wizards::FormRegistry forms;
    std::vector<forms::Form*> list;
};

AllForms makeAllForms(FakeServices& services);

}  // namespace tessalin::testing
