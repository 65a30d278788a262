#include "app/form1.h"
#include "qt/strings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <future>
#include <string_view>
#include <vector>

#include "app/main_toolbar.h"
#include "app/wizard_set.h"
#include "document/document_session.h"
#include "document/external_programs.h"
#include "document/open_file_watch.h"
#include "insert/snippet_tree.h"
#include "insert/tag_list.h"
#include "prefs/source_colouring_setting.h"
#include "qt/dialog/dialog_units.h"
#include "qt/editor/editor_search.h"
#include "qt/editor/rich_edit.h"
#include "qt/editor/text_printer.h"
#include "qt/help/help_window.h"
#include "qt/platform/desktop_font.h"
#include "qt/platform/freed_memory.h"
#include "qt/platform/inotify_file_watcher.h"
#include "qt/platform/named_combo_box_accessible.h"
#include "qt/platform/svg_icon_engine.h"
#include "qt/platform/warm_up_thread.h"

namespace tessalin::app {

using document::Command;
using qt::toQString;

namespace {

// The main window's template, in dialog units.
constexpr int templateWidth = 415;
constexpr int templateHeight = 239;
constexpr int clientWidth = 416;   // the editor's right edge
constexpr int clientHeight = 216;  // the editor's and the tree's bottom edge

QString iconFile(std::string_view name) {
    return QStringLiteral(":/resources/icons/%1.svg").arg(QString::fromUtf8(name.data(), name.size()));
}

QIcon resourceIcon(std::string_view name, std::optional<qt::SvgDrawnAhead> ahead = {}) {
    return qt::svgIcon(iconFile(name), std::move(ahead));
}

// The pictures drawn for the window are kept for the next start in the user's cache folder.
QString keptPicturesFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/pictures");
}

// The icons of the named pictures, drawn from now on by a thread at `size` device pixels, so that the first
// paint finds them ready.
std::vector<QIcon> resourceIconsDrawnAhead(const std::vector<std::string_view>& names, const QSize& size) {
    QStringList files;
    for (std::string_view name : names) {
        files << iconFile(name);
    }
    const qt::SvgPicturesAhead pictures = qt::drawSvgFilesAhead(files, size, keptPicturesFolder());
    std::vector<QIcon> icons;
    for (std::size_t i = 0; i < names.size(); ++i) {
        icons.push_back(resourceIcon(names[i], qt::SvgDrawnAhead{pictures, i, size}));
    }
    return icons;
}

}  // namespace

Form1::Form1(AppServices services, QWidget* parent)
    : QMainWindow(parent), services(services), title(QStringLiteral("Tessalin 1.0 ")) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(title);
    // The "HTML Tags" picture is drawn (or read back from the last start's) while the controls are made:
    // lettering in a face and size of its own, it is the costliest picture of the window.
    const qreal pixelRatio = qGuiApp->devicePixelRatio();
    const qt::SvgPicturesAhead tagsPicture =
        qt::drawSvgFilesAhead({iconFile("html_tags")}, QSize(158, 25) * pixelRatio, keptPicturesFolder());
    setFont(qt::desktopFont("8.MS Sans Serif"));
    buildControls();
    buildMenus();
    buildToolbar();
    buildStatusBar();
    QPixmap tags = QPixmap::fromImage(tagsPicture.get().front());
    tags.setDevicePixelRatio(pixelRatio);
    pictb1->setPixmap(tags);
    wizards = std::make_unique<WizardSet>(services);
    buildSearchAndPrinting();
    for (auto& [command, item] : actions) {
        item->setEnabled(handles(command));
    }
    for (QAction* item : popup->actions()) {
        item->setEnabled(handles(static_cast<Command>(item->property("command").toInt())));
    }
    for (QToolButton* button : pictureButtons) {
        button->setEnabled(handles(static_cast<Command>(button->property("command").toInt())));
    }
    documentSession = std::make_unique<document::DocumentSession>(document::DocumentSession::Services{
        *this, services.messages, services.files, services.settings, services.clock, services.rtf});
    buildExternalPrograms();
    watchOpenFile();

    connect(rtbEdit, &QPlainTextEdit::textChanged, this, [this] {
        if (!loadingText) {
            documentSession->textChanged();
        }
    });
    // These fire in the middle of edits and loads, when the document and the cursor disagree.
    connect(rtbEdit, &QPlainTextEdit::cursorPositionChanged, this, &Form1::scheduleStatus);
    connect(rtbEdit, &QPlainTextEdit::selectionChanged, this, &Form1::scheduleStatus);
    connect(rtbEdit, &QPlainTextEdit::undoAvailable, this, &Form1::scheduleStatus);
    connect(rtbEdit, &qt::RichEdit::lineCountsReady, this, &Form1::scheduleStatus);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &Form1::readClipboard);
    acceptFileDrops();
    // What the first picture of the window does not show follows as soon as it has been painted. The
    // window icon goes to the window manager drawn at five sizes up to 256 pixels. The first look-up in
    // the desktop icon theme reads and parses the theme's index (hicolor's alone is 55 KB), the costliest
    // step of the start; Qt's icon loader is not known to be safe on another thread, so it waits on the
    // GUI thread. The first question to the clipboard waits for the display server (about a millisecond),
    // and the tag list's style sheet makes Qt build the list's drop-down and polish it again.
    rtbEdit->viewport()->installEventFilter(this);
}

Form1::~Form1() = default;

void Form1::buildControls() {
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    const qt::DialogUnits units(font());
    client->setMinimumSize(units.toPixelsX(clientWidth), units.toPixelsY(clientHeight));
    // The client area also changes size without the window doing so, when the toolbar is torn off or
    // docked again: the controls follow the client area.
    client->installEventFilter(this);

    rtbEdit = new qt::RichEdit(client);
    rtbEdit->setObjectName(QStringLiteral("rtb_Edit"));
    // HTML source needs no kerning or ligatures; without shaping, laying out big documents (and so
    // counting their displayed lines) is several times faster.
    QFont editorFont = qt::desktopFont("10.MS Sans Serif");
    editorFont.setStyleStrategy(QFont::PreferNoShaping);
    editorFont.setKerning(false);
    rtbEdit->setFont(editorFont);
    rtbEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rtbEdit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showPopup(rtbEdit->mapToGlobal(at)); });

    tv1 = new QTreeWidget(client);
    tv1->setObjectName(QStringLiteral("tv_1"));
    tv1->setHeaderHidden(true);
    tv1->setRootIsDecorated(true);
    tv1->setDragEnabled(false);
    tv1->setFrameShadow(QFrame::Sunken);
    QPalette treePalette = tv1->palette();
    treePalette.setColor(QPalette::Text, QColor(0, 0, 128));
    tv1->setPalette(treePalette);
    tv1->setIconSize(QSize(16, 16));
    // Long entries scroll sideways, as in a desktop tree, rather than losing their ends: the column is kept as
    // wide as the entries shown (fitSnippetColumn).
    tv1->header()->setStretchLastSection(false);
    tv1->setAccessibleName(QStringLiteral("Snippets"));
    {
        std::vector<std::string_view> pictureNames(insert::snippetPictures().begin(), insert::snippetPictures().end());
        fillSnippetTree(resourceIconsDrawnAhead(pictureNames, QSize(16, 16) * devicePixelRatio()));
    }
    // On a heading the tree itself opens or closes it. Not the tree's activation: some desktops activate on
    // a single click, and a click only selects. Enter is caught in eventFilter.
    connect(tv1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { snippetChosen(item); });
    connect(tv1, &QTreeWidget::itemExpanded, this, &Form1::fitSnippetColumn);
    connect(tv1, &QTreeWidget::itemCollapsed, this, &Form1::fitSnippetColumn);
    tv1->installEventFilter(this);

    qt::nameDropDownListsByTheirAccessibleName();
    doctagbox = new QComboBox(client);
    doctagbox->setObjectName(QStringLiteral("doctagbox"));
    doctagbox->setToolTip(QStringLiteral("Choose an HTML tag"));
    doctagbox->setAccessibleName(doctagbox->toolTip());
    doctagbox->setMaxVisibleItems(std::max(1, units.toPixelsY(77 - 14) / doctagbox->fontMetrics().height()));
    // A wheel turned over the closed list while working in the editor must not insert tags.
    doctagbox->setFocusPolicy(Qt::StrongFocus);
    doctagbox->installEventFilter(this);
    fillTagList();
    // Every change of the selection inserts (picking the entry already shown changes nothing); the
    // program's own selection at start-up is made before this is connected.
    connect(doctagbox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!selectingTag) {
            tagChosen(index);
        }
    });

    // Tab from the tag list goes on to the tree, and from the tree to the editor.
    setTabOrder(doctagbox, tv1);
    setTabOrder(tv1, rtbEdit);

    pictb1 = new QLabel(client);
    pictb1->setObjectName(QStringLiteral("pictb_1"));
    pictb1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pictb1->setScaledContents(true);

    // The buttons' pictures are drawn on a thread while the rest of the window is made, at the size
    // layoutControls gives them.
    std::vector<std::string_view> buttonNames;
    for (const auto& entry : document::pictureButtons()) {
        buttonNames.push_back(entry.name);
    }
    const std::vector<QIcon> buttonIcons = resourceIconsDrawnAhead(
        buttonNames, (QSize(units.toPixelsX(18), units.toPixelsY(18)) - QSize(6, 6)) * devicePixelRatio());
    std::size_t pictureIndex = 0;
    for (const auto& entry : document::pictureButtons()) {
        auto* button = new QToolButton(client);
        button->setObjectName(toQString(entry.name));
        button->setIcon(buttonIcons[pictureIndex++]);
        button->setToolTip(toQString(entry.tooltip));
        // A picture has no words: screen readers and desktop automation name the button by its tooltip.
        button->setAccessibleName(toQString(entry.tooltip));
        button->setFocusPolicy(Qt::NoFocus);
        const Command command = entry.command;
        button->setProperty("command", static_cast<int>(command));
        connect(button, &QToolButton::clicked, this, [this, command] { runCommand(command); });
        pictureButtons.push_back(button);
    }

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showPopup(mapToGlobal(at)); });
    layoutControls();
}

void Form1::layoutControls() {
    const qt::DialogUnits units(font());
    const int width = std::max(client->width(), units.toPixelsX(clientWidth));
    const int height = std::max(client->height(), units.toPixelsY(clientHeight));
    const int editX = units.toPixelsX(108);
    const int editY = units.toPixelsY(21);
    rtbEdit->setGeometry(editX, editY, width - editX, height - editY);
    const int treeY = units.toPixelsY(54);
    tv1->setGeometry(0, treeY, units.toPixelsX(108), height - treeY);
    doctagbox->setGeometry(0, units.toPixelsY(40), units.toPixelsX(108), units.toPixelsY(12));
    pictb1->setGeometry(units.toPixels(0, 20, 108, 18));
    const auto entries = document::pictureButtons();
    for (std::size_t i = 0; i < pictureButtons.size(); ++i) {
        pictureButtons[i]->setGeometry(units.toPixels(entries[i].x, 3, 18, 18));
        pictureButtons[i]->setIconSize(pictureButtons[i]->size() - QSize(6, 6));
    }
}

void Form1::buildMenus() {
    QMenu* current = nullptr;
    QMenu* top = nullptr;
    std::map<QString, QMenu*> menus;
    for (const auto& entry : document::mainMenu()) {
        switch (entry.row) {
            case document::MenuRow::Menu:
                top = menuBar()->addMenu(toQString(entry.text));
                current = top;
                menus[top->title()] = top;
                break;
            case document::MenuRow::Submenu: current = top->addMenu(toQString(entry.text)); break;
            case document::MenuRow::EndSubmenu: current = top; break;
            case document::MenuRow::Separator: current->addSeparator(); break;
            case document::MenuRow::Item: {
                QAction* item = current->addAction(toQString(entry.text));
                item->setData(entry.number);
                if (!entry.key.empty()) {
                    item->setShortcut(QKeySequence(toQString(entry.key)));
                }
                const Command command = entry.command;
                connect(item, &QAction::triggered, this, [this, command] { runCommand(command); });
                actions[command] = item;
                if (command >= Command::Recent1 && command <= Command::Recent6) {
                    recentActions.push_back(item);
                }
                break;
            }
        }
    }
    for (Command checkable : {Command::Bold, Command::Italic, Command::Underline}) {
        actions[checkable]->setCheckable(true);
    }
    buildExtensionItems(menus);
    // The keys desktop users reach for first, on commands the menu gives no key of their own.
    const std::pair<Command, const char*> desktopKeys[] = {
        {Command::Find, "Ctrl+F"}, {Command::Replace, "Ctrl+H"}, {Command::Print, "Ctrl+P"}};
    for (const auto& [command, key] : desktopKeys) {
        if (actions[command]->shortcut().isEmpty()) {
            actions[command]->setShortcut(QKeySequence(QString::fromLatin1(key)));
        }
    }
    // Redo has no menu item; the editor redoes on Ctrl+Shift+Z, and on Ctrl+Y as well, as elsewhere.
    auto* redo = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Y")), rtbEdit, nullptr, nullptr, Qt::WidgetShortcut);
    connect(redo, &QShortcut::activated, rtbEdit, &QPlainTextEdit::redo);

    popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("popup"));
    for (const auto& entry : document::popupMenu()) {
        QAction* item = popup->addAction(toQString(entry.text));
        item->setData(entry.number);
        const Command command = entry.command;
        item->setProperty("command", static_cast<int>(command));
        connect(item, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
}

void Form1::buildExtensionItems(const std::map<QString, QMenu*>& menus) {
    std::map<QMenu*, bool> separated;
    for (const auto& extension : document::extensionItems()) {
        QMenu* menu = menus.at(toQString(extension.menu));
        if (!separated[menu]) {
            menu->addSeparator();
            separated[menu] = true;
        }
        QAction* item = menu->addAction(toQString(extension.entry.text));
        item->setData(extension.entry.number);
        item->setCheckable(extension.checkable);
        if (!extension.entry.key.empty()) {
            item->setShortcut(QKeySequence(toQString(extension.entry.key)));
        }
        const Command command = extension.entry.command;
        connect(item, &QAction::triggered, this, [this, command] { runCommand(command); });
        actions[command] = item;
    }
    colouringWanted = prefs::sourceColouringOn(services.settings);
    actions.at(Command::ColourSource)->setChecked(colouringWanted);
}

void Form1::buildToolbar() {
    toolbar = new MainToolbar(title, this);
    addToolBar(Qt::TopToolBarArea, toolbar);
    // The buttons first show their own pictures, drawn on a thread meanwhile; the desktop theme's follow
    // once the window has been painted (takeThemeIcons), a moment after the window first appears.
    std::vector<std::string_view> names;
    for (const auto& entry : document::standardToolbar()) {
        names.push_back(entry.iconName);
    }
    const std::vector<QIcon> icons = resourceIconsDrawnAhead(names, toolbar->iconSize() * devicePixelRatio());
    std::size_t pictureIndex = 0;
    for (const auto& entry : document::standardToolbar()) {
        QAction* button = toolbar->addAction(icons[pictureIndex++], toQString(entry.text));
        QAction* menuItem = actions.at(entry.command);
        button->setData(menuItem->data());
        connect(button, &QAction::triggered, this, [this, menuItem] {
            menuItem->trigger();
            rtbEdit->setFocus();
        });
        connect(menuItem, &QAction::enabledChanged, button, &QAction::setEnabled);
        button->setEnabled(menuItem->isEnabled());
    }
}

void Form1::takeThemeIcons() {
    const auto entries = document::standardToolbar();
    const QList<QAction*> buttons = toolbar->actions();
    for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(buttons.size()); ++i) {
        const QIcon themed = QIcon::fromTheme(toQString(entries[i].iconName));
        if (!themed.isNull() && !themed.availableSizes().isEmpty()) {
            buttons[static_cast<qsizetype>(i)]->setIcon(themed);
        }
    }
}

void Form1::buildStatusBar() {
    auto* bar = statusBar();
    bar->setSizeGripEnabled(true);
    // The panes sit at fixed pixel edges (140, 200, the bar's end), which the bar's own layout with its
    // margins and spacing would not keep: they are placed by hand whenever the bar changes size.
    auto makePane = [bar](const char* name) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QString::fromLatin1(name));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setIndent(2);
        return pane;
    };
    positionPane = makePane("statusPane0");
    modifiedPane = makePane("statusPane1");
    thirdPane = makePane("statusPane2");
    bar->setMinimumHeight(positionPane->sizeHint().height() + 2);
    bar->installEventFilter(this);
    layoutStatusPanes();
}

void Form1::layoutStatusPanes() {
    auto* bar = statusBar();
    constexpr int firstEdge = 140;
    constexpr int secondEdge = 200;
    const int height = bar->height();
    positionPane->setGeometry(0, 0, firstEdge, height);
    modifiedPane->setGeometry(firstEdge, 0, secondEdge - firstEdge, height);
    thirdPane->setGeometry(secondEdge, 0, std::max(0, bar->width() - secondEdge), height);
}

void Form1::startUp() {
    const qt::DialogUnits units(font());
    documentSession->startUp();
    rtbEdit->setFocus();
    // The window cannot be dragged smaller than its template.
    setMinimumSize(std::max(units.toPixelsX(templateWidth), minimumSizeHint().width()),
                   std::max(units.toPixelsY(templateHeight), minimumSizeHint().height()));
    // Select the first entry without inserting anything: only a user's choice inserts.
    selectingTag = true;
    doctagbox->setCurrentIndex(0);
    selectingTag = false;
    UpdateStatus();
}

void Form1::fillTagList() {
    for (const auto& entry : insert::tagList()) {
        doctagbox->addItem(toQString(entry.displayName));
    }
}

void Form1::tagChosen(int index) {
    const auto entries = insert::tagList();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return;
    }
    const QString selected = rtbEdit->selectedSourceText();
    const QByteArray selection = selected.toUtf8();
    InsertAtCaret(insert::wrapInTag(entries[static_cast<std::size_t>(index)],
                                    std::string_view(selection.constData(), selection.size())));
    rtbEdit->setFocus();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (firstPaintPending && event->type() == QEvent::Paint && rtbEdit != nullptr && watched == rtbEdit->viewport()) {
        firstPaintPending = false;
        rtbEdit->viewport()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            // Asking what the clipboard holds makes Qt load every image format plugin. None is needed to show
            // the window, so they are loaded only now, and on a thread, so that a key typed meanwhile does not
            // wait for them.
            imageFormats = std::make_unique<qt::WarmUpThread>([this, load = qt::imageFormatPluginsLoad()] {
                load();
                QMetaObject::invokeMethod(
                    this, [this] { readClipboard(); }, Qt::QueuedConnection);
            });
            // Some styles open the list over the whole screen height; ours opens it as tall as the
            // template says.
            doctagbox->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
            setWindowIcon(resourceIcon("tessalin"));
            takeThemeIcons();
            // Reading the desktop theme's index leaves most of a megabyte freed in pieces among what stays;
            // given back at once, before anything settles on top of it.
            qt::returnFreedMemory();
        });
    }
    if (watched == client && event->type() == QEvent::Resize) {
        layoutControls();
    }
    if (watched == statusBar() && event->type() == QEvent::Resize) {
        layoutStatusPanes();
    }
    if (watched == tv1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QTreeWidgetItem* item = tv1->currentItem();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && item != nullptr && item->childCount() == 0) {
            snippetChosen(item);
            return true;
        }
    }
    if (watched == doctagbox && event->type() == QEvent::Wheel && !doctagbox->hasFocus()) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::readClipboard() {
    // Only whether text is offered: reading a big clipboard text would stall the window.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    clipboardHasText = data != nullptr && data->hasText();
    scheduleStatus();
}

void Form1::showPopup(const QPoint& globalPosition) {
    popup->exec(globalPosition);
}

QAction* Form1::action(Command command) const {
    auto it = actions.find(command);
    return it == actions.end() ? nullptr : it->second;
}

void Form1::closeEvent(QCloseEvent* event) {
    if (documentSession->requestClose()) {
        // A torn-off toolbar is a window of its own that refuses to close; left on screen it would keep
        // the program running after its main window has gone.
        toolbar->hide();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace tessalin::app
