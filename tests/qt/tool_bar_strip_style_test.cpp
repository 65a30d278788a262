#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QStyleFactory>
#include <QThread>
#include <QThreadPool>
#include <QToolBar>

#include <algorithm>
#include <memory>

#include "qt/platform/tool_bar_strip_style.h"

namespace tessalin::qt {
namespace {

// A main window with two tool bars in `area`, the second one long enough to be drawn in many strips.
struct Window {
    explicit Window(Qt::ToolBarArea area) {
        first = new QToolBar(QStringLiteral("first"));
        second = new QToolBar(QStringLiteral("second"));
        window.addToolBar(area, first);
        window.addToolBar(area, second);
        first->addAction(QStringLiteral("Open"));
        first->addSeparator();
        first->addAction(QStringLiteral("Save"));
        second->addAction(QStringLiteral("Print"));
        window.resize(1100, 900);
        window.show();
        QApplication::processEvents();
    }

    QMainWindow window;
    QToolBar* first = nullptr;
    QToolBar* second = nullptr;
};

QImage drawn(QToolBar* bar, QStyle* style, qreal scale) {
    bar->setStyle(style);
    QImage image(bar->size() * scale, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.scale(scale, scale);
    bar->render(&painter);
    painter.end();
    return image;
}

int threadsOfThisProcess() {
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The threads of this process once the pool's have ended. The pool only waits for its threads to say they
// have finished; they end on their own a moment later (longer under the sanitizers), so the count is read
// until it has stayed the same for a tenth of a second.
int threadsWithoutThePool() {
    QThreadPool::globalInstance()->waitForDone();
    int count = threadsOfThisProcess();
    int unchanged = 0;
    for (int i = 0; i < 300 && unchanged < 10; ++i) {
        QThread::msleep(10);
        const int now = threadsOfThisProcess();
        unchanged = now == count ? unchanged + 1 : 0;
        count = now;
    }
    return count;
}

TEST(ToolBarStripStyle, DrawsEveryToolBarAsTheApplicationStyleDoes) {
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
    const std::unique_ptr<ToolBarStripStyle> stripped(ToolBarStripStyle::overApplicationStyle());
    ASSERT_NE(stripped, nullptr);
    for (const Qt::ToolBarArea area :
         {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea}) {
        Window window(area);
        const int length = std::max(window.second->width(), window.second->height());
        ASSERT_GT(length, 10 * ToolBarStripStyle::stripLength);
        for (QToolBar* bar : {window.first, window.second}) {
            for (const qreal scale : {1.0, 2.0, 1.5}) {
                SCOPED_TRACE("area " + std::to_string(area) + ", " + bar->windowTitle().toStdString() + ", scale " +
                             std::to_string(scale));
                EXPECT_EQ(drawn(bar, stripped.get(), scale), drawn(bar, plain.get(), scale));
            }
            bar->setStyle(nullptr);
        }
    }
}

TEST(ToolBarStripStyle, PaintsWithoutThePaintersThreadPool) {
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
    const std::unique_ptr<ToolBarStripStyle> stripped(ToolBarStripStyle::overApplicationStyle());
    Window window(Qt::TopToolBarArea);
    // A pool thread lives on for half a minute after its last task, so one started by a paint is counted.
    const int before = threadsWithoutThePool();
    drawn(window.second, plain.get(), 1.0);
    if (threadsOfThisProcess() == before) {
        GTEST_SKIP() << "this Qt draws a tool bar without its thread pool anyway";
    }
    ASSERT_EQ(threadsWithoutThePool(), before);
    drawn(window.second, stripped.get(), 1.0);
    EXPECT_EQ(threadsOfThisProcess(), before);
    window.second->setStyle(nullptr);
}

}  // namespace
}  // namespace tessalin::qt
