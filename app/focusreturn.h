#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Gives the keyboard back to the board whenever one of the window's dialogs, message boxes,
// file dialogs or its help window has closed and nothing else of the program holds the
// keyboard: the window is asked to become active again if it is not, and the board takes the
// focus. Where the board had the focus all along, and so hears no focus of its own, onBack
// tells the screen reader where the board stands. (A menu that closes gives the focus back to
// where it was by itself.)
class FocusReturn : public QObject {
    Q_OBJECT
public:
    // Watches every event of the application; owned by window.
    FocusReturn(QWidget &window, QWidget &board, std::function<void()> onBack);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Returns(const QWidget &closed) const;
    void GiveBack();

    QWidget &window_;
    QWidget &board_;
    std::function<void()> onBack_;
    bool pending_ = false;
};
