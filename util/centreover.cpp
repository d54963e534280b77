#include "centreover.h"

#include <QMargins>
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
