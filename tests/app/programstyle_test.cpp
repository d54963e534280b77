#include "app/programstyle.h"

#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <gtest/gtest.h>

TEST(ProgramStyle, DrawsTheMenuBarOverflowArrowsItself) {
    ProgramStyle style;
    QMenuBar bar;
    for (const auto which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QImage arrow = style.standardIcon(which, nullptr, &bar).pixmap(16, 16).toImage();
        ASSERT_FALSE(arrow.isNull());
        // Some pixels in the text colour, the rest transparent.
        int drawn = 0;
        for (int y = 0; y < arrow.height(); ++y) {
            for (int x = 0; x < arrow.width(); ++x) {
                drawn += qAlpha(arrow.pixel(x, y)) == 255 ? 1 : 0;
            }
        }
        EXPECT_GT(drawn, 10);
        EXPECT_LT(drawn, 16 * 16 / 2);
    }
    // The horizontal arrow points right: its picture differs from the downward one.
    EXPECT_NE(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage(),
              style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(16).toImage());
    // Every other icon is the platform style's own.
    EXPECT_FALSE(style.standardIcon(QStyle::SP_MessageBoxQuestion).isNull());
}
