#include "support/all_forms.h"

// Form headers, one line each.

namespace tessalin::testing {

std::vector<std::unique_ptr<forms::Form>> makeAllForms(FakeServices& services) {
    std::vector<std::unique_ptr<forms::Form>> all;
    (void)services;
    // One line per form, e.g. all.push_back(std::make_unique<wizards::tables>());
    return all;
}

}  // namespace tessalin::testing
