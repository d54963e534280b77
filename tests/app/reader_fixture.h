#pragma once

// The window as a screen reader meets it: the program's own reader support installed, the
// window shown and active, on a known secret.
#include "window_fixture.h"

#include "app/screenreader.h"

#include <array>

class ReaderWindowTest : public WindowTest {
protected:
    static constexpr std::array<TColor, 4> Secret{clRed, clGreen, clBlue, clYellow};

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
