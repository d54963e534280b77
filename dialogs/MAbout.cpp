#include "MAbout.h"

#include "platform/cursors.h"
#include "platform/fonts.h"
#include "platform/gdi.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/versioninfo.h"
#include "util/centreover.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// The icon is drawn at the standard icon size and then doubled.
constexpr int IconSize = 32;
const QString Unknown = QStringLiteral("- - -");

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                  QPoint place, QSize size = {}) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->move(place);
    if (size.isValid()) {
        label->resize(size);
    } else {
        label->adjustSize();
    }
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel *MakeHeading(QWidget *parent, const char *name, const QString &text, QPoint place,
                    QSize size) {
    return MakeLabel(parent, name, text, ArialFont(11, false, false, true), place, size);
}

void SetAutoSizedText(QLabel &label, const std::string &text) {
    label.setText(QString::fromStdString(text));
    label.adjustSize();
}

} // namespace

TFMAbout::TFMAbout(QWidget *parent, const QString &versionFile)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FMAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(352, 209);
    setFont(ArialFont(13));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *frame = new TPanel(this);
    frame->setObjectName(QStringLiteral("Panel1"));
    frame->setGeometry(8, 8, 337, 161);
    frame->SetBevelWidth(4);
    frame->SetBorderStyle(TBorderStyle::bsSingle);
    QWidget *panel = frame->Client();

    image1_ = new TImage(panel);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(10, 10, 2 * IconSize, 2 * IconSize);

    const QFont bold = ArialFont(13, true);
    QLabel *nameHeading =
        MakeHeading(panel, "Label6", QStringLiteral("Název:"), {88, 15}, {34, 14});
    label1_ = MakeLabel(panel, "Label1", Unknown, bold, {104, 28});
    QLabel *descriptionHeading =
        MakeHeading(panel, "Label7", QStringLiteral("Popis"), {88, 50}, {26, 14});
    label2_ = MakeLabel(panel, "Label2", Unknown, bold, {104, 63}, {209, 42});
    label2_->setWordWrap(true);
    MakeHeading(panel, "Label8", QStringLiteral("Verze:"), {24, 77}, {33, 14});
    label3_ = MakeLabel(panel, "Label3", Unknown, font(), {32, 90});
    MakeHeading(panel, "Label9", QStringLiteral("Výrobce:"), {27, 110}, {45, 14});
    label4_ = MakeLabel(panel, "Label4", Unknown, font(), {32, 125}, {100, 16});
    MakeHeading(panel, "Label10", QStringLiteral("Autorské právo:"), {171, 110}, {78, 14});
    label5_ = MakeLabel(panel, "Label5", Unknown, font(), {176, 125}, {100, 16});
    // These two headings sit on a face-coloured ground of their own.
    for (QLabel *heading : {nameHeading, descriptionHeading}) {
        QPalette ground = heading->palette();
        ground.setColor(QPalette::Window, gdi::ResolveColour(clBtnFace, *heading));
        heading->setPalette(ground);
        heading->setAutoFillBackground(true);
    }

    auto *button = new QPushButton(QStringLiteral("O.K."), this);
    button->setObjectName(QStringLiteral("Button1"));
    button->setGeometry(8, 176, 337, 25);
    button->setCursor(ScreenCursor(TCursor::crHandPoint));
    button->setDefault(true);
    button->setFocus();
    connect(button, &QPushButton::clicked, this, &TFMAbout::ButtonOKClick);

    FormCreate(versionFile);
}

void TFMAbout::FormCreate(const QString &versionFile) {
    const QString path =
        versionFile.isEmpty() ? QCoreApplication::applicationFilePath() : versionFile;
    const TVersionInfoResource versionInfo(path.toStdString());
    SetAutoSizedText(*label1_, versionInfo.ProductName());
    label2_->setText(QString::fromStdString(versionInfo.FileDescription()));
    SetAutoSizedText(*label3_, versionInfo.FixedFileVersion());
    label4_->setText(QString::fromStdString(versionInfo.CompanyName()));
    label5_->setText(QString::fromStdString(versionInfo.LegalCopyright()));
    if (parentWidget() != nullptr) {
        CentreOver(*this, *parentWidget()->window());
    }
    ShowDoubledIcon();
}

void TFMAbout::ShowDoubledIcon() {
    QImage icon(IconSize, IconSize, QImage::Format_RGB32);
    icon.fill(Qt::white);
    {
        QPainter painter(&icon);
        painter.drawPixmap(0, 0, QApplication::windowIcon().pixmap(QSize(IconSize, IconSize), 1.0));
    }
    // Doubled pixel by pixel, as a stretched bitmap is drawn: no smoothing.
    image1_->SetPicture(
        icon.scaled(2 * IconSize, 2 * IconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void TFMAbout::ButtonOKClick() {
    close();
}
