#include "support/all_forms.h"

// Form headers, one line each.
#include "document/about1.h"
#include "prefs/author.h"
#include "wizards/page/buttonform.h"
#include "wizards/page/frame.h"
#include "wizards/page/mailtoform.h"
#include "wizards/page/proppage.h"
#include "wizards/page/tables.h"

namespace tessalin::testing {

std::vector<std::unique_ptr<forms::Form>> makeAllForms(FakeServices& services) {
    std::vector<std::unique_ptr<forms::Form>> all;
    (void)services;
    // One line per form, e.g. all.push_back(std::make_unique<wizards::tables>());
    all.push_back(std::make_unique<wizards::proppage>(services.settings, services.chooser, "/home/tester"));
    all.push_back(std::make_unique<wizards::Mailtoform>());
    all.push_back(std::make_unique<wizards::buttonform>());
    all.push_back(std::make_unique<wizards::Frame>());
    all.push_back(std::make_unique<wizards::tables>());
    all.push_back(std::make_unique<document::about1>());
    all.push_back(std::make_unique<prefs::Author>(services.settings));
    return all;
}

}  // namespace tessalin::testing
