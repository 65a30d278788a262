#include "support/ways_out.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/all_forms.h"

namespace tessalin::testing {
namespace {

std::vector<std::string> registeredForms() {
    FakeServices services;
    std::vector<std::string> names;
    for (const forms::Form* form : makeAllForms(services)) {
        names.emplace_back(form->dialogTemplate().formName);
    }
    return names;
}

// For every registered form: after an OK that left a result or stored settings, a second opening changed
// everything and left by Cancel, Escape or the close box leaves no result and stores nothing.
TEST(EveryForm, CancelEscapeAndTheCloseBoxAfterAnEarlierOkLeaveNoResultAndStoreNothing) {
    const auto names = registeredForms();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        FakeServices probe;
        const auto forms = makeAllForms(probe);
        for (const WayOut way : waysOut(*forms.registry().formNamed(name))) {
            SCOPED_TRACE(name + ", " + nameOf(way));
            FakeServices services;
            const auto all = makeAllForms(services);
            forms::Form& form = *all.registry().formNamed(name);
            const std::string ok = okButton(form.dialogTemplate());
            ASSERT_FALSE(ok.empty()) << "no OK button: mark it Style::DefaultButton or let it read \"OK\"";

            FakeFormView view(form);
            view.open();
            changeEverything(view, form);
            view.click(ok);
            ASSERT_EQ(view.endResult(), forms::EndCode::Ok);
            SCOPED_TRACE("the earlier OK left \"" + form.resultText() + "\"");
            const std::size_t storedByOk = services.settings.writeLog().size();

            view.open();
            changeEverything(view, form);
            leave(view, form, way);
            EXPECT_FALSE(view.isOpen());
            EXPECT_EQ(form.resultText(), "");
            EXPECT_EQ(services.settings.writeLog().size(), storedByOk) << services.settings.writeLog().back();
        }
    }
}

}  // namespace
}  // namespace tessalin::testing
