#include "centreover.h"

#include "screenplace.h"

#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// A window's frame is known only once it is shown; until then it is taken to be as wide as
// the reference window's, which the same window manager decorates.
QRect OuterRect(const QWidget &widget, const QWidget &reference) {
    if (!widget.isWindow() || widget.isVisible()) {
        return widget.frameGeometry();
    }
    QMargins frame;
    if (const QWindow *handle = reference.window()->windowHandle();
        handle != nullptr && reference.window()->isVisible()) {
        frame = handle->frameMargins();
    }
    return QRect(widget.pos(), widget.size()).marginsAdded(frame);
}

} // namespace

void CentreOver(QWidget &form, const QWidget &reference) {
    const QRect ref = reference.frameGeometry();
    const QRect own = OuterRect(form, reference);
    // Integer division truncates toward zero, like the layout arithmetic everywhere else.
    const int left = ref.width() / 2 + ref.left() - own.width() / 2;
    const int top = ref.height() / 2 + ref.top() - own.height() / 2;
    // The left edge moves first, then the top; a window moves by its frame's corner.
    form.move(left, form.frameGeometry().top());
    form.move(left, top);
}

namespace {

// Watches the form until its frame is known, centres it once more, and goes.
class Recentring : public QObject {
public:
    Recentring(QWidget &form, const QWidget &reference) : QObject(&form), reference_(&reference) {
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *form = qobject_cast<QWidget *>(watched);
        const QEvent::Type type = event->type();
        if (form == nullptr || (type != QEvent::Move && type != QEvent::Show &&
                                type != QEvent::WindowActivate && type != QEvent::Hide)) {
            return false;
        }
        if (type == QEvent::Hide || reference_.isNull()) {
            deleteLater();
            return false;
        }
        const QWindow *handle = form->windowHandle();
        if (form->isVisible() && handle != nullptr && !handle->frameMargins().isNull()) {
            form->removeEventFilter(this);
            CentreOver(*form, *reference_);
            // Centred over a reference near the screen's edge, or larger than the screen,
            // the window is kept on it as it was when it was shown.
            FitOnScreens(*form, handle->frameMargins());
            deleteLater();
        }
        return false;
    }

private:
    QPointer<const QWidget> reference_;
};

} // namespace

void CentreOverOnceFramed(QWidget &form, const QWidget &reference) {
    CentreOver(form, reference);
    if (form.isWindow() && !form.isVisible()) {
        new Recentring(form, reference);
    }
}
