// What a screen reader hears of the main window beyond the texts it reads.
#include "screenreader.h"

#include "boardview.h"
#include "controls/GradText.h"
#include "controls/RoundBtn.h"
#include "menuitemreader.h"
#include "platform/drawgrid.h"
#include "platform/helptext.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/statictext.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <filesystem>

void InstallScreenReaderSupport() {
    for (const QAccessible::InterfaceFactory factory :
         {&DrawGridAccessible, &StaticTextAccessible, &ImageAccessible, &PanelAccessible,
          &RoundButtonAccessible, &GradTextAccessible, &HelpTextAccessible, &MenuItemAccessible}) {
        QAccessible::installFactory(factory);
    }
}

namespace {

// Swallows the focus-out events of one window's toolkit object while a menu is open.
class MenuFocusOut : public QObject {
public:
    explicit MenuFocusOut(QMenu &menu) : QObject(&menu) {}

    void Watch(QWindow *window) {
        if (window != nullptr && QAccessible::isActive()) {
            watched_ = window;
            window->installEventFilter(this);
        }
    }
    void Stop() {
        if (watched_) {
            watched_->removeEventFilter(this);
        }
        watched_ = nullptr;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        return event->type() == QEvent::FocusOut && QApplication::activePopupWidget() != nullptr;
    }

private:
    QPointer<QWindow> watched_;
};

} // namespace

void PrepareMenuForReader(QWidget &window, QMenu &menu) {
    const QString name = QStringLiteral("MenuFocusOut");
    if (!QAccessible::isActive() ||
        menu.findChild<QObject *>(name, Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    auto *quiet = new MenuFocusOut(menu);
    quiet->setObjectName(name);
    QObject::connect(&menu, &QMenu::aboutToShow, quiet,
                     [quiet, &window] { quiet->Watch(window.windowHandle()); });
    QObject::connect(&menu, &QMenu::aboutToHide, quiet, [quiet] { quiet->Stop(); });
    for (QAction *item : menu.actions()) {
        QMenu *submenu = item->menu();
        if (submenu == nullptr) {
            continue;
        }
        // Once the submenu is gone: the menu may be closing with it.
        QObject::connect(submenu, &QMenu::aboutToHide, quiet, [&menu, item, quiet] {
            QTimer::singleShot(0, quiet, [&menu, item] {
                if (QAccessible::isActive() && menu.isVisible() && menu.activeAction() == item &&
                    (item->menu() == nullptr || !item->menu()->isVisible())) {
                    QAccessibleEvent focus(&menu, QAccessible::Focus);
                    focus.setChild(static_cast<int>(menu.actions().indexOf(item)));
                    QAccessible::updateAccessibility(&focus);
                }
            });
        });
    }
}

void BoardReader::UpdateFocus() {
    const int told = board_.AccessibleFocusCount();
    board_.SetAccessibleFocus(view_.ReaderFocusCell());
    if (!QAccessible::isActive()) {
        return;
    }
    const QString description = view_.BoardDescription();
    // A reader that has just heard the board's focus has heard its description with it. A
    // reader speaks no change of the description of the board it is on (Qt 6.4 sends the
    // new text wrongly, too): the board is told anew instead (giving up after a win or after
    // the tenth row).
    if (description != toldBoardDescription_ && board_.AccessibleFocusCount() == told) {
        board_.AnnounceAccessibleFocus();
    }
    toldBoardDescription_ = description;
}

void BoardReader::TellSave(const std::string &path) {
    if (!QAccessible::isActive()) {
        return;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    board_.SetAccessibleNote(QStringLiteral("uloženo: ") +
                             QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void BoardReader::RowBegins() {
    const int row = game_.State().CurrentRow;
    if (QAccessible::isActive() && game_.CurrentRowOpen() && row > 1) {
        board_.AddAccessibleAside(view_.ScoredRowText(row - 1));
    }
}

void BoardReader::TellPlaced(int col) {
    const GameState &state = game_.State();
    if (QAccessible::isActive() && game_.CurrentRowOnBoard()) {
        board_.AddAccessibleAside(
            QStringLiteral("sloupec %1: %2")
                .arg(col)
                .arg(view_.DrawGrid1Text(col - 1, state.CurrentRow - 1, QAccessible::Name)));
    }
}
