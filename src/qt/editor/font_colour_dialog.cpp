/*
 * Shows Qt's font chooser embedded as a child widget without its own buttons, with a colour picker
 * and one OK/Cancel box below it. The colour list holds sixteen fixed colours, each with a swatch
 * icon and its QColor as item data, plus a Custom entry when the starting colour is none of them.
 * After the dialog is accepted the caller reads the results from `chosenFont` and `chosenColour`.
 */
#include "qt/editor/font_colour_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace tessalin::qt {

namespace {

// Values are 0xRRGGBB; QColor::fromRgb sets the missing alpha to opaque.
const std::array<std::pair<const char*, QRgb>, 16> classicColours{{
    {"Black", 0x000000},
    {"Maroon", 0x800000},
    {"Green", 0x008000},
    {"Olive", 0x808000},
    {"Navy", 0x000080},
    {"Purple", 0x800080},
    {"Teal", 0x008080},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0xFF0000},
    {"Lime", 0x00FF00},
    {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0x00FFFF},
    {"White", 0xFFFFFF},
}};

// The grey one-pixel outline on the 16×12 pixmap's edge keeps White and Silver visible against a
// light list.
QIcon swatch(const QColor& colour) {
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

}  // namespace

FontColourDialog::FontColourDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QDialog(parent), fonts(new QFontDialog(font, this)), colours(new QComboBox(this)) {
    setWindowTitle(tr("Font"));
    setObjectName(QStringLiteral("fontDialog"));
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts);
    // Without its window flags the chooser lays out inside this dialog rather than opening as a
    // window of its own.
    fonts->setWindowFlags(Qt::Widget);
    fonts->setCurrentFont(font);

    colours->setObjectName(QStringLiteral("colour"));
    int selected = -1;
    for (const auto& [name, rgb] : classicColours) {
        const QColor shade = QColor::fromRgb(rgb);
        colours->addItem(swatch(shade), tr(name), shade);
        // For example, a starting colour of 0x008080 selects Teal; a colour matching none of the
        // sixteen falls through to Custom.
        if (shade.rgb() == colour.rgb()) {
            selected = colours->count() - 1;
        }
    }
    // The Custom entry goes last and carries the starting colour itself, so OK without a change
    // returns it unchanged.
    if (selected < 0) {
        colours->addItem(swatch(colour), tr("Custom"), colour);
        selected = colours->count() - 1;
    }
    colours->setCurrentIndex(selected);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colourRow = new QHBoxLayout;
    auto* colourLabel = new QLabel(tr("&Color:"), this);
    colourLabel->setBuddy(colours);
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(colours);
    colourRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

QFont FontColourDialog::chosenFont() const {
    return fonts->currentFont();
}

QColor FontColourDialog::chosenColour() const {
    // The item data is the QColor stored by addItem, whether a classic colour or the custom one.
    return colours->currentData().value<QColor>();
}

}  // namespace tessalin::qt
