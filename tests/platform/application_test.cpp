// An error that escapes an event handler is shown by the application object, which then
// goes on delivering events.
#include "platform/application.h"
#include "tests/support/scriptedprompter.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

class FailingReceiver : public QObject {
public:
    int seen = 0;
    bool event(QEvent *e) override {
        if (e->type() == QEvent::User) {
            ++seen;
            throw std::runtime_error("Unable to write to /nowhere/morix.ini");
        }
        return QObject::event(e);
    }
};

TEST(TApplication, ShowsAnEscapedErrorUnderTheTitleAndDeliversTheNextEvent) {
    auto *app = static_cast<TApplication *>(QCoreApplication::instance());
    ScriptedPrompter prompter;
    app->SetPrompter(&prompter);
    SetApplicationTitle(QStringLiteral("MORIX-Kamelindor"));
    FailingReceiver receiver;
    QEvent first(QEvent::User);
    QEvent second(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&receiver, &first));
    EXPECT_TRUE(QCoreApplication::sendEvent(&receiver, &second));
    EXPECT_EQ(receiver.seen, 2);
    ASSERT_EQ(prompter.ErrorBoxes().size(), 2u);
    EXPECT_EQ(prompter.ErrorBoxes()[0].Caption, "MORIX-Kamelindor");
    EXPECT_EQ(prompter.ErrorBoxes()[0].Text, "Unable to write to /nowhere/morix.ini.");
    app->SetPrompter(nullptr);
}

// The windows give the desktop entry's name; the program's own name, which a screen reader
// says, stays that of its file.
TEST(TApplication, NamesItsWindowsAfterTheDesktopEntryAndKeepsItsOwnName) {
    EXPECT_EQ(DesktopEntryId(), QStringLiteral("cz.kamelindor.morix"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), DesktopEntryId());
    EXPECT_EQ(QCoreApplication::applicationName(),
              QFileInfo(QCoreApplication::arguments().constFirst()).baseName());
}

// The tooltip a control shows takes the control's cursor: a window that shows has the
// toolkit apply its cursor, and a compositor has one for all the program's windows.
TEST(TApplication, ShowsATooltipWithItsControlsCursor) {
    QWidget window;
    window.resize(200, 100);
    window.setCursor(QCursor(Qt::CrossCursor));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QToolTip::showText(window.mapToGlobal(QPoint(20, 20)), QStringLiteral("červená"), &window);
    QWidget *tip = nullptr;
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        if (shown->windowType() == Qt::ToolTip && shown->isVisible()) {
            tip = shown;
        }
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->cursor().shape(), Qt::CrossCursor);
    QToolTip::hideText();
}

// A window larger than the screen opens on it and as large as its work area, and a window
// put partly off the screen opens on it.
TEST(TApplication, ShowsEveryWindowOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget large;
    large.setGeometry(area.left() + 100, area.top() + 50, area.width() + 300, area.height() + 200);
    large.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&large));
    EXPECT_TRUE(area.contains(large.frameGeometry())) << large.frameGeometry().x();
    EXPECT_EQ(large.frameGeometry().size(), area.size());

    QWidget off;
    off.setGeometry(area.right() - 50, area.top() + 10, 200, 100);
    off.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&off));
    EXPECT_EQ(off.size(), QSize(200, 100));
    EXPECT_TRUE(area.contains(off.frameGeometry())) << off.frameGeometry().x();
}

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
