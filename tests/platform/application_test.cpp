// An error that escapes an event handler is shown by the application object, which then
// goes on delivering events.
#include "platform/application.h"
#include "tests/support/scriptedprompter.h"

#include <QEvent>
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

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
