#pragma once

#include <QLabel>

// The class library's label: a line of text in its font. With AutoSize, on unless switched
// off as there, it takes the size of its text whenever its caption or its font changes,
// keeping its top-left corner, so that a font wider than the one the layout was drawn with
// never cuts the text. Switched off, it keeps the size it is given and clips.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(const QString &caption, QWidget *parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    void SetCaption(const QString &caption);

protected:
    void changeEvent(QEvent *event) override;

private:
    void AdjustBounds();

    bool autoSize_ = true;
};
