/*
 * Checks FormDialog's behaviour one rule at a time against EventForm, a form of fourteen controls
 * whose handlers each append a line to a public log. Each test builds a FormDialog over a fresh
 * EventForm, acts through the Qt widgets or through events sent straight to them, and compares the
 * log and the view's state. For runForm, runAndThen schedules its action with a zero-delay timer,
 * so the action runs inside runForm's modal loop once the dialog is up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "document/about1.h"
#include "forms/form.h"
#include "qt/dialog/colour_well.h"
#include "qt/dialog/form_dialog.h"
#include "qt/dialog/preview_grid.h"

namespace tessalin::qt {
namespace {

using forms::ControlKind;
using forms::FormEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Style = forms::Style;

// Builds a template with every other field value-initialized; items and well fields are set
// afterwards by position in the list.
forms::ControlTemplate control(int id, ControlKind kind, std::string_view name, int x, int y, int width, int height,
                               unsigned style = Style::None) {
    forms::ControlTemplate c{};
    c.id = id;
    c.kind = kind;
    c.name = name;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.style = style;
    return c;
}

// Unsorted and of mixed case; the Sorted drop-down is expected to list them as alpha, Alpha, beta,
// Gamma.
constexpr std::string_view unsortedEntries[] = {"beta", "Gamma", "alpha", "Alpha"};
// Colours of the 2 by 2 well; the well test expects index 1, green, to be the colour of cell
// column 1, row 0.
constexpr forms::Rgb wellColours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};

std::vector<forms::ControlTemplate> eventControls() {
    std::vector<forms::ControlTemplate> controls = {
        control(1, ControlKind::Edit, "textb_1", 5, 5, 60, 12, Style::TabStop),
        control(2, ControlKind::Edit, "textb_fit", 5, 20, 30, 12, Style::TabStop | Style::NoHScroll),
        control(3, ControlKind::PushButton, "cb_1", 5, 130, 50, 14, Style::TabStop),
        control(4, ControlKind::PushButton, "cb_2", 60, 130, 50, 14),
        control(5, ControlKind::OptionButton, "optb_a", 5, 40, 40, 10, Style::Group | Style::Checked),
        control(6, ControlKind::OptionButton, "optb_b", 5, 52, 40, 10),
        control(7, ControlKind::OptionButton, "optb_c", 50, 40, 40, 10, Style::Group),
        control(8, ControlKind::OptionButton, "optb_d", 50, 52, 40, 10),
        control(9, ControlKind::VScrollBar, "vscroll_1", 180, 5, 10, 100),
        control(10, ControlKind::DropDown, "combo_1", 100, 5, 60, 60, Style::Sorted),
        control(11, ControlKind::ColourWell, "cwell_1", 100, 40, 40, 40),
        control(12, ControlKind::CheckBox, "check_1", 5, 70, 60, 10),
        control(13, ControlKind::Grid, "grid_1", 5, 85, 60, 40),
        // Listed after the options it surrounds, as dialog tables often have it.
        control(14, ControlKind::GroupBox, "groupb_1", 2, 36, 95, 28),
    };
    // Indexes are positions in the list above: 9 is combo_1 and 10 is cwell_1, so reordering the
    // list would move these settings.
    controls[9].items = unsortedEntries;
    controls[10].wellColumns = 2;
    controls[10].wellRows = 2;
    controls[10].wellColours = wellColours;
    return controls;
}

// A form that writes down every event it is told of; cancelButton and closeBinding vary how it closes.
class EventForm : public forms::Form {
public:
    // dialogTemplate and bindings are overridden to return the members built here.
    explicit EventForm(bool cancelButton, bool closeBinding)
        : Form(dialog, {}), controls(eventControls()), closeBinding(closeBinding) {
        if (cancelButton) {
            // Position 3 is cb_2, whose click handler ends the dialog with Cancel.
            controls[3].style |= Style::CancelButton;
        }
        dialog.caption = "Events";
        dialog.width = 200;
        dialog.height = 150;
        dialog.formName = "EventForm";
        dialog.controls = controls;
        table = {
            {"", FormEvent::Created, forms::bindMember<&EventForm::created>()},
            {"cb_1", FormEvent::Click, forms::bindMember<&EventForm::ok>()},
            {"cb_2", FormEvent::Click, forms::bindMember<&EventForm::cancelClicked>()},
            {"optb_b", FormEvent::Click, forms::bindMember<&EventForm::option>()},
            {"check_1", FormEvent::Click, forms::bindMember<&EventForm::check>()},
            {"vscroll_1", FormEvent::Scrolled, forms::bindMember<&EventForm::scrolled>()},
            {"combo_1", FormEvent::SelectionChanged, forms::bindMember<&EventForm::selected>()},
            {"cwell_1", FormEvent::Click, forms::bindMember<&EventForm::well>()},
            {"textb_1", FormEvent::FocusReceived, forms::bindMember<&EventForm::focused>()},
        };
        // Without this binding a close request reaches cancel, which logs "cancelled".
        if (closeBinding) {
            table.push_back({"", FormEvent::CloseRequested, forms::bindMember<&EventForm::closing>()});
        }
    }

    const forms::DialogTemplate& dialogTemplate() const override { return dialog; }
    std::span<const forms::EventBinding> bindings() const override { return table; }
    // Logs and then defers to Form::cancel, so "cancelled" in the log shows the default cancel
    // path ran.
    void cancel(forms::FormView& view) override {
        log.push_back("cancelled");
        Form::cancel(view);
    }

    void created(forms::FormView&) { log.push_back("created"); }
    void ok(forms::FormView& view) {
        log.push_back("ok");
        view.endDialog(forms::EndCode::Ok);
    }
    void cancelClicked(forms::FormView& view) {
        log.push_back("cancel");
        view.endDialog(forms::EndCode::Cancel);
    }
    void option(forms::FormView&) { log.push_back("option b"); }
    // The checked state is read when the click is reported, so it shows the state after the
    // toggle.
    void check(forms::FormView& view) { log.push_back(view.isChecked("check_1") ? "checked" : "unchecked"); }
    void scrolled(forms::FormView& view) {
        log.push_back("scrolled to " + std::to_string(view.scrollPosition("vscroll_1")));
    }
    void selected(forms::FormView& view) { log.push_back("selected " + forms::selectedText(view, "combo_1")); }
    void well(forms::FormView& view) {
        const auto cell = view.wellSelection("cwell_1");
        log.push_back("well " + std::to_string(cell.column) + "," + std::to_string(cell.row));
    }
    void focused(forms::FormView&) { log.push_back("focus textb_1"); }
    void closing(forms::FormView&) { log.push_back("closing"); }  // leaves the dialog to close itself

    // Public, so tests read the handler calls in order.
    std::vector<std::string> log;

private:
    std::vector<forms::ControlTemplate> controls;
    forms::DialogTemplate dialog;
    std::vector<forms::EventBinding> table;
    bool closeBinding;
};

template <typename Widget>
Widget* child(FormDialog& dialog, const char* name) {
    // Unlike the contract test, this searches all descendants.
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void sendKey(QWidget* target, int key, const QString& text = {}) {
    // Press and release are sent synchronously to the target, with no need for focus or an active
    // window; text carries the typed character.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // A move event carries no button of its own, only the buttons held, as Qt's mouse events
    // expect.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST(FormDialogEvents, UserActionsReachTheBoundHandlers) {
    const struct {
        const char* what;
        std::function<void(FormDialog&)> act;
        std::vector<std::string> log;
    } cases[] = {
        {"push button", [](auto& d) { child<QPushButton>(d, "cb_1")->click(); }, {"ok"}},
        {"option button", [](auto& d) { child<QRadioButton>(d, "optb_b")->click(); }, {"option b"}},
        {"check box", [](auto& d) { child<QCheckBox>(d, "check_1")->click(); }, {"checked"}},
        {"scroll bar line",
         [](auto& d) { child<QScrollBar>(d, "vscroll_1")->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
         {"scrolled to 1"}},
        {"scroll bar dragged", [](auto& d) { child<QScrollBar>(d, "vscroll_1")->setValue(40); }, {"scrolled to 40"}},
        {"drop-down by keyboard",
         [](auto& d) { sendKey(child<QComboBox>(d, "combo_1"), Qt::Key_Down); },
         {"selected alpha"}},
        {"colour well click",
         [](auto& d) {
             auto* well = child<ColourWell>(d, "cwell_1");
             // Three quarters of the width and height lands in the lower-right cell of the 2 by 2
             // well: column 1, row 1.
             const QPoint lowerRight(well->width() * 3 / 4, well->height() * 3 / 4);
             sendMouse(well, QEvent::MouseButtonPress, lowerRight, Qt::LeftButton);
         },
         {"well 1,1"}},
        {"focus",
         [](auto& d) {
             QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
             QApplication::sendEvent(child<QLineEdit>(d, "textb_1"), &focusIn);
         },
         {"focus textb_1"}},
        {"focus from a closing drop-down list",
         [](auto& d) {
             // Focus arriving as a drop-down list closes must raise no FocusReceived, so the
             // expected log is empty.
             QFocusEvent focusIn(QEvent::FocusIn, Qt::PopupFocusReason);
             QApplication::sendEvent(child<QLineEdit>(d, "textb_1"), &focusIn);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form and dialog for each case; the dialog is never shown, and events go straight
        // to the widgets.
        EventForm form(false, false);
        FormDialog dialog(form);
        c.act(dialog);
        EXPECT_EQ(form.log, c.log);
    }
}

TEST(FormDialogEvents, ChangesMadeByTheFormRaiseNoEvents) {
    EventForm form(false, false);
    FormDialog dialog(form);
    auto& view = dialog.view();
    view.setScrollPosition("vscroll_1", 30);
    view.setSelectedIndex("combo_1", 2);
    view.setChecked("optb_b", true);
    view.setChecked("check_1", true);
    view.setText("textb_1", "typed by the form");
    view.setWellSelection("cwell_1", {1, 0});
    // Setting items re-sorts them case-insensitively and drops the selection made above, as the
    // checks of -1 show.
    view.setItems("combo_1", {"zeta", "Eta", "beta"});
    EXPECT_THAT(form.log, IsEmpty());
    EXPECT_EQ(view.scrollPosition("vscroll_1"), 30);
    EXPECT_EQ(view.text("textb_1"), "typed by the form");
    EXPECT_EQ(view.wellSelection("cwell_1"), (forms::WellCell{1, 0}));
    EXPECT_THAT(view.items("combo_1"), ElementsAre("beta", "Eta", "zeta"));
    EXPECT_EQ(view.selectedIndex("combo_1"), -1);
}

TEST(FormDialogEvents, ListsAreSortedWithoutRegardToCaseAndStartWithNothingSelected) {
    EventForm form(false, false);
    FormDialog dialog(form);
    EXPECT_THAT(dialog.view().items("combo_1"), ElementsAre("alpha", "Alpha", "beta", "Gamma"));
    EXPECT_EQ(dialog.view().selectedIndex("combo_1"), -1);
    // An index past the end leaves nothing selected and makes selectedText empty.
    dialog.view().setSelectedIndex("combo_1", 9);
    EXPECT_EQ(dialog.view().selectedIndex("combo_1"), -1);
    EXPECT_EQ(forms::selectedText(dialog.view(), "combo_1"), "");
}

TEST(FormDialogEvents, OptionButtonsAreExclusiveWithinTheirGroupOnly) {
    EventForm form(false, false);
    FormDialog dialog(form);
    auto& view = dialog.view();
    // Group starts a new group, so optb_a and optb_b form one and optb_c and optb_d another;
    // checking d and then b leaves both checked.
    child<QRadioButton>(dialog, "optb_d")->click();
    child<QRadioButton>(dialog, "optb_b")->click();
    EXPECT_FALSE(view.isChecked("optb_a"));
    EXPECT_TRUE(view.isChecked("optb_b"));
    EXPECT_FALSE(view.isChecked("optb_c"));
    EXPECT_TRUE(view.isChecked("optb_d"));
    // A form's setChecked also clears the other options of the group.
    view.setChecked("optb_c", true);
    EXPECT_FALSE(view.isChecked("optb_d"));
    // A form may clear every option of a group, though the user cannot.
    view.setChecked("optb_b", false);
    EXPECT_FALSE(view.isChecked("optb_a"));
    EXPECT_FALSE(view.isChecked("optb_b"));
}

TEST(FormDialogEvents, TabVisitsTheTabStopsInTemplateOrder) {
    EventForm form(false, false);
    FormDialog dialog(form);
    std::vector<std::string> visited;
    // Walks the dialog's focus chain and keeps the direct children that accept Tab; controls
    // without TabStop must not appear.
    for (QWidget* widget = dialog.nextInFocusChain(); widget != &dialog; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->parentWidget() == &dialog) {
            visited.push_back(widget->objectName().toStdString());
        }
    }
    EXPECT_THAT(visited, ElementsAre("textb_1", "textb_fit", "cb_1"));
}

TEST(FormDialogEvents, AGroupBoxListedLaterLeavesTheClicksToWhatItSurrounds) {
    EventForm form(false, false);
    FormDialog dialog(form);
    for (const char* name : {"optb_a", "optb_b", "optb_c", "optb_d"}) {
        SCOPED_TRACE(name);
        auto* option = child<QRadioButton>(dialog, name);
        // The group box's rectangle covers all four options and it is made last, yet the hit test
        // at each option's centre must still find the option.
        EXPECT_EQ(dialog.childAt(option->geometry().center()), option);
    }
}

TEST(FormDialogEvents, TheColourWellSelectsOnClickNotOnMouseMovement) {
    EventForm form(false, false);
    FormDialog dialog(form);
    auto* well = child<ColourWell>(dialog, "cwell_1");
    // A quarter of the height and three quarters of the width is column 1, row 0.
    const QPoint upperRight(well->width() * 3 / 4, well->height() / 4);
    sendMouse(well, QEvent::MouseMove, upperRight, Qt::NoButton);
    sendMouse(well, QEvent::MouseMove, upperRight, Qt::LeftButton);
    EXPECT_EQ(dialog.view().wellSelection("cwell_1"), (forms::WellCell{0, 0}));
    EXPECT_THAT(form.log, IsEmpty());
    sendMouse(well, QEvent::MouseButtonPress, upperRight, Qt::LeftButton);
    EXPECT_EQ(dialog.view().wellSelection("cwell_1"), (forms::WellCell{1, 0}));
    EXPECT_EQ(dialog.view().wellColour("cwell_1", 1), (forms::Rgb{0, 255, 0}));
    EXPECT_THAT(form.log, ElementsAre("well 1,0"));
}

TEST(FormDialogEvents, EscapeAndTheCloseBoxEndTheDialog) {
    const struct {
        const char* what;
        bool cancelButton;
        bool closeBinding;
        bool escape;  // otherwise the close box
        std::vector<std::string> log;
    } cases[] = {
        {"Escape presses the cancel button", true, true, true, {"cancel"}},
        {"Escape without a cancel button asks the form", false, true, true, {"closing"}},
        {"Escape with nothing bound cancels", false, false, true, {"cancelled"}},
        {"the close box asks the form, whatever the buttons", true, true, false, {"closing"}},
        {"the close box with nothing bound cancels", true, false, false, {"cancelled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EventForm form(c.cancelButton, c.closeBinding);
        FormDialog dialog(form);
        if (c.escape) {
            sendKey(&dialog, Qt::Key_Escape);
        } else {
            dialog.close();
        }
        EXPECT_EQ(form.log, c.log);
        // Every way of closing, whichever handler ran, ends with Cancel.
        EXPECT_EQ(dialog.endResult(), forms::EndCode::Cancel);
    }
}

// A box marked not to scroll sideways once refused characters past its width, silently cutting what was typed.
TEST(FormDialogEvents, EveryBoxKeepsAllThatIsTypedWhateverItsWidth) {
    EventForm form(false, false);
    FormDialog dialog(form);
    const QString typed(40, QLatin1Char('W'));
    for (const char* name : {"textb_1", "textb_fit"}) {
        SCOPED_TRACE(name);
        auto* edit = child<QLineEdit>(dialog, name);
        for (QChar letter : typed) {
            sendKey(edit, Qt::Key_W, QString(letter));
        }
        EXPECT_EQ(edit->text(), typed);
        // Confirms the text is wider than the box, so the case really types past the edge.
        EXPECT_GT(edit->fontMetrics().horizontalAdvance(typed), edit->contentsRect().width());
        EXPECT_EQ(dialog.view().text(name), typed.toStdString());
    }
}

TEST(FormDialogEvents, ThePreviewGridHasEmptyTwentyPixelCellsWithoutHeaders) {
    EventForm form(false, false);
    FormDialog dialog(form);
    auto* grid = child<PreviewGrid>(dialog, "grid_1");
    // Three columns and two rows; the checks below reach the last column, 2, and the last row, 1.
    dialog.view().setGridSize("grid_1", 3, 2);
    EXPECT_EQ(dialog.view().gridColumns("grid_1"), 3);
    EXPECT_EQ(dialog.view().gridRows("grid_1"), 2);
    EXPECT_TRUE(grid->horizontalHeader()->isHidden());
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
    EXPECT_EQ(grid->columnWidth(2), 20);
    EXPECT_EQ(grid->rowHeight(1), 20);
    EXPECT_TRUE(grid->showGrid());
}

// Runs the form's dialog and does one thing to it once it is up.
forms::EndCode runAndThen(forms::Form& form, const std::function<void(QDialog*)>& act) {
    // The zero-delay timer fires only once runForm's modal loop is running, when the active modal
    // widget is the dialog; the ASSERT returns only from this lambda.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
    return runForm(form, nullptr);
}

TEST(RunForm, TheAboutBoxEndsAcceptedWhicheverWayItIsLeft) {
    const struct {
        const char* way;
        std::function<void(QDialog*)> act;
    } ways[] = {
        {"OK", [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("cb_OK"))->click(); }},
        {"Enter", [](QDialog* d) { sendKey(d, Qt::Key_Return); }},
        {"Escape", [](QDialog* d) { sendKey(d, Qt::Key_Escape); }},
        {"close box", [](QDialog* d) { d->close(); }},
    };
    // The same form object is run four times, once for each way.
    document::about1 box;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // After each run no modal widget is left open.
        EXPECT_EQ(runAndThen(box, way.act), forms::EndCode::Ok);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(RunForm, RaisesCreatedAndBuildsTheControlsAfreshEachTime) {
    // closeBinding is set, so the first run's close logs "closing" rather than "cancelled".
    EventForm form(false, true);
    EXPECT_EQ(runAndThen(form,
                         [](QDialog* d) {
                             d->findChild<QLineEdit*>(QStringLiteral("textb_1"))->setText("left behind");
                             d->close();
                         }),
              forms::EndCode::Cancel);
    std::string seen;
    EXPECT_EQ(runAndThen(form,
                         [&seen](QDialog* d) {
                             seen = d->findChild<QLineEdit*>(QStringLiteral("textb_1"))->text().toStdString();
                             d->findChild<QPushButton*>(QStringLiteral("cb_1"))->click();
                         }),
              forms::EndCode::Ok);
    // The text left in the first run must not reach the second, so each run builds its controls
    // anew.
    EXPECT_EQ(seen, "");
    EXPECT_EQ(form.log.front(), "created");
    EXPECT_THAT(form.log, ::testing::Contains("closing"));
    EXPECT_EQ(form.log.back(), "ok");
}

}  // namespace
}  // namespace tessalin::qt
