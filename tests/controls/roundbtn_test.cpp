#include "controls/RoundBtn.h"

#include "platform/gdi.h"
#include "testwindow.h"

#include <QFont>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr QPoint Origin(20, 10); // where the button sits in the window

class RoundButtonTest : public testing::Test {
protected:
    void SetUp() override {
        window = MakeTestWindow();
        button = new TRoundButton(window.get());
        button->setObjectName(QStringLiteral("Button1"));
        button->move(Origin);
        ShowAndSettle(*window);
    }

    QColor At(int x, int y) { return Picture(*window).pixelColor(Origin + QPoint(x, y)); }

    // Through the window, as the platform delivers them: Qt finds the widget under the
    // mouse and keeps it while a button is held.
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(window->windowHandle(), b, Qt::NoModifier,
                          button->mapTo(window.get(), p));
    }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(window->windowHandle(), b, Qt::NoModifier,
                            button->mapTo(window.get(), p));
    }

    std::unique_ptr<QWidget> window;
    TRoundButton *button = nullptr;
};

TEST_F(RoundButtonTest, StartsAsAFiftyPixelWindowlessButtonFace) {
    EXPECT_EQ(button->size(), QSize(50, 50));
    EXPECT_EQ(button->ButtonColor(), clBtnFace);
    EXPECT_TRUE(button->Caption().isEmpty());
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(button->autoFillBackground());
    EXPECT_FALSE(button->testAttribute(Qt::WA_NativeWindow));
    EXPECT_FALSE(button->internalWinId());
}

TEST_F(RoundButtonTest, RaisedLookIsLitFromTheUpperLeft) {
    const QImage picture = Picture(*window);
    const auto at = [&](int x, int y) { return picture.pixelColor(Origin + QPoint(x, y)); };
    // Corners show the parent; the face is the button colour inside a shadow outline.
    EXPECT_EQ(at(0, 0), TestColours::Parent());
    EXPECT_EQ(at(49, 49), TestColours::Parent());
    EXPECT_EQ(at(0, 25), TestColours::Parent());
    EXPECT_EQ(at(25, 25), TestColours::Face());
    EXPECT_EQ(at(1, 25), TestColours::Shadow());
    EXPECT_EQ(at(25, 1), TestColours::Shadow());
    EXPECT_EQ(at(48, 25), TestColours::Shadow());
    // Highlight two pixels wide on the upper-left half, shadow on the lower-right.
    EXPECT_EQ(at(2, 25), TestColours::Face());
    EXPECT_EQ(at(3, 25), TestColours::Highlight());
    EXPECT_EQ(at(4, 25), TestColours::Highlight());
    EXPECT_EQ(at(25, 3), TestColours::Highlight());
    EXPECT_EQ(at(25, 4), TestColours::Highlight());
    EXPECT_EQ(at(5, 25), TestColours::Face());
    EXPECT_EQ(at(46, 25), TestColours::Shadow());
    EXPECT_EQ(at(47, 25), TestColours::Shadow());
    EXPECT_EQ(at(25, 47), TestColours::Shadow());
    EXPECT_EQ(at(45, 25), TestColours::Face());
}

TEST_F(RoundButtonTest, PressedLookSwapsTheLightAndOutlinesInBlack) {
    Press(QPoint(25, 25));
    ASSERT_TRUE(button->Pressed());
    const QImage picture = Picture(*window);
    const auto at = [&](int x, int y) { return picture.pixelColor(Origin + QPoint(x, y)); };
    EXPECT_EQ(at(1, 25), QColor(0, 0, 0));
    EXPECT_EQ(at(48, 25), QColor(0, 0, 0));
    EXPECT_EQ(at(3, 25), TestColours::Shadow());
    EXPECT_EQ(at(4, 25), TestColours::Face());
    EXPECT_EQ(at(47, 25), TestColours::Highlight());
    EXPECT_EQ(at(46, 25), TestColours::Face());
    EXPECT_EQ(at(0, 0), TestColours::Parent());
    Release(QPoint(25, 25));
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(At(1, 25), TestColours::Shadow());
    EXPECT_EQ(At(3, 25), TestColours::Highlight());
}

struct ClickCase {
    const char *what;
    QPoint press;
    QPoint release;
    Qt::MouseButton button;
    bool pressed;
    int clicks;
};

TEST_F(RoundButtonTest, OnlyALeftPressInsideTheEllipseThenAReleaseInsideTheRectangleClicks) {
    const std::vector<ClickCase> cases{
        {"inside, released inside", {25, 25}, {26, 24}, Qt::LeftButton, true, 1},
        {"corner of the square", {2, 2}, {25, 25}, Qt::LeftButton, false, 0},
        {"edge beside the face", {2, 25}, {25, 25}, Qt::LeftButton, false, 0},
        {"rim of the face", {3, 25}, {25, 25}, Qt::LeftButton, true, 1},
        {"released off the button", {25, 25}, {80, 25}, Qt::LeftButton, true, 0},
        {"released just right of it", {25, 25}, {50, 25}, Qt::LeftButton, true, 0},
        {"released in a corner", {25, 25}, {1, 1}, Qt::LeftButton, true, 1},
        {"released in the far corner", {25, 25}, {49, 49}, Qt::LeftButton, true, 1},
        {"right button", {25, 25}, {25, 25}, Qt::RightButton, false, 0},
        {"middle button", {25, 25}, {25, 25}, Qt::MiddleButton, false, 0},
    };
    for (const auto &c : cases) {
        QSignalSpy clicks(button, &TRoundButton::OnClick);
        Press(c.press, c.button);
        EXPECT_EQ(button->Pressed(), c.pressed) << c.what;
        QTest::mouseMove(window->windowHandle(), button->mapTo(window.get(), c.release));
        Release(c.release, c.button);
        EXPECT_FALSE(button->Pressed()) << c.what;
        EXPECT_EQ(clicks.count(), c.clicks) << c.what;
    }
}

TEST_F(RoundButtonTest, ADoubleClickGivesTwoClicks) {
    QSignalSpy clicks(button, &TRoundButton::OnClick);
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       button->mapTo(window.get(), QPoint(25, 25)));
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_FALSE(button->Pressed());
}

TEST_F(RoundButtonTest, AReleaseWithoutAnAcceptedPressIsIgnored) {
    QSignalSpy clicks(button, &TRoundButton::OnClick);
    Release(QPoint(25, 25));
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(RoundButtonTest, HitRegionFollowsTheSizeAtTheLastPaint) {
    button->resize(100, 30);
    // Until the next paint the old region decides: (80, 15) lies outside the 50 x 50 one.
    Press(QPoint(80, 15));
    EXPECT_FALSE(button->Pressed());
    Release(QPoint(80, 15));
    QApplication::processEvents();
    (void)Picture(*window);
    Press(QPoint(80, 15));
    EXPECT_TRUE(button->Pressed());
    Release(QPoint(80, 15));
}

TEST(RoundButtonUnpainted, APressBeforeTheFirstPaintIsIgnored) {
    TRoundButton button;
    QSignalSpy clicks(&button, &TRoundButton::OnClick);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(25, 25), QPointF(25, 25), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    EXPECT_FALSE(button.Pressed());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(25, 25), QPointF(25, 25),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &release);
    EXPECT_EQ(clicks.count(), 0);
}

// Pixels of the caption's cell, counted by colour.
struct CaptionPixels {
    int grey = 0;
    int text = 0;
    int face = 0;
};

class RoundButtonCaptionTest : public RoundButtonTest {
protected:
    void SetUp() override {
        RoundButtonTest::SetUp();
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(13);
        f.setBold(true);
        button->setFont(f);
        button->resize(105, 41);
        button->SetButtonColor(clTeal);
        button->SetCaption(QStringLiteral("Ukaž úspěch"));
        QApplication::processEvents();
    }

    CaptionPixels Count() {
        const QImage picture = Picture(*window);
        CaptionPixels counted;
        const QColor teal = gdi::ToQColor(clTeal);
        for (int y = 10; y < 31; ++y) {
            for (int x = 10; x < 95; ++x) {
                const QColor c = picture.pixelColor(Origin + QPoint(x, y));
                counted.grey += c == QColor(0x80, 0x80, 0x80);
                counted.text += c == TestColours::Text();
                counted.face += c == teal;
            }
        }
        return counted;
    }
};

TEST_F(RoundButtonCaptionTest, EnabledCaptionIsInTheTextColourOnTheButtonColour) {
    const auto counted = Count();
    EXPECT_GT(counted.text, 50);
    EXPECT_EQ(counted.grey, 0);
    EXPECT_GT(counted.face, 500);
}

TEST_F(RoundButtonCaptionTest, DisabledCaptionIsGreyAndTheButtonTakesNoPress) {
    button->setEnabled(false);
    QApplication::processEvents();
    const auto counted = Count();
    EXPECT_GT(counted.grey, 50);
    EXPECT_EQ(counted.text, 0);

    QSignalSpy clicks(button, &TRoundButton::OnClick);
    Press(QPoint(52, 20));
    EXPECT_FALSE(button->Pressed());
    Release(QPoint(52, 20));
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(RoundButtonCaptionTest, DisablingAPressedButtonRaisesIt) {
    Press(QPoint(52, 20));
    ASSERT_TRUE(button->Pressed());
    button->setEnabled(false);
    EXPECT_FALSE(button->Pressed());
}

TEST_F(RoundButtonCaptionTest, AnEmptyCaptionKeepsTheOldOne) {
    button->SetCaption(QString());
    EXPECT_EQ(button->Caption(), QStringLiteral("Ukaž úspěch"));
    EXPECT_GT(Count().text, 50);
    button->SetCaption(QStringLiteral("OK"));
    EXPECT_EQ(button->Caption(), QStringLiteral("OK"));
}

TEST_F(RoundButtonCaptionTest, AWideCaptionRunsAcrossTheBevelOnTheButtonColour) {
    button->SetCaption(QStringLiteral("Načti implicitní a ještě něco"));
    QApplication::processEvents();
    const QImage picture = Picture(*window);
    const QFontMetrics metrics(button->font());
    const int top = button->height() / 2 - metrics.height() / 2;
    // Left of the face, where the parent would show, the caption's cell is drawn.
    int ownPixels = 0;
    for (int y = top; y < top + metrics.height(); ++y) {
        ownPixels += picture.pixelColor(Origin + QPoint(0, y)) != TestColours::Parent();
    }
    EXPECT_EQ(ownPixels, metrics.height());
    EXPECT_EQ(picture.pixelColor(Origin + QPoint(0, 2)), TestColours::Parent());
}

TEST_F(RoundButtonCaptionTest, AnUnchangedColourDoesNotRepaint) {
    PaintCounter paints(button);
    button->SetButtonColor(clTeal);
    QApplication::processEvents();
    EXPECT_EQ(paints.Count(), 0);
    button->SetButtonColor(clRed);
    QApplication::processEvents();
    EXPECT_GE(paints.Count(), 1);
    EXPECT_EQ(At(52, 5), QColor(255, 0, 0));
}

// The keyboard's focus shows as a dotted frame round the caption's cell, in white on the
// teal face, once a key has brought it; the focus given any other way, and a press of the
// mouse, show none.
TEST_F(RoundButtonCaptionTest, AKeysFocusShowsADottedFrameRoundTheCaption) {
    button->setFocusPolicy(Qt::TabFocus);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QImage plain = Picture(*window);
    button->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(button->KeyboardFocusShown());
    EXPECT_EQ(Picture(*window), plain) << "a focus no key brought";
    button->clearFocus();
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->KeyboardFocusShown());
    const QImage framed = Picture(*window);
    // Every changed pixel is white, on the face, and lies on a rectangle round the caption.
    QRect changed;
    int dots = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) != framed.pixel(x, y)) {
                EXPECT_EQ(framed.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
                EXPECT_EQ(plain.pixelColor(x, y), gdi::ToQColor(clTeal)) << x << "," << y;
                changed |= QRect(x, y, 1, 1);
                ++dots;
            }
        }
    }
    QRect text; // the caption's letters
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixelColor(x, y) == TestColours::Text()) {
                text |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(changed.contains(text)) << "round the caption";
    EXPECT_TRUE(button->geometry().contains(changed));
    EXPECT_GT(dots, text.width()) << "dots along the top and the bottom";
    Press(QPoint(52, 20));
    Release(QPoint(52, 20));
    EXPECT_FALSE(button->KeyboardFocusShown()) << "the mouse takes it away";
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(Picture(*window), plain);
}

} // namespace

namespace {

TEST_F(RoundButtonTest, ATinyButtonPaintsNothingPressable) {
    for (const QSize size : {QSize(6, 6), QSize(3, 20), QSize(0, 0)}) {
        button->resize(size);
        (void)Picture(*window);
        QSignalSpy clicks(button, &TRoundButton::OnClick);
        Press(QPoint(size.width() / 2, size.height() / 2));
        EXPECT_FALSE(button->Pressed()) << size.width() << " x " << size.height();
        Release(QPoint(size.width() / 2, size.height() / 2));
        EXPECT_EQ(clicks.count(), 0);
    }
}

} // namespace
