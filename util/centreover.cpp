#include "centreover.h"

#include <QWidget>

void CentreOver(QWidget &form, const QWidget &reference) {
    const QRect ref = reference.frameGeometry();
    const QRect own = form.frameGeometry();
    // Integer division truncates toward zero, like the layout arithmetic everywhere else.
    const int left = ref.width() / 2 + ref.left() - own.width() / 2;
    const int top = ref.height() / 2 + ref.top() - own.height() / 2;
    form.move(left, own.top());
    form.move(left, top);
}
