#pragma once

// The window as a screen reader meets it: the program's own reader support installed, the
// window shown and active, on a known secret.
#include "window_fixture.h"

#include "app/screenreader.h"

#include <QAccessible>

#include <array>

using Row = std::array<TColor, 4>;

inline QAccessibleInterface *Reader(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

class ReaderWindowTest : public WindowTest {
protected:
    static constexpr Row Secret{clRed, clGreen, clBlue, clYellow};
    // Slots 1, 4, 3, 2 of the default palette: one black and two white against the secret.
    static constexpr Row OneBlackTwoWhite{clRed, clBlue, clGreen, clBlack};
    // Slots 2, 6, 2, 6: no colour of the secret at all.
    static constexpr Row NoPeg{clBlack, clWhite, clBlack, clWhite};

    static void SetUpTestSuite() {
        WindowTest::SetUpTestSuite();
        InstallScreenReaderSupport();
    }
    void SetUp() override {
        WindowTest::SetUp();
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        SetSecret(Secret);
    }
};
