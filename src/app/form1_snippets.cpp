#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <vector>

#include "app/form1.h"
#include "app/wizard_set.h"
#include "insert/snippet_tree.h"
#include "qt/dialog/form_dialog.h"
#include "qt/editor/rich_edit.h"
#include "qt/strings.h"

namespace tessalin::app {

namespace {

// The editor as the snippets see it: its selection, the caret and the dialogs the window owns.
class EditorSnippetHost : public insert::SnippetHost {
public:
    explicit EditorSnippetHost(Form1& window) : window(window) {}

    std::string selectedText() const override {
        const QByteArray selection = window.editor()->selectedSourceText().toUtf8();
        return {selection.constData(), static_cast<std::size_t>(selection.size())};
    }
    void runModal(forms::Form& form) override { qt::runForm(form, &window); }
    void insertAtCaret(const std::string& text) override { window.InsertAtCaret(text); }
    void focusEditor() override { window.focusEditor(); }

private:
    Form1& window;
};

}  // namespace

void Form1::fillSnippetTree(const std::vector<QIcon>& pictures) {
    // The last entry made at each depth: an entry goes under the last one a level up.
    std::vector<QTreeWidgetItem*> parents;
    QList<QTreeWidgetItem*> topLevel;
    for (const auto& entry : insert::snippetTree()) {
        const auto level = static_cast<std::size_t>(entry.level);
        auto* item = level == 0 ? new QTreeWidgetItem() : new QTreeWidgetItem(parents[level - 1]);
        item->setText(0, qt::toQString(entry.label));
        item->setIcon(0, pictures[static_cast<std::size_t>(entry.icon)]);
        if (level == 0) {
            topLevel.append(item);
        }
        parents.resize(level);
        parents.push_back(item);
    }
    tv1->addTopLevelItems(topLevel);
    tv1->collapseAll();
    fitSnippetColumn();
}

void Form1::fitSnippetColumn() {
    // Measured here, not by the header's own fit to contents: that measures the hidden header's label in
    // bold first, which loads a bold face only for that.
    // Public only on the item view; the tree's own measure answers.
    const QAbstractItemView* view = tv1;
    tv1->header()->resizeSection(0, view->sizeHintForColumn(0));
}

void Form1::snippetChosen(QTreeWidgetItem* item) {
    if (item == nullptr) {
        return;
    }
    const QByteArray label = item->text(0).toUtf8();
    const insert::SnippetEntry* entry = insert::findSnippet(std::string_view(label.constData(), label.size()));
    // A heading only opens or closes, as the tree itself does on a double-click; the focus stays in the tree.
    if (entry == nullptr || entry->action == insert::SnippetAction::None) {
        return;
    }
    EditorSnippetHost host(*this);
    insert::runSnippet(*entry, host, [this](std::string_view formName) { return wizards->formNamed(formName); });
    tv1->setCurrentItem(item);
    rtbEdit->setFocus();
    UpdateStatus();
}

}  // namespace tessalin::app
