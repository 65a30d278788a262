#pragma once

#include <QMainWindow>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_services.h"
#include "document/command_table.h"
#include "document/document_host.h"
#include "document/formatted_text.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QIcon;

namespace tessalin::document {
class DocumentSession;
class ExternalPrograms;
class OpenFileWatch;
}  // namespace tessalin::document

namespace tessalin::forms {
class ResultForm;
}

namespace tessalin::qt {
class EditorSearch;
class HelpWindow;
class InotifyFileWatcher;
class RichEdit;
class TextPrinter;
class WarmUpThread;
}  // namespace tessalin::qt

namespace tessalin::app {

class MainToolbar;
class PageCheckPanel;
class WizardSet;

// The main window: lays out the editor, the tag list, the snippet tree and the picture buttons, builds
// the menus and toolbar from the command table, and forwards every command to whoever decides it (the
// document session, the wizards, the editor). It carries out what the session asks through DocumentHost.
class Form1 : public QMainWindow, public document::DocumentHost {
    Q_OBJECT

public:
    explicit Form1(AppServices services, QWidget* parent = nullptr);
    ~Form1() override;

    // Runs the start-up routine: settings key, document, recent files, start-up text, tag list.
    void startUp();

    void runCommand(document::Command command);
    // Whether this build carries out the command; the others stay in the menus, disabled.
    bool handles(document::Command command) const;
    QAction* action(document::Command command) const;

    // Refreshes command states and the two status panes from the editor. Never call it from inside an
    // edit: the editor's signals fire mid-edit, so they ask for a refresh with scheduleStatus instead.
    void UpdateStatus();
    // Refreshes the status once the event that is running (an edit, a load) has finished.
    void scheduleStatus();
    // Puts generated text at the caret, replacing the selection; an empty text changes nothing.
    void InsertAtCaret(const std::string& text);
    // Runs the dialog of that form name as a command runs its dialog (a wizard's result goes in at the caret);
    // for the wizards no menu item or button opens. Returns false when no form has that name.
    bool openForm(std::string_view formName);

    qt::RichEdit* editor() const { return rtbEdit; }
    document::DocumentSession& session() const { return *documentSession; }
    qt::EditorSearch& editorSearch() const { return *search; }
    qt::TextPrinter& textPrinter() const { return *printing; }
    QString appTitle() const { return title; }

    // Where Help > "Help topics" finds the help collection and keeps its working copy; by default the
    // installed collection and the user's cache folder.
    void setHelpFiles(const QString& collection, const QString& workFolder);
    // The help window once Help > "Help topics" has opened it, else nullptr.
    qt::HelpWindow* helpWindow() const { return help.get(); }

    // DocumentHost
    std::string editorText() const override;
    void editorTextPieces(const std::function<void(std::u16string_view)>& piece) const override;
    std::size_t editorTextUnits() const override;
    void setEditorText(std::string_view text) override;
    std::unique_ptr<document::RichText> editorRichText() const override;
    std::optional<document::FormattedText> editorFormattedText() const override;
    void setEditorRichText(const document::RichText& text) override;
    void setCaption(std::string_view caption) override;
    void updateStatus() override { scheduleStatus(); }
    void setRecentFileLabels(const std::array<std::string, 6>& labels) override;
    void focusEditor() override;
    forms::FileDialogAnswer chooseFileToOpen(const forms::FileDialogRequest& request) override;
    forms::FileDialogAnswer chooseFileToSave(const forms::FileDialogRequest& request) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void buildToolbar();
    // The desktop icon theme's pictures for the toolbar buttons it has one for.
    void takeThemeIcons();
    void buildStatusBar();
    void layoutStatusPanes();
    void layoutControls();
    void fillTagList();
    // The snippet tree's entries, all closed, with the pictures by icon index.
    void fillSnippetTree(const std::vector<QIcon>& pictures);
    // The snippet tree's column as wide as its widest entry shown, so that long entries scroll sideways.
    void fitSnippetColumn();
    // Double-click or Enter on an entry of the snippet tree.
    void snippetChosen(QTreeWidgetItem* item);
    void tagChosen(int index);
    void runWizard(forms::ResultForm& form);
    void showPopup(const QPoint& globalPosition);
    // Whether the clipboard offers text, for Paste.
    void readClipboard();
    void chooseFont();
    // Files dropped on the window or the editor open as File > Open opens them; text dropped in the
    // editor is inserted as text.
    void acceptFileDrops();
    void buildSearchAndPrinting();
    // The product's own items at the ends of the classic menus (see document::extensionItems).
    void buildExtensionItems(const std::map<QString, QMenu*>& menus);
    // Colours the source when the user wants it and the document is not rich text.
    void applySourceColouring();
    void checkPage();
    void buildExternalPrograms();
    void showHelpTopics();
    // Other programs' changes to the open file are told to the user.
    void watchOpenFile();

    AppServices services;
    QString title;
    qt::RichEdit* rtbEdit = nullptr;
    QTreeWidget* tv1 = nullptr;
    QComboBox* doctagbox = nullptr;
    QLabel* pictb1 = nullptr;
    QWidget* client = nullptr;
    std::vector<QToolButton*> pictureButtons;
    MainToolbar* toolbar = nullptr;
    QMenu* popup = nullptr;
    QLabel* positionPane = nullptr;
    QLabel* modifiedPane = nullptr;
    QLabel* thirdPane = nullptr;
    std::map<document::Command, QAction*> actions;
    std::vector<QAction*> recentActions;
    bool clipboardHasText = false;
    bool statusPending = false;
    bool selectingTag = false;
    bool loadingText = false;
    bool firstPaintPending = true;
    std::unique_ptr<document::DocumentSession> documentSession;
    std::unique_ptr<WizardSet> wizards;
    std::unique_ptr<qt::EditorSearch> search;
    std::unique_ptr<qt::TextPrinter> printing;
    PageCheckPanel* checkPanel = nullptr;  // made on the first check
    bool colouringWanted = true;           // the Preferences item, as read at start-up and set since
    std::unique_ptr<document::ExternalPrograms> programs;
    std::unique_ptr<qt::HelpWindow> help;
    QString helpCollection;
    QString helpWorkFolder;
    // After the session: the watch hooks itself into it and lets go first.
    std::unique_ptr<qt::InotifyFileWatcher> fileWatcher;
    std::unique_ptr<document::OpenFileWatch> fileWatch;
    // Last, so that it has finished before anything it reports to goes.
    std::unique_ptr<qt::WarmUpThread> imageFormats;
};

}  // namespace tessalin::app
