/*
 * Makes one object of every dialog form from a fixed table when constructed, and answers lookups
 * against them. Each table line pairs up to two commands with a factory function. The constructor
 * calls each factory once with the shared services and stores the result beside its commands, so
 * the registry owns every form and hands out only non-owning pointers. formFor searches by command
 * and formNamed by each form's dialog formName. Both searches and all() follow table order.
 */
#include "wizards/form_registry.h"

#include "document/about1.h"
#include "insert/colorsform.h"
#include "insert/textsize.h"
#include "prefs/author.h"
#include "prefs/tool_path.h"
#include "wizards/content/imageinfo.h"
#include "wizards/content/links.h"
#include "wizards/content/metainfo.h"
#include "wizards/page/buttonform.h"
#include "wizards/page/frame.h"
#include "wizards/page/mailtoform.h"
#include "wizards/page/proppage.h"
#include "wizards/page/tables.h"
#include "wizards/script/img_change.h"
#include "wizards/script/javaimage.h"
#include "wizards/script/mailform.h"
#include "wizards/script/messages.h"
#include "wizards/script/newwindow.h"
#include "wizards/script/status_bar.h"

namespace tessalin::wizards {

namespace {

using document::Command;

// One line per form: the commands that open it (Command::None for none) and how it is made.
struct Entry {
    // The second slot is Command::None except for buttonform, which two commands open.
    std::array<Command, 2> commands;
    // A plain function pointer, so captureless lambdas and the template instantiations below can
    // both fill it.
    std::unique_ptr<forms::Form> (*make)(const FormServices& services);
};

// Used for forms whose constructor takes no services.
template <typename FormClass>
std::unique_ptr<forms::Form> plain(const FormServices&) {
    return std::make_unique<FormClass>();
}

// One ToolPath class serves three programs. Making the program a template argument turns each
// setup into its own plain function that fits Entry::make.
template <prefs::ToolPath::Program Program>
std::unique_ptr<forms::Form> toolPath(const FormServices& s) {
    return std::make_unique<prefs::ToolPath>(Program, s.settings, s.chooser, s.homeFolder);
}

// Table order decides the order of all() and which entry wins a lookup. Lines with None in both
// slots are reachable only through formNamed or all().
const Entry entries[] = {
    {{Command::AboutTessalin, Command::None}, &plain<document::about1>},
    {{Command::AuthorInformation, Command::None},
     [](const FormServices& s) -> std::unique_ptr<forms::Form> { return std::make_unique<prefs::Author>(s.settings); }},
    {{Command::DocumentProperties, Command::None},
     [](const FormServices& s) -> std::unique_ptr<forms::Form> {
         return std::make_unique<proppage>(s.settings, s.chooser, s.homeFolder);
     }},
    {{Command::MailtoLink, Command::None}, &plain<Mailtoform>},
    {{Command::CreateButton, Command::JavaScriptButtons}, &plain<buttonform>},
    {{Command::SetUpFrames, Command::None}, &plain<Frame>},
    {{Command::SetUpTable, Command::None}, &plain<tables>},
    {{Command::InsertImage, Command::None},
     [](const FormServices& s) -> std::unique_ptr<forms::Form> {
         return std::make_unique<imageinfo>(s.settings, s.chooser, s.launcher, s.homeFolder);
     }},
    {{Command::CreateLink, Command::None}, &plain<links>},
    {{Command::JavaScriptDialogs, Command::None},
     [](const FormServices& s) -> std::unique_ptr<forms::Form> {
         return std::make_unique<Messages>(s.settings, s.chooser, s.launcher, s.messages, s.homeFolder);
     }},
    {{Command::JavaScriptNewWindows, Command::None},
     [](const FormServices& s) -> std::unique_ptr<forms::Form> {
         return std::make_unique<Newwindow>(s.settings, s.chooser, s.launcher, s.messages, s.homeFolder);
     }},
    {{Command::JavaScriptStatusBar, Command::None},
     [](const FormServices& s) -> std::unique_ptr<forms::Form> {
         return std::make_unique<StatusBar>(s.settings, s.chooser, s.launcher, s.homeFolder);
     }},
    {{Command::InsertMetaTag, Command::None}, &plain<metainfo>},
    {{Command::SetUpBrowser, Command::None}, &toolPath<prefs::ToolPath::Program::Browser>},
    {{Command::SetUpImageEditor, Command::None}, &toolPath<prefs::ToolPath::Program::ImageEditor>},
    {{Command::SetUpFtp, Command::None}, &toolPath<prefs::ToolPath::Program::Ftp>},
    {{Command::None, Command::None}, &plain<insert::colorsform>},
    {{Command::None, Command::None}, &plain<insert::textsize>},
    {{Command::None, Command::None},
     [](const FormServices& s) -> std::unique_ptr<forms::Form> {
         return std::make_unique<ImgChange>(s.settings, s.chooser, s.launcher, s.messages, s.homeFolder);
     }},
    {{Command::None, Command::None},
     [](const FormServices& s) -> std::unique_ptr<forms::Form> {
         return std::make_unique<javaimage>(s.settings, s.chooser, s.launcher, s.homeFolder);
     }},
    {{Command::MailForm, Command::None}, &plain<Mailform>},
};

}  // namespace

// Factories run in table order, one form each. If one throws, the vector's destructor frees the
// forms already made.
FormRegistry::FormRegistry(const FormServices& services) {
    for (const auto& entry : entries) {
        registered.push_back({entry.commands, entry.make(services)});
    }
}

FormRegistry::~FormRegistry() = default;

forms::Form* FormRegistry::formFor(Command command) const {
    // This guard is needed because Command::None fills unused slots. Without it, formFor(None)
    // would match the second slot of the first entry and return the about form.
    if (command == Command::None) {
        return nullptr;
    }
    for (const auto& entry : registered) {
        for (Command opens : entry.commands) {
            if (opens == command) {
                // Returns the first entry in table order that lists the command in either slot.
                return entry.form.get();
            }
        }
    }
    return nullptr;
}

forms::Form* FormRegistry::formNamed(std::string_view formName) const {
    for (const auto& entry : registered) {
        // Compares against the formName in each form's dialog template, such as "links" or
        // "metainfo"; the first match wins.
        if (entry.form->dialogTemplate().formName == formName) {
            return entry.form.get();
        }
    }
    return nullptr;
}

// Builds a new vector on each call; the pointers stay owned by the registry.
std::vector<forms::Form*> FormRegistry::all() const {
    std::vector<forms::Form*> forms;
    for (const auto& entry : registered) {
        forms.push_back(entry.form.get());
    }
    return forms;
}

}  // namespace tessalin::wizards
