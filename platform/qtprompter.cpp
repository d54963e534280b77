#include "qtprompter.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <array>
#include <utility>

QString MsgDlgCaption(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::mtWarning:
        return QStringLiteral("Warning");
    case MsgDlgType::mtError:
        return QStringLiteral("Error");
    case MsgDlgType::mtInformation:
        return QStringLiteral("Information");
    case MsgDlgType::mtConfirmation:
        return QStringLiteral("Confirm");
    }
    return {};
}

int MessageBoxTitleWidth(const QString &caption, const QFont &font) {
    // Title bars write their captions in a bold face up to a fifth larger than a dialog's
    // text, beside an icon and up to three buttons of about a line and a half each.
    QFont title = font;
    title.setBold(true);
    const QFontMetrics metrics(title);
    return metrics.horizontalAdvance(caption) * 6 / 5 + 6 * metrics.height();
}

namespace {

QMessageBox::Icon MsgDlgIcon(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case MsgDlgType::mtError:
        return QMessageBox::Critical;
    case MsgDlgType::mtInformation:
        return QMessageBox::Information;
    case MsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

struct ButtonChoice {
    MsgDlgBtn button;
    const char *caption;
    QMessageBox::ButtonRole role;
    ModalResult result;
};

constexpr std::array<ButtonChoice, 3> ButtonOrder{{
    {MsgDlgBtn::mbYes, "&Yes", QMessageBox::YesRole, ModalResult::mrYes},
    {MsgDlgBtn::mbNo, "&No", QMessageBox::NoRole, ModalResult::mrNo},
    {MsgDlgBtn::mbOK, "OK", QMessageBox::AcceptRole, ModalResult::mrOK},
}};

// As the class library's message box: a title bar with the close button alone (and the
// system menu), and room in it for the whole caption beside the window manager's icon and
// buttons, however short the text below.
void PrepareClassicBox(QMessageBox &box) {
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(MessageBoxTitleWidth(box.windowTitle(), box.font()), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

QString NameFilter(const FileDialogOptions &options) {
    return options.FilterName + QStringLiteral(" (") + options.FilterPattern + QStringLiteral(")");
}

// The file list's sizes and dates in the program's own locale. The toolkit's file model writes
// them in the system's, which is often C ("372 bytes", "24 Dec") while the rest is Czech. The
// files of the filter are of the type the program names; the toolkit names types after the
// system's type database, which knows the saved games only when the program is installed and
// otherwise guesses from their first byte ("obrázek PCX").
class ProgramLocaleFileColumns : public QIdentityProxyModel {
public:
    ProgramLocaleFileColumns(const FileDialogOptions &options, QObject *parent)
        : QIdentityProxyModel(parent), pattern_(options.FilterPattern), type_(options.FileType) {}

    QVariant data(const QModelIndex &index, int role) const override {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        if (index.column() == SizeColumn && !files->isDir(source)) {
            return QLocale().formattedDataSize(files->size(source));
        }
        if (index.column() == DateColumn) {
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        if (index.column() == TypeColumn && !type_.isEmpty() && !files->isDir(source) &&
            QDir::match(pattern_, files->fileName(source.siblingAtColumn(0)))) {
            return type_;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // The columns of the toolkit's file model: name, size, type, date modified.
    static constexpr int SizeColumn = 1;
    static constexpr int TypeColumn = 2;
    static constexpr int DateColumn = 3;
    QString pattern_;
    QString type_;
};

// A screen reader presents the file list by its current entry, which the toolkit's list has
// none of until one is clicked or an arrow pressed: reached with Tab, the list was heard as
// an empty list, whatever it held. While a reader listens, the first entry becomes the current
// one as the list takes the keyboard, when none is.
class FirstEntryCurrent : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        if (event->type() == QEvent::FocusIn && view != nullptr && QAccessible::isActive() &&
            !view->currentIndex().isValid() && view->model() != nullptr &&
            view->model()->rowCount(view->rootIndex()) > 0) {
            view->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()));
        }
        return false;
    }
};

std::optional<QString> RunFileDialog(QFileDialog &dialog, const FileDialogOptions &options) {
    dialog.setObjectName(options.Name);
    dialog.setWindowTitle(options.Title);
    // Qt's own dialog everywhere, so that it looks and behaves the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new ProgramLocaleFileColumns(options, &dialog));
    // The views' names in the toolkit's dialog: its list and its detailed list.
    auto *firstEntry = new FirstEntryCurrent(&dialog);
    for (const char *name : {"listView", "treeView"}) {
        if (auto *view = dialog.findChild<QAbstractItemView *>(QLatin1String(name))) {
            view->installEventFilter(firstEntry);
        }
    }
    dialog.setNameFilter(NameFilter(options));
    dialog.setDefaultSuffix(options.DefaultExt);
    dialog.setDirectory(options.InitialDir);
    dialog.selectFile(options.FileName);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.front();
}

} // namespace

// A dialog that asks (the palette dialog refusing a colour) owns its box; else the main
// window does, whether or not the window system still calls it active.
QWidget *QtPrompter::Parent() const {
    if (QWidget *modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return owner_ != nullptr ? owner_ : QApplication::activeWindow();
}

void QtPrompter::MessageBeep(unsigned) {
    QApplication::beep();
}

ModalResult QtPrompter::MessageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons) {
    QMessageBox box(MsgDlgIcon(type), MsgDlgCaption(type), text, QMessageBox::NoButton, Parent());
    box.setObjectName(QStringLiteral("MessageDlg"));
    std::vector<std::pair<QAbstractButton *, ModalResult>> results;
    for (const ButtonChoice &choice : ButtonOrder) {
        if (buttons.testFlag(choice.button)) {
            results.emplace_back(box.addButton(QString::fromUtf8(choice.caption), choice.role),
                                 choice.result);
        }
    }
    if (results.empty()) {
        results.emplace_back(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole),
                             ModalResult::mrOK);
    }
    // Yes (or OK) is the default; with no Cancel button, No (or OK) answers Escape and the
    // close box, as in the class library.
    box.setDefaultButton(qobject_cast<QPushButton *>(results.front().first));
    QAbstractButton *escape = results.back().first;
    for (const auto &[button, result] : results) {
        if (result == ModalResult::mrNo) {
            escape = button;
        }
    }
    box.setEscapeButton(escape);
    PrepareClassicBox(box);
    box.exec();
    for (const auto &[button, result] : results) {
        if (box.clickedButton() == button) {
            return result;
        }
    }
    return ModalResult::mrNone;
}

std::optional<QString> QtPrompter::ExecuteOpenDialog(const FileDialogOptions &options) {
    QFileDialog dialog(Parent());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(options.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return RunFileDialog(dialog, options);
}

std::optional<QString> QtPrompter::ExecuteSaveDialog(const FileDialogOptions &options) {
    QFileDialog dialog(Parent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.OverwritePrompt);
    return RunFileDialog(dialog, options);
}

void QtPrompter::ShowErrorBox(const QString &caption, const QString &text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::NoButton, Parent());
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setEscapeButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    PrepareClassicBox(box);
    box.exec();
}
