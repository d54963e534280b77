#pragma once

#include <QObject>

class QAction;
class QKeySequence;
class QMenuBar;

// The menu bar's keys as the classic menu bar treats them:
// - a letter that several menus share opens the first of them at every press, not the next
//   one in turn; the others are reached from there with the arrow keys;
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
    bool OpenLetter(const QKeySequence &key);
    // The bar's menu title beside title, step +1 or -1 round the bar; nullptr when none.
    QAction *Beside(const QAction *title, int step) const;

    QMenuBar &bar_;
};
