#pragma once

#include <QObject>

class QMenuBar;

// Access letters as the classic menu bar treats them: a letter that several menus share
// opens the first of them at every press, not the next one in turn. The others are reached
// from there with the arrow keys.
class MenuBarLetters : public QObject {
    Q_OBJECT
public:
    // Watches the bar, and is destroyed with it.
    explicit MenuBarLetters(QMenuBar &bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenuBar &bar_;
};
