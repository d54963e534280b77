#pragma once

#include <QObject>

#include <initializer_list>
#include <set>

class QWidget;

// The keys held down at this moment, as far as the program has seen them. The toolkit has no
// query for the keyboard's state, so the set follows the presses and releases that reach any
// of the program's widgets. A key released while the window was not active never reports
// its release here, so the set is emptied whenever the window loses activation.
class HeldKeys : public QObject {
    Q_OBJECT
public:
    // Watches every event of the application; owned by window.
    explicit HeldKeys(QWidget &window);

    bool IsDown(int key) const { return down_.contains(key); }
    bool AllDown(std::initializer_list<int> keys) const;
    void Clear() { down_.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window_;
    std::set<int> down_;
};
