/*
 * Builds the form registry over the fake services, with a fixed home folder, and keeps its forms
 * for iteration.
 */
#include "support/all_forms.h"

namespace tessalin::testing {

AllForms::AllForms(FakeServices& services)
    : forms({services.settings, services.chooser, services.launcher, services.messages, "/home/tester"}),
      list(forms.all()) {}

AllForms makeAllForms(FakeServices& services) {
    return AllForms(services);
}

}  // namespace tessalin::testing
