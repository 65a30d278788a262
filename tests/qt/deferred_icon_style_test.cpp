/*
 * Tests a style that wraps the application's style and hands out standard icons that ask the base
 * style for their picture only when first drawn. A counting proxy records each standardIcon call,
 * and an ApplicationStyle guard installs a style for one test and afterwards installs a new style
 * of the previous kind, made from its name. The tests check that tool and menu bars built under
 * the wrapper ask for no icon until one is drawn, and that drawn icons match the base style's,
 * layout direction included. They also check that the tool bar strip style can still be made over
 * the wrapper and that an icon kept after its style is gone draws nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include "qt/platform/deferred_icon_style.h"
#include "qt/platform/tool_bar_strip_style.h"

namespace tessalin::qt {
namespace {

// The application's kind of style, counting what it is asked for its standard icons.
class CountingStyle : public QProxyStyle {
public:
    // The proxy wraps a fresh style of the same kind as the application's, so counted icons look
    // like the real ones.
    CountingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        // asked is mutable because standardIcon is const; each call adds one, whatever the icon.
        ++asked;
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    mutable int asked = 0;
};

QImage picture(const QIcon& icon) {
    // A 16 by 16 pixmap converted to ARGB32, so pictures compare pixel for pixel whatever format
    // each icon produced.
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The application's style for the length of a test, and the one it had before afterwards.
class ApplicationStyle {
public:
    explicit ApplicationStyle(QStyle* style) : previous(QApplication::style()->name()) {
        // QApplication takes ownership of the style and deletes the one it replaces, so only the
        // previous style's name is kept.
        QApplication::setStyle(style);
    }
    // The old style object is gone, so a new one of the same kind is made from its name.
    ~ApplicationStyle() { QApplication::setStyle(QStyleFactory::create(previous)); }
    ApplicationStyle(const ApplicationStyle&) = delete;
    ApplicationStyle& operator=(const ApplicationStyle&) = delete;

private:
    QString previous;
};

TEST(DeferredIconStyle, BarsMadeUnderItReadNoPictureUntilOneIsDrawn) {
    // As the program installs it: over the application's style, before any window is made. A widget's own
    // style would not reach the buttons the bars make inside themselves.
    auto* counting = new CountingStyle;
    const ApplicationStyle installed(new DeferredIconStyle(counting));
    QToolBar tools;
    tools.addAction(QStringLiteral("Open"));
    QMenuBar menus;
    menus.addMenu(QStringLiteral("&File"));
    tools.show();
    menus.show();
    QApplication::processEvents();
    // Showing the bars and processing events makes their extension buttons; under the deferred
    // style none of that reached the base style.
    EXPECT_EQ(counting->asked, 0) << "the bars' extension buttons asked for their icons as they were made";

    auto* extension = tools.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(extension, nullptr);
    // Taking a pixmap is the first draw, which asks the base style exactly once.
    const QImage drawn = picture(extension->icon());
    EXPECT_EQ(counting->asked, 1);
    EXPECT_FALSE(drawn.isNull());
    // The icon keeps its picture after the first draw, so a second draw asks nothing.
    picture(extension->icon());
    EXPECT_EQ(counting->asked, 1) << "an icon asks once";
}

// Drawn, a deferred icon is the base style's own, the way round its option asked for included.
TEST(DeferredIconStyle, DrawsWhatTheBaseStyleDraws) {
    struct Case {
        QStyle::StandardPixmap icon;
        Qt::LayoutDirection direction;
        bool withOption;
    };
    const Case cases[] = {
        {QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight, true},
        {QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft, true},
        {QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight, false},
        {QStyle::SP_ArrowBack, Qt::RightToLeft, true},
        {QStyle::SP_MessageBoxWarning, Qt::LeftToRight, false},
        {QStyle::SP_DialogOkButton, Qt::LeftToRight, false},
    };
    std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
    DeferredIconStyle style(QStyleFactory::create(QApplication::style()->name()));
    for (const Case& c : cases) {
        QStyleOption option;
        option.direction = c.direction;
        // Half the cases pass no option, to cover icons asked for without one.
        const QStyleOption* given = c.withOption ? &option : nullptr;
        const QIcon deferred = style.standardIcon(c.icon, given, nullptr);
        const QIcon own = base->standardIcon(c.icon, given, nullptr);
        // Both the null state and the pixels must match; the right-to-left cases catch an icon
        // drawn for the wrong direction.
        EXPECT_EQ(deferred.isNull(), own.isNull()) << c.icon;
        EXPECT_EQ(picture(deferred), picture(own)) << c.icon << " direction " << c.direction;
    }
}

TEST(DeferredIconStyle, TheToolBarsOwnStyleIsStillMadeOfTheKindBeneath) {
    const ApplicationStyle installed(new DeferredIconStyle(QStyleFactory::create(QApplication::style()->name())));
    // The strip style is made over whatever style the application has, which is now the wrapper.
    const std::unique_ptr<ToolBarStripStyle> strips(ToolBarStripStyle::overApplicationStyle());
    EXPECT_NE(strips, nullptr) << "the tool bar would be drawn without strips";
}

TEST(DeferredIconStyle, AnIconOutlivingItsStyleDrawsNothing) {
    QIcon icon;
    {
        DeferredIconStyle style(QStyleFactory::create(QApplication::style()->name()));
        icon = style.standardIcon(QStyle::SP_MessageBoxWarning, nullptr, nullptr);
    }
    // The style was destroyed at the end of the block, so a first draw afterwards gives a null
    // pixmap instead of asking a style that no longer exists.
    EXPECT_TRUE(icon.pixmap(QSize(16, 16)).isNull());
}

}  // namespace
}  // namespace tessalin::qt
