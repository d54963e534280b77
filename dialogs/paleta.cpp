#include "paleta.h"

#include "controls/RoundBtn.h"
#include "platform/cursors.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/prompter.h"
#include "platform/statictext.h"
#include "resources/pictures/pieces.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace {

constexpr int SwatchSize = 30;

// The selection box shows the table in two rows of eight, indices 1..8 above 9..16.
constexpr std::array<int, 8> SelectionLefts{29, 61, 93, 125, 157, 189, 221, 253};
constexpr std::array<int, 2> SelectionTops{29, 61};
// The slots stand in three rows of two (PaletteSlotPlaces).
constexpr std::size_t SlotsPerRow = 2;

// The first swatch number of each group: StaticText1.. current, StaticText7.. new,
// StaticText13.. the selection.
constexpr int FirstCurrentSwatch = 1;
constexpr int FirstNewSwatch = 7;
constexpr int FirstSelectionSwatch = 13;

const QString ErrorNotUnique = QStringLiteral("Zadaná paleta není jedinečná - zadej znovu");

QString SwatchName(int number) {
    return QStringLiteral("StaticText%1").arg(number);
}

TStaticText *MakeSwatch(QWidget *parent, int number, QPoint place, bool paints) {
    auto *swatch = new TStaticText(parent);
    swatch->setObjectName(SwatchName(number));
    swatch->setGeometry(place.x(), place.y(), SwatchSize, SwatchSize);
    if (paints) {
        swatch->setCursor(ScreenCursor(TCursor::crCross));
    }
    return swatch;
}

// A centred label that the font's text would overflow widens about its centre instead of
// cutting the text: Arial's stand-ins are a pixel or two wider here and there.
QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, QRect geometry) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const int overflow = label->fontMetrics().horizontalAdvance(text) - geometry.width();
    if (overflow > 0) {
        geometry.adjust(-(overflow + 1) / 2, 0, (overflow + 1) / 2, 0);
    }
    label->setGeometry(geometry);
    return label;
}

TPanel *MakePanel(QWidget *parent, const char *name, QRect geometry) {
    auto *panel = new TPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    panel->SetColor(clGray);
    return panel;
}

TRoundButton *MakeButton(QWidget *parent, const char *name, const QString &caption, QRect geometry,
                         TColor colour, const QFont &font) {
    auto *button = new TRoundButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setFont(font);
    button->SetButtonColor(colour);
    button->SetCaption(caption);
    return button;
}

} // namespace

TForm2::TForm2(Palette &settingsPalette, const Palette &gamePalette, Prompter &prompter,
               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      settingsPalette_(settingsPalette), gamePalette_(gamePalette), prompter_(prompter) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Nastavení palety barev pro novou hru"));
    setFixedSize(472, 329);
    setFont(ArialFont(13));

    MakeLabel(this, "Label3", QStringLiteral("Nastavení se projeví až v nové hře."),
              {138, 8, 197, 16});

    auto *group = new QGroupBox(QStringLiteral("Výběr barev:"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(47, 40, 313, 105);
    for (std::size_t i = 0; i < selection_.size(); ++i) {
        const QPoint place{SelectionLefts[i % 8], SelectionTops[i / 8]};
        TStaticText *swatch =
            MakeSwatch(group, FirstSelectionSwatch + static_cast<int>(i), place, true);
        swatch->SetColor(IndexToColour(static_cast<std::uint16_t>(i + 1)));
        swatch->SetAccessibleRole(QAccessible::RadioButton);
        connect(swatch, &TStaticText::OnClick, this, [this, swatch] {
            const bool picked = swatch->Checked();
            VyberClick(*swatch);
            // A pick that was one already changes no state the reader would hear.
            if (picked) {
                swatch->TellReaderAgain();
            }
        });
        selection_[i] = swatch;
    }

    image1_ = new TImage(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(374, 72, PieceSize, PieceSize);

    MakeLabel(this, "Label1", QStringLiteral("Stávající paleta:"), {51, 168, 91, 16});
    MakeLabel(this, "Label2", QStringLiteral("Nová paleta:"), {168, 168, 71, 16});

    TPanel *current = MakePanel(this, "Panel1", {56, 192, 81, 113});
    TPanel *fresh = MakePanel(this, "Panel2", {163, 192, 81, 113});
    current->setAccessibleName(QStringLiteral("Stávající paleta"));
    fresh->setAccessibleName(QStringLiteral("Nová paleta"));
    for (std::size_t k = 0; k < PaletteSlotPlaces.size(); ++k) {
        const QString slotName = QStringLiteral("pole %1").arg(k + 1);
        currentSlots_[k] = MakeSwatch(current, FirstCurrentSwatch + static_cast<int>(k),
                                      PaletteSlotPlaces[k], false);
        // The reader reads the dialog's still texts with its title; these must not pass for
        // the new palette's slots.
        currentSlots_[k]->setAccessibleName(QStringLiteral("stávající ") + slotName);
        TStaticText *slot =
            MakeSwatch(fresh, FirstNewSwatch + static_cast<int>(k), PaletteSlotPlaces[k], true);
        slot->SetAccessibleRole(QAccessible::Button);
        slot->setAccessibleName(slotName);
        connect(slot, &TStaticText::OnClick, this, [this, slot] {
            const TColor before = slot->Color();
            PaletaClick(*slot);
            // A slot whose colour changed has told the reader on it; one that kept it says so.
            if (slot->Color() == before) {
                slot->TellReaderAgain();
            }
        });
        newSlots_[k] = slot;
    }

    const QFont loadFont = ArialFont(12, true, true);
    const QFont closeFont = ArialFont(13, true);
    TRoundButton *fromGame = MakeButton(this, "RoundButton4", QStringLiteral("Načti dle hry"),
                                        {280, 176, 169, 33}, clBtnFace, loadFont);
    TRoundButton *defaults = MakeButton(this, "RoundButton3", QStringLiteral("Načti implicitní"),
                                        {280, 208, 169, 33}, clBtnFace, loadFont);
    TRoundButton *ok = MakeButton(this, "RoundButton1", QStringLiteral("OK"), {280, 248, 81, 50},
                                  clTeal, closeFont);
    TRoundButton *cancel = MakeButton(this, "RoundButton2", QStringLiteral("Zruš"),
                                      {368, 248, 81, 50}, clRed, closeFont);
    connect(ok, &TRoundButton::OnClick, this, &TForm2::RoundButton1Click);
    connect(cancel, &TRoundButton::OnClick, this, &TForm2::RoundButton2Click);
    connect(defaults, &TRoundButton::OnClick, this, &TForm2::RoundButton3Click);
    connect(fromGame, &TRoundButton::OnClick, this, &TForm2::RoundButton4Click);

    FormCreate();
    ConnectKeyboard();
}

void TForm2::ConnectKeyboard() {
    QWidget *previous = nullptr;
    const auto chain = [&previous](QWidget *next) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    };
    for (TStaticText *swatch : selection_) {
        chain(swatch);
    }
    for (TStaticText *slot : newSlots_) {
        chain(slot);
    }
    for (const char *name : {"RoundButton4", "RoundButton3", "RoundButton1", "RoundButton2"}) {
        auto *button = findChild<TRoundButton *>(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::TabFocus);
        chain(button);
    }
    // The mouse gives no swatch the focus, as before; the dialog opens on the pick.
    newSlots_.front()->setFocusPolicy(Qt::TabFocus);
    const auto picked = std::find_if(selection_.begin(), selection_.end(), [this](TStaticText *s) {
        return s->Color() == pickedColour_;
    });
    FocusWithin(selection_, static_cast<std::size_t>(picked - selection_.begin()),
                Qt::OtherFocusReason);
}

template <std::size_t N>
void TForm2::FocusWithin(const std::array<TStaticText *, N> &group, std::size_t to,
                         Qt::FocusReason reason) {
    for (TStaticText *element : group) {
        element->setFocusPolicy(element == group[to] ? Qt::TabFocus : Qt::NoFocus);
    }
    group[to]->setFocus(reason);
}

// The arrows walk a group laid out in rows of perRow, stopping at its ends; the space bar
// (the swatch's own) and Enter press the focused element.
template <std::size_t N>
bool TForm2::GroupKey(const std::array<TStaticText *, N> &group, std::size_t perRow,
                      const QKeyEvent &event) {
    const auto focused = std::find(group.begin(), group.end(), QApplication::focusWidget());
    if (focused == group.end() || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    const auto at = static_cast<std::size_t>(focused - group.begin());
    std::size_t to = at;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        group[at]->Click();
        return true;
    case Qt::Key_Left:
        to = at > 0 ? at - 1 : at;
        break;
    case Qt::Key_Right:
        to = at + 1 < N ? at + 1 : at;
        break;
    case Qt::Key_Up:
        to = at >= perRow ? at - perRow : at;
        break;
    case Qt::Key_Down:
        to = at + perRow < N ? at + perRow : at;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = N - 1;
        break;
    default:
        return false;
    }
    if (to != at) {
        FocusWithin(group, to, Qt::TabFocusReason);
    }
    return true;
}

void TForm2::keyPressEvent(QKeyEvent *event) {
    if (GroupKey(selection_, SelectionLefts.size(), *event) ||
        GroupKey(newSlots_, SlotsPerRow, *event)) {
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::FormCreate() {
    paletteBackup_ = settingsPalette_;
    pickedColour_ = clBlack;
    ShowPickedColour();
    for (std::size_t k = 0; k < settingsPalette_.size(); ++k) {
        currentSlots_[k]->SetColor(SlotColour(settingsPalette_[k]));
    }
    ShowNewPalette();
}

void TForm2::ShowNewPalette() {
    for (std::size_t k = 0; k < settingsPalette_.size(); ++k) {
        newSlots_[k]->SetColor(SlotColour(settingsPalette_[k]));
    }
}

bool TForm2::PaletteIsUnique() const {
    for (std::size_t i = 0; i < settingsPalette_.size(); ++i) {
        for (std::size_t j = i + 1; j < settingsPalette_.size(); ++j) {
            if (settingsPalette_[i] == settingsPalette_[j]) {
                return false;
            }
        }
    }
    return true;
}

void TForm2::VyberClick(TStaticText &sender) {
    pickedColour_ = sender.Color();
    ShowPickedColour();
}

// The piece shows the picked colour; a screen reader finds it checked in the selection.
void TForm2::ShowPickedColour() {
    ShowPiecePicture(*image1_, pickedColour_);
    for (TStaticText *swatch : selection_) {
        swatch->SetChecked(swatch->Color() == pickedColour_);
    }
}

void TForm2::PaletaClick(TStaticText &sender) {
    // The slot is known by the swatch's name; a stranger counts as slot 1.
    std::size_t slot = 0;
    for (std::size_t k = 0; k < newSlots_.size(); ++k) {
        if (sender.objectName() == SwatchName(FirstNewSwatch + static_cast<int>(k))) {
            slot = k;
        }
    }
    sender.SetColor(pickedColour_);
    settingsPalette_[slot] = ColourToIndex(pickedColour_);
}

void TForm2::RoundButton1Click() {
    if (PaletteIsUnique()) {
        accept();
        return;
    }
    prompter_.MessageBeep(MB_ICONWARNING);
    prompter_.MessageDlg(ErrorNotUnique, MsgDlgType::mtError, {MsgDlgBtn::mbOK});
}

void TForm2::RoundButton2Click() {
    reject();
}

void TForm2::RoundButton3Click() {
    settingsPalette_ = DefaultPalette;
    ShowNewPalette();
}

void TForm2::RoundButton4Click() {
    settingsPalette_ = gamePalette_;
    ShowNewPalette();
}

void TForm2::reject() {
    settingsPalette_ = paletteBackup_;
    QDialog::reject();
}
