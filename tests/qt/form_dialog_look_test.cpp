#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>

#include "qt/dialog/form_dialog.h"
#include "support/all_forms.h"

namespace tessalin::qt {
namespace {

// Every dialog paints at its own size without a blank result. With TESSALIN_GRAB_DIR set, the pictures are
// also kept there as PNG files, one per form, for a person to look at.
TEST(FormDialogLook, EveryDialogPaintsItsControls) {
    testing::FakeServices services;
    const auto forms = testing::makeAllForms(services);
    const QString folder = qEnvironmentVariable("TESSALIN_GRAB_DIR");
    for (const auto& form : forms) {
        SCOPED_TRACE(std::string(form->dialogTemplate().formName));
        FormDialog dialog(*form);
        // As the user first sees it: after the form has set up its controls.
        dialog.start();
        const QImage picture = dialog.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), dialog.size() * picture.devicePixelRatio());
        // A dialog with controls is more than its background colour.
        const QRgb background = picture.pixel(0, 0);
        bool drawn = false;
        for (int y = 0; y < picture.height() && !drawn; y += 2) {
            for (int x = 0; x < picture.width() && !drawn; x += 2) {
                drawn = picture.pixel(x, y) != background;
            }
        }
        EXPECT_TRUE(drawn);
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            picture.save(QDir(folder).filePath(dialog.objectName() + QStringLiteral(".png")));
        }
    }
}

}  // namespace
}  // namespace tessalin::qt
