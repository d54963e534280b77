#include "platform/label.h"

#include <QEvent>

TLabel::TLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AdjustBounds();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::SetCaption(const QString &caption) {
    setText(caption);
    AdjustBounds();
}

void TLabel::changeEvent(QEvent *event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustBounds();
    }
}

// The size of the text as the label draws it; the corner stays where it is.
void TLabel::AdjustBounds() {
    if (autoSize_) {
        resize(sizeHint());
    }
}
