#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>
#include <vector>

#include "app_fixture.h"
#include "document/command_table.h"

namespace tessalin::testing {
namespace {

QString iconFile(const QString& name) {
    return QStringLiteral(":/resources/icons/%1.svg").arg(name);
}

QImage shot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

int pixelsOfColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// Each picture button, as painted in the window, is what a button of the same size and state painted with
// Qt's own icon of the same SVG file is.
TEST_F(AppTest, PictureButtonsShowTheirPictures) {
    for (const auto& entry : document::pictureButtons()) {
        const QString name = QString::fromUtf8(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
        SCOPED_TRACE(name.toStdString());
        auto* button = window->findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr);
        QToolButton twin;
        twin.setIcon(QIcon(iconFile(name)));
        twin.setIconSize(button->iconSize());
        twin.resize(button->size());
        const bool enabled = button->isEnabled();
        twin.setEnabled(enabled);
        EXPECT_EQ(shot(button), shot(&twin));
        // Every command now has its button enabled, so the other look is asked for here.
        button->setEnabled(!enabled);
        twin.setEnabled(!enabled);
        EXPECT_EQ(shot(button), shot(&twin)) << (enabled ? "disabled" : "enabled");
        button->setEnabled(enabled);
    }
    auto* label = window->findChild<QLabel*>("pictb_1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pixmap().toImage(), QIcon(iconFile("html_tags")).pixmap(QSize(158, 25)).toImage());
}

// The pictures drawn for a window are kept in the user's cache folder, and the next window is made with the
// kept pictures: it looks exactly as the one that drew them.
TEST_F(AppTest, TheWindowsPicturesAreKeptAndTheNextWindowShowsThemAlike) {
    QDir kept(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures"));
    ASSERT_TRUE(kept.removeRecursively());
    auto makeWindow = [this] {
        auto made =
            std::make_unique<app::Form1>(app::AppServices{settings, messages, dialogs, launcher, files, clock, rtf});
        made->resize(1000, 700);
        made->startUp();
        made->show();
        QApplication::processEvents();
        return made;
    };
    auto looks = [](app::Form1& made) {
        std::vector<QImage> shots;
        for (const auto& entry : document::pictureButtons()) {
            const QString name = QString::fromUtf8(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
            shots.push_back(shot(made.findChild<QToolButton*>(name)));
        }
        shots.push_back(shot(made.findChild<QToolBar*>("standardToolbar")));
        shots.push_back(made.findChild<QLabel*>("pictb_1")->pixmap().toImage());
        for (QTreeWidgetItemIterator entry(made.findChild<QTreeWidget*>("tv_1")); *entry != nullptr; ++entry) {
            shots.push_back((*entry)->icon(0).pixmap(QSize(16, 16)).toImage());
        }
        return shots;
    };
    window.reset();
    auto drawing = makeWindow();
    const std::vector<QImage> drawn = looks(*drawing);
    drawing.reset();
    EXPECT_EQ(kept.entryList(QDir::Files).size(), 4)
        << "the buttons', the toolbar's, the heading's and the snippet tree's pictures";
    window = makeWindow();
    EXPECT_EQ(looks(*window), drawn);
}

// The window manager gets the window icon once the window has been painted.
TEST_F(AppTest, WindowIconArrivesOnceTheWindowIsShown) {
    for (int tries = 0; window->windowIcon().isNull() && tries < 200; ++tries) {
        QTest::qWait(5);
    }
    ASSERT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->windowIcon().pixmap(QSize(32, 32)).toImage(),
              QIcon(iconFile("tessalin")).pixmap(QSize(32, 32)).toImage());
}

// A desktop icon theme with "document-new" only: the toolbar's New button shows the theme's picture, the
// others their own.
class ThemedToolbarTest : public AppTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(themes.isValid());
        const QDir root(themes.path());
        ASSERT_TRUE(root.mkpath("check/16x16/actions"));
        QFile index(root.filePath("check/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Check\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(qRgb(255, 0, 0));
        ASSERT_TRUE(red.save(root.filePath("check/16x16/actions/document-new.png")));
        searchPaths = QIcon::themeSearchPaths();
        themeName = QIcon::themeName();
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName("check");
        AppTest::SetUp();
    }
    void TearDown() override {
        AppTest::TearDown();
        QIcon::setThemeName(themeName);
        QIcon::setThemeSearchPaths(searchPaths);
    }

    QTemporaryDir themes;
    QStringList searchPaths;
    QString themeName;
};

// The buttons show their own pictures, drawn ahead at the toolbar's icon size, until the window has been
// painted; then the theme's New picture replaces the button's own, and the others keep theirs.
TEST_F(ThemedToolbarTest, ToolbarTakesTheDesktopThemesIconsOnceShownAndKeepsItsOwnForTheRest) {
    auto* toolbar = window->findChild<QToolBar*>("standardToolbar");
    ASSERT_NE(toolbar, nullptr);
    const QList<QAction*> buttons = toolbar->actions();
    const auto entries = document::standardToolbar();
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(entries.size()));
    for (int tries = 0; window->windowIcon().isNull() && tries < 200; ++tries) {
        QTest::qWait(5);
    }
    ASSERT_FALSE(window->windowIcon().isNull()) << "the window was not painted";
    EXPECT_EQ(buttons[0]->text(), "New");
    EXPECT_GT(pixelsOfColour(shot(toolbar->widgetForAction(buttons[0])), qRgb(255, 0, 0)), 100);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const QString name =
            QString::fromUtf8(entries[i].iconName.data(), static_cast<qsizetype>(entries[i].iconName.size()));
        SCOPED_TRACE(name.toStdString());
        const QAction* button = buttons[static_cast<qsizetype>(i)];
        EXPECT_EQ(pixelsOfColour(shot(toolbar->widgetForAction(buttons[static_cast<qsizetype>(i)])), qRgb(255, 0, 0)),
                  0);
        EXPECT_EQ(button->icon().pixmap(toolbar->iconSize()).toImage(),
                  QIcon(iconFile(name)).pixmap(toolbar->iconSize()).toImage());
    }
}

}  // namespace
}  // namespace tessalin::testing
