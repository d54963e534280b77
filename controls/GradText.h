#pragma once

#include "engine/colours.h"

#include <QStringList>
#include <QWidget>

enum class TGradientStyle { gsHorizontal, gsVertical, gsRectangle, gsVertCenter, gsHorizCenter };
enum class TJustification { jLeft, jCenter, jRight };

// Lines of text whose letters are filled with a gradient from BeginColor to EndColor;
// outside the letters the parent shows through. Sizes itself to its text at every paint.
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
    void paintEvent(QPaintEvent *event) override;

private:
    // see GradText.cpp
};
