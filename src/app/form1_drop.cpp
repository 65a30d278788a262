#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <functional>

#include "app/form1.h"
#include "document/document_session.h"
#include "qt/editor/rich_edit.h"
#include "qt/strings.h"

namespace tessalin::app {

namespace {

// The first local file among the dropped URLs; empty when there is none (text, a web link, a folder).
QString droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir()) {
            return url.toLocalFile();
        }
    }
    return {};
}

// Takes file drops away from the widgets it watches; everything else goes on to them, so the editor
// still inserts dropped text.
class FileDropFilter : public QObject {
public:
    FileDropFilter(QObject* parent, std::function<void(const QString&)> open)
        : QObject(parent), open(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (droppedFile(drag->mimeData()).isEmpty()) {
                    break;
                }
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                const QString file = droppedFile(drop->mimeData());
                if (file.isEmpty()) {
                    break;
                }
                drop->acceptProposedAction();
                // Open once the drop is over: the save prompt must not hold the dragging program up.
                QTimer::singleShot(0, this, [this, file] { open(file); });
                return true;
            }
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QString&)> open;
};

}  // namespace

void Form1::acceptFileDrops() {
    setAcceptDrops(true);
    auto* filter =
        new FileDropFilter(this, [this](const QString& file) { documentSession->openFile(qt::pathToBytes(file)); });
    installEventFilter(filter);
    rtbEdit->viewport()->installEventFilter(filter);
}

}  // namespace tessalin::app
