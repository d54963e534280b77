#include "app/programstyle.h"

#include "platform/gdi.h"

#include <QApplication>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>

#include <vector>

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

// Each file dialog shows the icons the first one showed, not new ones of the same picture:
// the toolkit keeps every icon's drawn pixmaps under that icon's own key, so new icons at each
// Otevři or Ulož piled up in its pixmap cache for as long as the game ran.
TEST(ProgramLook, FileDialogsShowTheSameIconsEachTime) {
    UseProgramLook();
    const auto iconKeys = [] {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        std::vector<qint64> keys;
        for (const QToolButton *button : dialog.findChildren<QToolButton *>()) {
            if (!button->icon().isNull()) {
                keys.push_back(button->icon().cacheKey());
            }
        }
        return keys;
    };
    const std::vector<qint64> first = iconKeys();
    ASSERT_GE(first.size(), 3U); // back, forward, up, new folder, the two views
    EXPECT_EQ(iconKeys(), first);
    // An icon asked for with an option of its own is still made as asked.
    QStyleOption option;
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_DirIcon, &option).isNull());
}

// Every system colour the window takes comes from the classic desktop's palette, and the
// style under the program's own is the toolkit's "Windows" style.
TEST(ProgramLook, GivesTheClassicStyleAndSystemColours) {
    UseProgramLook();
    const auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("windows"));

    struct SystemColour {
        const char *name;
        TColor colour;
        QRgb classic;
    };
    constexpr std::array<SystemColour, 9> Classic{{
        {"clBtnFace", clBtnFace, 0xC0C0C0},
        {"clBtnShadow", clBtnShadow, 0x808080},
        {"cl3DDkShadow", cl3DDkShadow, 0x000000},
        {"clBtnHighlight", clBtnHighlight, 0xFFFFFF},
        {"cl3DLight", cl3DLight, 0xDFDFDF},
        {"clWindow", static_cast<TColor>(0x80000005u), 0xFFFFFF},
        {"clWindowText", clWindowText, 0x000000},
        {"clHighlight", static_cast<TColor>(0x8000000Du), 0x000080},
        {"clHighlightText", static_cast<TColor>(0x8000000Eu), 0xFFFFFF},
    }};
    QWidget widget;
    for (const SystemColour &c : Classic) {
        EXPECT_EQ(gdi::ResolveColour(c.colour, widget), QColor(c.classic)) << c.name;
    }
    // Forms stand on the button face; a disabled control writes in grey.
    const QPalette palette = widget.palette();
    EXPECT_EQ(palette.color(QPalette::Window), QColor(0xC0C0C0));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(0x808080));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::WindowText), QColor(0x808080));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(0x000080));
}
