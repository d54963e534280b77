#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;

// The menu bar's keys as the classic menu bar treats them:
// - Alt and a letter that several menus share opens the first of them; pressed again while
//   that menu is open it goes on to the next title with the same letter, and round (Alt+N:
//   Nastavení, then Nápověda, then Nastavení again). With no menu open it begins afresh from
//   the first. Alt with a title's letter in an open menu that has no item of that letter
//   opens that title; the letter alone on the bar that F10 highlighted opens the first title
//   with it, or the next one after the highlighted title when that has it;
// - Left and Right in an open menu go to the neighbouring menu's title and open that menu
//   with no item highlighted, so that the title is what a screen reader hears; Down goes
//   into it;
// - F10 in an open menu closes it and leaves the bar, as Esc on the bar's title does: the
//   keyboard goes back where it was before the bar.
class MenuBarLetters : public QObject {
    Q_OBJECT
public:
    // Watches the bar and each menu added to it, and is destroyed with the bar.
    explicit MenuBarLetters(QMenuBar &bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The title that an access letter opens: the next one after `after` that has the letter,
    // round the bar, or the first that has it when `after` has not; nullptr when none has.
    QAction *TitleFor(int key, const QAction *after) const;
    // How many of the bar's titles have the letter.
    int TitlesWith(int key) const;
    // Opens the title's menu as its letter opens it, with the first item highlighted.
    void Open(QAction *title);
    // The Alt key in the menu that a letter opened, and that menu's hiding. The toolkit's
    // menu closes at Alt's press; this one stays open until Alt is let go, so that Alt and
    // the letter pressed again find it open and go on from it, and closes then if no letter
    // came. True when the event goes no further.
    bool AltInLetterMenu(QMenu &menu, const QEvent &event);
    // The bar's menu title beside title, step +1 or -1 round the bar; nullptr when none.
    QAction *Beside(const QAction *title, int step) const;

    QMenuBar &bar_;
    // The menu that an access letter opened last, while it is open.
    QPointer<QMenu> letterMenu_;
    // Alt went down in that menu, and whether a letter came since.
    bool altHeld_ = false;
    bool letterSinceAlt_ = false;
    // The press of Alt sent on to the menu after all, which closes it.
    bool replayingAlt_ = false;
};
