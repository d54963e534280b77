#include "MAbout.h"

#include "platform/centreover.h"
#include "platform/cursors.h"
#include "platform/fonts.h"
#include "platform/gdi.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/versioninfo.h"
#include "util/programdir.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

namespace {

// The icon is drawn at the standard icon size and then doubled.
constexpr int IconSize = 32;
const QString Unknown = QStringLiteral("- - -");

// A label of the class library: it sizes itself to its text from its top-left corner,
// unless a fixed size is given.
TLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                  QPoint place, QSize fixedSize = {}) {
    auto *label = new TLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(place);
    if (fixedSize.isValid()) {
        label->SetAutoSize(false);
        label->resize(fixedSize);
    }
    label->setFont(font);
    return label;
}

// The headings' design sizes are those of their text in the font the layout was drawn with;
// here they follow the font the system has, so that none is cut.
TLabel *MakeHeading(QWidget *parent, const char *name, const QString &text, QPoint place) {
    return MakeLabel(parent, name, text, ArialFont(11, false, false, true), place);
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
    TLabel *nameHeading = MakeHeading(panel, "Label6", QStringLiteral("Název:"), {88, 15});
    label1_ = MakeLabel(panel, "Label1", Unknown, bold, {104, 28});
    TLabel *descriptionHeading = MakeHeading(panel, "Label7", QStringLiteral("Popis"), {88, 50});
    label2_ = MakeLabel(panel, "Label2", Unknown, bold, {104, 63}, {209, 42});
    label2_->setWordWrap(true);
    TLabel *versionHeading = MakeHeading(panel, "Label8", QStringLiteral("Verze:"), {24, 77});
    label3_ = MakeLabel(panel, "Label3", Unknown, font(), {32, 90});
    TLabel *companyHeading = MakeHeading(panel, "Label9", QStringLiteral("Výrobce:"), {27, 110});
    label4_ = MakeLabel(panel, "Label4", Unknown, font(), {32, 125}, {100, 16});
    TLabel *copyrightHeading =
        MakeHeading(panel, "Label10", QStringLiteral("Autorské právo:"), {171, 110});
    label5_ = MakeLabel(panel, "Label5", Unknown, font(), {176, 125}, {100, 16});
    readingOrder_ = {{{nameHeading, label1_},
                      {descriptionHeading, label2_},
                      {versionHeading, label3_},
                      {companyHeading, label4_},
                      {copyrightHeading, label5_}}};
    // These two headings sit on a face-coloured ground of their own.
    for (TLabel *heading : {nameHeading, descriptionHeading}) {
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
    const TVersionInfoResource versionInfo(versionFile.isEmpty() ? ProgramPath()
                                                                 : versionFile.toStdString());
    label1_->SetCaption(QString::fromStdString(versionInfo.ProductName()));
    label2_->SetCaption(QString::fromStdString(versionInfo.FileDescription()));
    label3_->SetCaption(QString::fromStdString(versionInfo.FixedFileVersion()));
    label4_->SetCaption(QString::fromStdString(versionInfo.CompanyName()));
    label5_->SetCaption(QString::fromStdString(versionInfo.LegalCopyright()));
    if (parentWidget() != nullptr) {
        CentreOver(*this, *parentWidget()->window());
    }
    ShowDoubledIcon();
    DescribeForReader();
}

// A screen reader reads a dialog's name and description when it opens: the box tells its
// texts there, in reading order, each after its heading ("Verze: 1.3.0.0"), while the labels
// stand where the layout has them.
void TFMAbout::DescribeForReader() {
    QStringList texts;
    for (const auto &[heading, label] : readingOrder_) {
        QString title = heading->text();
        if (!title.endsWith(QLatin1Char(':'))) {
            title += QLatin1Char(':');
        }
        texts << title + QLatin1Char(' ') + label->text();
    }
    setAccessibleDescription(texts.join(QStringLiteral("; ")));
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
