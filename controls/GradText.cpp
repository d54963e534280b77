#include "controls/GradText.h"

#include "controls/gradientpainter.h"
#include "platform/accessiblecontrol.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace {

// The default font: 18 points at the 96 dots per inch the program was laid out for.
constexpr int DefaultFontPixels = 24;

// The size of the text word-wrapped at the width of the given size.
QSize MeasureText(const QFont &font, const QSize &at, int flags, const QString &text) {
    const QRect measured = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), at), flags, text);
    return {std::max(measured.width(), 0), std::max(measured.height(), 0)};
}

// Black letters on white, in the mask font.
void DrawMaskText(QImage &mask, const QFont &font, int flags, const QString &text) {
    mask.fill(0xFFFFFFFFu);
    QPainter painter(&mask);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(QRect(QPoint(0, 0), mask.size()), flags, text);
}

} // namespace

TGradText::TGradText(QWidget *parent) : QWidget(parent), lines_{QStringLiteral("GradText")} {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(DefaultFontPixels);
    f.setBold(true);
    f.setItalic(true);
    setFont(f);
    resize(75, 25);
}

TGradText::~TGradText() = default;

TColor TGradText::BeginColor() const {
    return beginColor_;
}

void TGradText::SetBeginColor(TColor colour) {
    if (colour != beginColor_) {
        beginColor_ = colour;
        Invalidate();
    }
}

TColor TGradText::EndColor() const {
    return endColor_;
}

void TGradText::SetEndColor(TColor colour) {
    if (colour != endColor_) {
        endColor_ = colour;
        Invalidate();
    }
}

TGradientStyle TGradText::GradientStyle() const {
    return gradientStyle_;
}

void TGradText::SetGradientStyle(TGradientStyle style) {
    if (style != gradientStyle_) {
        gradientStyle_ = style;
        Invalidate();
    }
}

QStringList TGradText::Lines() const {
    return lines_;
}

void TGradText::SetLines(const QStringList &lines) {
    if (lines.isEmpty()) {
        return;
    }
    lines_ = lines;
    Invalidate();
}

TJustification TGradText::Justification() const {
    return justification_;
}

void TGradText::SetJustification(TJustification justification) {
    if (justification != justification_) {
        justification_ = justification;
        Invalidate();
    }
}

QFont TGradText::MaskFont() const {
    QFont f = font();
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

int TGradText::TextFlags() const {
    int align = Qt::AlignHCenter;
    switch (justification_) {
    case TJustification::jLeft:
        align = Qt::AlignLeft;
        break;
    case TJustification::jCenter:
        align = Qt::AlignHCenter;
        break;
    case TJustification::jRight:
        align = Qt::AlignRight;
        break;
    }
    return Qt::AlignTop | Qt::TextWordWrap | align;
}

QSize TGradText::FitToText() {
    text_ = lines_.join(QChar(QChar::LineSeparator));
    const QFont font = MaskFont();
    const QString description = font.toString();
    const int flags = TextFlags();
    if (!measured_.For(text_, description, flags)) {
        measured_ = {text_, description, flags, {}};
    }
    QSize size;
    const auto known =
        std::find_if(measured_.sizes.begin(), measured_.sizes.end(),
                     [this](const auto &entry) { return entry.first == this->size(); });
    if (known != measured_.sizes.end()) {
        size = known->second;
    } else {
        size = MeasureText(font, this->size(), flags, text_);
        if (measured_.sizes.size() >= 8) {
            measured_.sizes.clear();
        }
        measured_.sizes.push_back({this->size(), size});
    }
    // The left and top stay; when the size changes Qt paints once more, and that paint
    // measures at the new width and normally arrives at the same size.
    if (size != this->size()) {
        resize(size);
    }
    return size;
}

void TGradText::Invalidate() {
    // A control that has shrunk to nothing is never painted again, so it could not take
    // on the size of a new text there: it measures here instead.
    if (width() <= 0 || height() <= 0) {
        FitToText();
    }
    update();
}

void TGradText::DrawMask(const QSize &size) {
    if (mask_.size() != size) {
        mask_ = QImage(size, QImage::Format_RGB32);
    }
    DrawMaskText(mask_, MaskFont(), TextFlags(), text_);
}

// Measured before the first paint, the control is painted once at its own size; measured
// only there, it would be painted at the size it was given and then once more.
void TGradText::showEvent(QShowEvent * /*event*/) {
    FitToText();
}

void TGradText::paintEvent(QPaintEvent * /*event*/) {
    const QSize size = FitToText();
    if (size.isEmpty()) {
        return;
    }
    if (gradient_.size() != size) {
        gradient_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    GradientPainter(beginColor_, endColor_).Paint(gradientStyle_, gradient_);
    DrawMask(size);

    // The mask over the gradient with black transparent leaves white outside the letters;
    // that picture goes onto the parent with white transparent. Both steps at once: a
    // pixel shows only where it is a letter and its gradient colour is not pure white.
    constexpr std::uint32_t White = 0x00FFFFFFu;
    for (int y = 0; y < size.height(); ++y) {
        auto *out = reinterpret_cast<std::uint32_t *>(gradient_.scanLine(y));
        const auto *mask = reinterpret_cast<const std::uint32_t *>(mask_.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const bool letter = (mask[x] & White) != White;
            if (!letter || (out[x] & White) == White) {
                out[x] = 0;
            }
        }
    }
    // The picture is built in the control's own pixels; a high-density screen enlarges it
    // pixel by pixel, so the letters keep the hard edges of the mask.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, gradient_);
}

namespace {

class AccessibleGradText : public AccessibleCaptioned<QAccessibleWidget> {
public:
    explicit AccessibleGradText(TGradText *text)
        : AccessibleCaptioned(text, QAccessible::StaticText) {}

protected:
    QString Caption() const override {
        return static_cast<const TGradText *>(widget())->Lines().join(QLatin1Char('\n'));
    }
};

} // namespace

QAccessibleInterface *GradTextAccessible(const QString &className, QObject *object) {
    return AccessibleFor<TGradText, AccessibleGradText>(className, object);
}
