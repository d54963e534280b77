#include "controls/GradText.h"

#include "controls/gradientpainter.h"
#include "testwindow.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr QPoint Origin(10, 10);

QFont LogoFont() {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(40);
    f.setBold(true);
    return f;
}

QFontMetrics MaskMetrics(QFont f) {
    f.setStyleStrategy(QFont::NoAntialias);
    return QFontMetrics(f);
}

class GradTextTest : public testing::Test {
protected:
    void SetUp() override {
        window = MakeTestWindow(400, 300);
        logo = new TGradText(window.get());
        logo->setObjectName(QStringLiteral("GradText1"));
        logo->setGeometry(Origin.x(), Origin.y(), 180, 90);
        logo->setFont(LogoFont());
        logo->SetGradientStyle(TGradientStyle::gsRectangle);
        logo->SetLines({QStringLiteral("Kamelindor"), QStringLiteral("MORIX")});
    }

    // The control's pixels in the window's picture: parent where no letter is.
    QImage LogoPicture() { return Picture(*window).copy(QRect(logo->pos(), logo->size())); }

    std::unique_ptr<QWidget> window;
    TGradText *logo = nullptr;
};

TEST(GradTextDefaults, AreTheControlsOwn) {
    const TGradText text;
    EXPECT_EQ(text.BeginColor(), 0x00FFFF);
    EXPECT_EQ(text.EndColor(), 0x0000FF);
    EXPECT_EQ(text.GradientStyle(), TGradientStyle::gsVertical);
    EXPECT_EQ(text.Justification(), TJustification::jCenter);
    EXPECT_EQ(text.Lines(), QStringList{QStringLiteral("GradText")});
    EXPECT_EQ(text.size(), QSize(75, 25));
    EXPECT_EQ(text.font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(text.font().pixelSize(), 24);
    EXPECT_TRUE(text.font().bold());
    EXPECT_TRUE(text.font().italic());
    EXPECT_FALSE(text.autoFillBackground());
    // The Windows face where the system has it; else fontconfig stands in its metric twin.
    const bool windowsFace =
        QFontDatabase::families().contains(QStringLiteral("Times New Roman"), Qt::CaseInsensitive);
    EXPECT_EQ(QFontInfo(text.font()).family(),
              windowsFace ? QStringLiteral("Times New Roman") : QStringLiteral("Liberation Serif"));
}

TEST_F(GradTextTest, LogoTakesTheSizeOfItsTextWhenShownAndKeepsIt) {
    EXPECT_EQ(logo->size(), QSize(180, 90)); // nothing is measured before it is shown
    // Every paint sees the control at the size of its text: none at the size it was given.
    struct SizeAtPaint : QObject {
        std::vector<QSize> sizes;
        bool eventFilter(QObject *watched, QEvent *event) override {
            if (event->type() == QEvent::Paint) {
                sizes.push_back(static_cast<QWidget *>(watched)->size());
            }
            return false;
        }
    } painted;
    logo->installEventFilter(&painted);
    ShowAndSettle(*window);
    logo->removeEventFilter(&painted);
    ASSERT_FALSE(painted.sizes.empty());
    for (const QSize &size : painted.sizes) {
        EXPECT_EQ(size, logo->size());
    }

    const QFontMetrics metrics = MaskMetrics(LogoFont());
    const int longest = metrics.horizontalAdvance(QStringLiteral("Kamelindor"));
    ASSERT_GT(longest, 180); // the one word does not fit: the control widens
    EXPECT_GE(logo->width(), longest);
    EXPECT_LE(logo->width(), longest + 1);
    EXPECT_GT(logo->height(), metrics.height() * 3 / 2); // two lines, not one or three
    EXPECT_LE(logo->height(), metrics.lineSpacing() * 2);
    EXPECT_EQ(logo->pos(), Origin);

    const QSize settled = logo->size();
    logo->repaint();
    QApplication::processEvents();
    EXPECT_EQ(logo->size(), settled);
}

TEST_F(GradTextTest, WordsWrapAtTheCurrentWidth) {
    QFont f = LogoFont();
    f.setPixelSize(24);
    logo->setFont(f);
    logo->SetLines({QStringLiteral("aa bb cc dd ee ff gg hh ii jj")});
    ShowAndSettle(*window);
    const QFontMetrics metrics = MaskMetrics(f);
    EXPECT_LE(logo->width(), 180);
    EXPECT_GE(logo->height(), metrics.height() * 2);
}

TEST_F(GradTextTest, LettersShowTheGradientAndEverythingElseTheParent) {
    logo->SetBeginColor(0x00204080);
    logo->SetEndColor(0x00F0A010);
    ShowAndSettle(*window);
    const QImage picture = LogoPicture();
    QImage gradient(logo->size(), QImage::Format_ARGB32_Premultiplied);
    GradientPainter(0x00204080, 0x00F0A010).Paint(TGradientStyle::gsRectangle, gradient);

    int letters = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c == TestColours::Parent()) {
                continue;
            }
            ++letters;
            ASSERT_EQ(c.rgb(), gradient.pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(letters, 2000);
    EXPECT_LT(letters, picture.width() * picture.height() / 2);
    // Beside the control only the parent shows.
    const QImage whole = Picture(*window);
    EXPECT_EQ(whole.pixelColor(Origin.x() + logo->width(), Origin.y() + 20), TestColours::Parent());
}

TEST_F(GradTextTest, TheMaskHasNoSmoothedEdges) {
    logo->SetBeginColor(clBlue);
    logo->SetEndColor(clBlue);
    ShowAndSettle(*window);
    const QImage picture = LogoPicture();
    int blue = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            ASSERT_TRUE(c == TestColours::Parent() || c == QColor(0, 0, 255)) << x << "," << y;
            blue += c == QColor(0, 0, 255);
        }
    }
    EXPECT_GT(blue, 2000);
}

TEST_F(GradTextTest, PureWhiteInsideALetterShowsTheParent) {
    const auto letterPixels = [&](TColor colour) {
        logo->SetBeginColor(colour);
        logo->SetEndColor(colour);
        ShowAndSettle(*window);
        const QImage picture = LogoPicture();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                count += picture.pixelColor(x, y) != TestColours::Parent();
            }
        }
        return count;
    };
    EXPECT_GT(letterPixels(0xFEFFFF), 2000);
    EXPECT_EQ(letterPixels(clWhite), 0);
}

TEST_F(GradTextTest, TheFontColourIsNeverUsed) {
    const auto pictureInTextColour = [&](const QColor &colour) {
        QPalette palette = logo->palette();
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, colour);
        }
        logo->setPalette(palette);
        ShowAndSettle(*window);
        return LogoPicture();
    };
    const QImage black = pictureInTextColour(QColor(0, 0, 0));
    const QImage red = pictureInTextColour(QColor(255, 0, 0));
    EXPECT_FALSE(black.isNull());
    EXPECT_EQ(black, red);
}

TEST_F(GradTextTest, JustificationPlacesTheShorterLine) {
    logo->SetLines({QStringLiteral("MORIX"), QStringLiteral("I")});
    const QFontMetrics metrics = MaskMetrics(LogoFont());
    // The leftmost letter pixel on the second line.
    const auto secondLineStart = [&](TJustification j) {
        logo->SetJustification(j);
        ShowAndSettle(*window);
        const QImage picture = LogoPicture();
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = metrics.height(); y < picture.height(); ++y) {
                if (picture.pixelColor(x, y) != TestColours::Parent()) {
                    return x;
                }
            }
        }
        return -1;
    };
    const int left = secondLineStart(TJustification::jLeft);
    const int centre = secondLineStart(TJustification::jCenter);
    const int right = secondLineStart(TJustification::jRight);
    const int width = metrics.horizontalAdvance(QStringLiteral("MORIX"));
    const int letter = metrics.horizontalAdvance(QStringLiteral("I"));
    EXPECT_GE(left, 0);
    EXPECT_LT(left, letter);
    EXPECT_NEAR(centre, (width - letter) / 2, letter);
    EXPECT_GT(right, width - 2 * letter);
}

TEST_F(GradTextTest, AnEmptyListChangesNothingAndDoesNotRepaint) {
    ShowAndSettle(*window);
    PaintCounter paints(logo);
    logo->SetLines({});
    QApplication::processEvents();
    EXPECT_EQ(logo->Lines(), (QStringList{QStringLiteral("Kamelindor"), QStringLiteral("MORIX")}));
    EXPECT_EQ(paints.Count(), 0);
}

TEST_F(GradTextTest, SettersRepaintOnlyOnAChange) {
    ShowAndSettle(*window);
    PaintCounter paints(logo);
    const std::vector<std::pair<const char *, std::function<void(bool)>>> setters{
        {"BeginColor",
         [&](bool change) { logo->SetBeginColor(change ? clLime : logo->BeginColor()); }},
        {"EndColor", [&](bool change) { logo->SetEndColor(change ? clNavy : logo->EndColor()); }},
        {"GradientStyle",
         [&](bool change) {
             logo->SetGradientStyle(change ? TGradientStyle::gsHorizCenter : logo->GradientStyle());
         }},
        {"Justification",
         [&](bool change) {
             logo->SetJustification(change ? TJustification::jRight : logo->Justification());
         }},
        {"Lines",
         [&](bool change) { logo->SetLines(change ? QStringList{"MORIX"} : logo->Lines()); }},
    };
    for (const auto &[name, set] : setters) {
        paints.Reset();
        if (std::string(name) != "Lines") {
            set(false);
            QApplication::processEvents();
            EXPECT_EQ(paints.Count(), 0) << name;
        }
        set(true);
        QApplication::processEvents();
        EXPECT_GE(paints.Count(), 1) << name;
    }
}

TEST_F(GradTextTest, AControlShrunkToNothingGrowsAgainForANewText) {
    logo->SetLines({QString()});
    ShowAndSettle(*window);
    ASSERT_EQ(logo->width(), 0); // an empty line has no width
    logo->SetLines({QStringLiteral("MORIX")});
    ShowAndSettle(*window);
    const QFontMetrics metrics = MaskMetrics(LogoFont());
    EXPECT_GE(logo->width(), metrics.horizontalAdvance(QStringLiteral("MORIX")));
    EXPECT_GE(logo->height(), metrics.height());
}

} // namespace
