#pragma once

#include "controls/gradientstyle.h"
#include "engine/colours.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

class QAccessibleInterface;

enum class TJustification { jLeft, jCenter, jRight };

// Lines of text whose letters are filled with a gradient from BeginColor to EndColor;
// outside the letters the parent shows through. Sizes itself to its text when shown and at
// every paint.
// The Font is the widget's own; its colour is never used.
class TGradText : public QWidget {
    Q_OBJECT
public:
    explicit TGradText(QWidget *parent = nullptr);
    ~TGradText() override;

    TColor BeginColor() const;
    void SetBeginColor(TColor colour);
    TColor EndColor() const;
    void SetEndColor(TColor colour);
    TGradientStyle GradientStyle() const;
    void SetGradientStyle(TGradientStyle style);
    QStringList Lines() const;
    void SetLines(const QStringList &lines); // an empty list is ignored
    TJustification Justification() const;
    void SetJustification(TJustification justification);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The font the text is measured and drawn in: the widget's, without smoothing, so that
    // every pixel of the mask is either letter or background.
    QFont MaskFont() const;
    int TextFlags() const;
    // Measures the text with word wrap at the current width and takes on its size.
    QSize FitToText();
    void Invalidate();
    void DrawMask(const QSize &size);

    // The sizes the text takes when measured at given sizes, for one text, mask font (as
    // QFont::toString) and set of flags.
    struct Measurements {
        QString text;
        QString font;
        int flags = 0;
        std::vector<std::pair<QSize, QSize>> sizes;
        bool For(const QString &t, const QString &f, int fl) const {
            return text == t && font == f && flags == fl;
        }
    };
    Measurements measured_;

    TColor beginColor_ = clYellow;
    TColor endColor_ = clRed;
    TGradientStyle gradientStyle_ = TGradientStyle::gsVertical;
    QStringList lines_;
    QString text_;
    TJustification justification_ = TJustification::jCenter;
    // Receives the gradient, then becomes the picture: transparent outside the letters.
    QImage gradient_;
    // The text in black on white.
    QImage mask_;
};

// The logo's accessible interface: a label of its lines, one a line; made only when a
// screen reader first asks for it.
QAccessibleInterface *GradTextAccessible(const QString &className, QObject *object);
