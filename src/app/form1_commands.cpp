/*
 * Carries out the window's commands and keeps the menus and status panes in step with the editor.
 * runCommand sends each command to the document session, the editor, the search, the printer, the
 * external programs or a wizard form, then refreshes the status for the commands that can change
 * it. UpdateStatus gathers the editor's state, lets document::commandStates decide which actions
 * are enabled or checked, and fills the two panes; scheduleStatus folds many requests into one
 * queued call to it. The DocumentHost methods put text into the editor with loadingText raised and
 * the page check's old results dropped, and setCaption reapplies the source colouring whenever the
 * document's name changes.
 */
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QStandardPaths>
#include <QTextCursor>

#include "app/form1.h"
#include "app/page_check_panel.h"
#include "app/wizard_set.h"
#include "document/about1.h"
#include "document/document_session.h"
#include "document/external_programs.h"
#include "document/line_meter.h"
#include "document/rich_text.h"
#include "document/status_line.h"
#include "prefs/source_colouring_setting.h"
#include "qt/dialog/form_dialog.h"
#include "qt/editor/editor_search.h"
#include "qt/editor/font_colour_dialog.h"
#include "qt/editor/rich_edit.h"
#include "qt/editor/rich_text_bridge.h"
#include "qt/editor/text_printer.h"
#include "qt/strings.h"

namespace tessalin::app {

using document::Command;

void Form1::runCommand(Command command) {
    auto& doc = *documentSession;
    switch (command) {
        case Command::NewHtml: doc.NewHtmlDocument(); break;
        case Command::BlankPage:
        case Command::Close: doc.NewBlankDocument(); break;
        case Command::OpenHypertext: doc.OpenDocument(); break;
        case Command::OpenTemplate: doc.OpenTemplate(); break;
        case Command::Save: doc.SaveDocument(); break;
        case Command::SaveAs: doc.SaveDocumentAs(); break;
        case Command::Recent1:
        case Command::Recent2:
        case Command::Recent3:
        case Command::Recent4:
        case Command::Recent5:
        case Command::Recent6:
            // Relies on Recent1 to Recent6 being consecutive in the enum: Recent3 gives 3 - 1 + 1
            // = 3, the third recent file.
            doc.reopenRecentFile(static_cast<int>(command) - static_cast<int>(Command::Recent1) + 1);
            break;
        // Goes through the window's close, so the close event runs as it does for the title bar's
        // close button.
        case Command::Exit: close(); break;
        case Command::Undo: rtbEdit->undo(); break;
        case Command::Cut: rtbEdit->cut(); break;
        case Command::Copy: rtbEdit->copy(); break;
        case Command::Paste: rtbEdit->paste(); break;
        case Command::Delete: rtbEdit->textCursor().removeSelectedText(); break;
        case Command::SelectAll: rtbEdit->selectAll(); break;
        case Command::Bold: rtbEdit->toggleAttribute(qt::RichEdit::Attribute::Bold); break;
        case Command::Italic: rtbEdit->toggleAttribute(qt::RichEdit::Attribute::Italic); break;
        case Command::Underline: rtbEdit->toggleAttribute(qt::RichEdit::Attribute::Underline); break;
        // Cases that return skip the UpdateStatus at the end, because they open a dialog or panel
        // rather than change the editor's text or selection; the cases that break refresh at once.
        case Command::Font: chooseFont(); return;
        case Command::Find: search->open(document::SearchMode::Find); return;
        case Command::Replace: search->open(document::SearchMode::Replace); return;
        case Command::Print: printing->print(*rtbEdit); return;
        case Command::ColourSource:
            // Flips the preference, stores it in the settings, ticks the menu item to match and
            // recolours the editor straight away.
            colouringWanted = !colouringWanted;
            prefs::setSourceColouringOn(services.settings, colouringWanted);
            actions.at(Command::ColourSource)->setChecked(colouringWanted);
            applySourceColouring();
            return;
        case Command::CheckPage: checkPage(); return;
        case Command::HelpTopics: showHelpTopics(); return;
        default:
            // Anything not listed above is first offered to the external programs; only if none
            // carries it is a form looked up. A form with a result has that result inserted at the
            // caret, any other form only returns the focus to the editor, and a command nobody
            // knows does nothing.
            if (programs->run(command)) {
                return;
            }
            if (auto* wizard = dynamic_cast<forms::ResultForm*>(wizards->formFor(command))) {
                runWizard(*wizard);
            } else if (forms::Form* dialog = wizards->formFor(command)) {
                qt::runForm(*dialog, this);
                rtbEdit->setFocus();
            }
            return;
    }
    UpdateStatus();
}

bool Form1::handles(Command command) const {
    // The range test relies on the enum's order from NewHtml to Replace; wizards count only when a
    // form exists for the command.
    if ((command >= Command::NewHtml && command <= Command::Replace) || command == Command::ColourSource ||
        command == Command::CheckPage || command == Command::HelpTopics ||
        document::ExternalPrograms::carries(command)) {
        return true;
    }
    return wizards->formFor(command) != nullptr;
}

void Form1::scheduleStatus() {
    // Several editor signals during one edit ask for a refresh, but only the first queues one. The
    // flag is cleared before UpdateStatus runs, so a request made during the refresh queues
    // another.
    if (statusPending) {
        return;
    }
    statusPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            statusPending = false;
            UpdateStatus();
        },
        Qt::QueuedConnection);
}

void Form1::UpdateStatus() {
    // Until the session exists there is no modified state to read, so nothing is refreshed.
    if (documentSession == nullptr) {
        return;
    }
    const QTextCursor cursor = rtbEdit->textCursor();
    const qt::SelectionAttributes attributes = rtbEdit->selectionAttributes();
    document::EditorState state;
    state.canUndo = rtbEdit->document()->isUndoAvailable();
    state.selectionStart = cursor.selectionStart();
    state.selectionEnd = cursor.selectionEnd();
    state.textLength = rtbEdit->textLength();
    state.clipboardHasText = clipboardHasText;
    state.bold = attributes.bold;
    state.italic = attributes.italic;
    state.underline = attributes.underline;
    state.modified = documentSession->modified();
    const document::CommandStates states = document::commandStates(state);

    // Cut, Copy and Delete share one state, so they are always enabled together.
    actions.at(Command::Undo)->setEnabled(states.undo);
    for (Command command : {Command::Cut, Command::Copy, Command::Delete}) {
        actions.at(command)->setEnabled(states.cutCopyDelete);
    }
    actions.at(Command::Paste)->setEnabled(states.paste);
    actions.at(Command::SelectAll)->setEnabled(states.selectAll);
    actions.at(Command::Bold)->setChecked(states.bold);
    actions.at(Command::Italic)->setChecked(states.italic);
    actions.at(Command::Underline)->setChecked(states.underline);

    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // While the lines before the caret are still being counted in the background the pane keeps what it
    // showed; the count calls for this refresh again once it has got there.
    const std::optional<document::LinePosition> startLine = rtbEdit->linePositionIfReady(start);
    // With no selection the end is the start, so the start's line is reused instead of looked up a
    // second time.
    const std::optional<document::LinePosition> endLine = start == end ? startLine : rtbEdit->linePositionIfReady(end);
    if (startLine && endLine) {
        positionPane->setText(QString::fromStdString(document::positionText(start, *startLine, end, *endLine)));
    }
    // The modified pane is always rewritten, even while the position pane waits for the line
    // count.
    modifiedPane->setText(QString::fromStdString(states.modifiedText));
}

void Form1::InsertAtCaret(const std::string& text) {
    // An empty text still moves the focus back to the editor, so a dialog that produced nothing
    // leaves the user typing where they were.
    if (!text.empty()) {
        rtbEdit->insertAtCaret(QString::fromStdString(text));
    }
    rtbEdit->setFocus();
}

bool Form1::openForm(std::string_view formName) {
    forms::Form* form = wizards->formNamed(formName);
    if (form == nullptr) {
        return false;
    }
    if (auto* wizard = dynamic_cast<forms::ResultForm*>(form)) {
        runWizard(*wizard);
    } else {
        qt::runForm(*form, this);
        rtbEdit->setFocus();
    }
    return true;
}

void Form1::runWizard(forms::ResultForm& form) {
    qt::runForm(form, this);
    InsertAtCaret(form.result());
}

void Form1::chooseFont() {
    // The chosen font and colour go over the whole document; the dialog starts from the format the
    // select-all cursor reports.
    rtbEdit->selectAll();
    const QTextCharFormat current = rtbEdit->textCursor().charFormat();
    QFont font = current.font();
    // Text with no font family of its own shows in the editor's font, so that is what the dialog
    // offers.
    if (!current.hasProperty(QTextFormat::FontFamilies)) {
        font = rtbEdit->font();
    }
    const QColor colour = current.hasProperty(QTextFormat::ForegroundBrush) ? current.foreground().color()
                                                                            : rtbEdit->palette().color(QPalette::Text);
    qt::FontColourDialog dialog(font, colour, this);
    if (dialog.exec() == QDialog::Accepted) {
        QTextCharFormat format;
        format.setFont(dialog.chosenFont(), QTextCharFormat::FontPropertiesAll);
        format.setForeground(dialog.chosenColour());
        rtbEdit->setSelectionFormat(format);
        rtbEdit->noteCharacterFormats();
    }
    // Select-all leaves the cursor's position at the end of the text, so clearing the selection
    // puts the caret at the end of the document, whether or not the dialog was accepted.
    QTextCursor cursor = rtbEdit->textCursor();
    cursor.clearSelection();
    rtbEdit->setTextCursor(cursor);
    rtbEdit->setFocus();
}

std::string Form1::editorText() const {
    return rtbEdit->utf8Text();
}

void Form1::editorTextPieces(const std::function<void(std::u16string_view)>& piece) const {
    rtbEdit->utf16Pieces(piece);
}

std::size_t Form1::editorTextUnits() const {
    return static_cast<std::size_t>(rtbEdit->textLength());
}

// Our edit control reports only the user's edits as changes: text put in place by the program (a new
// document, the skeleton, a load) leaves `modified` as the session set it.
void Form1::setEditorText(std::string_view text) {
    // The panel's findings refer to the text being replaced.
    if (checkPanel != nullptr) {
        checkPanel->forget();
    }
    // Restoring the earlier value rather than clearing the flag keeps it raised when this runs
    // inside another load.
    const bool wasLoading = loadingText;
    loadingText = true;
    rtbEdit->setUtf8Text(text);
    loadingText = wasLoading;
    scheduleStatus();
}

std::unique_ptr<document::RichText> Form1::editorRichText() const {
    return std::make_unique<document::RichText>(qt::richTextOf(*rtbEdit->document()));
}

std::optional<document::FormattedText> Form1::editorFormattedText() const {
    return qt::formattedTextOf(*rtbEdit->document());
}

void Form1::setEditorRichText(const document::RichText& text) {
    if (checkPanel != nullptr) {
        checkPanel->forget();
    }
    // A rich text document's formats are its content: no colours of ours go over them, not even for the
    // moment before its name is known.
    rtbEdit->setSourceColouring(false);
    const bool wasLoading = loadingText;
    loadingText = true;
    // Empties the editor so that the wrap width can be fitted before any rich text goes in.
    rtbEdit->setUtf8Text({});
    // Measures the longest line over all runs together; a line may span several runs.
    document::LineMeter meter;
    for (const document::TextRun& run : text.runs) {
        meter.add(run.utf8Text);
    }
    rtbEdit->fitWrapTo(meter.longest());
    qt::loadRichText(*rtbEdit->document(), text);
    rtbEdit->noteCharacterFormats();
    // Emptying the undo history keeps the user from undoing the load itself.
    rtbEdit->document()->clearUndoRedoStacks();
    loadingText = wasLoading;
    scheduleStatus();
}

void Form1::setCaption(std::string_view caption) {
    setWindowTitle(qt::toQString(caption));
    // The caption follows every change of the document's name, and with it whether it is rich text.
    applySourceColouring();
}

void Form1::applySourceColouring() {
    // Colours only when the user wants it and the session reports plain text; a rich text document
    // never gets source colours.
    rtbEdit->setSourceColouring(colouringWanted && !documentSession->richText());
}

void Form1::checkPage() {
    // The panel is made on the first check, docked at the bottom and owned by the window; later
    // checks reuse it.
    if (checkPanel == nullptr) {
        checkPanel = new PageCheckPanel(*rtbEdit, this);
        addDockWidget(Qt::BottomDockWidgetArea, checkPanel);
    }
    checkPanel->check();
}

void Form1::setRecentFileLabels(const std::array<std::string, 6>& labels) {
    // Bounded by both sizes, so when there are fewer recent actions than labels the extra labels
    // are left out.
    for (std::size_t i = 0; i < recentActions.size() && i < labels.size(); ++i) {
        // A path is shown as it stands: an '&' in it is no mnemonic.
        recentActions[i]->setText(QString::fromStdString(labels[i]).replace('&', QStringLiteral("&&")));
    }
}

void Form1::focusEditor() {
    rtbEdit->setFocus();
}

forms::FileDialogAnswer Form1::chooseFileToOpen(const forms::FileDialogRequest& request) {
    return services.dialogs.chooseFileToOpen(request);
}

forms::FileDialogAnswer Form1::chooseFileToSave(const forms::FileDialogRequest& request) {
    return services.dialogs.chooseFileToSave(request);
}

}  // namespace tessalin::app
