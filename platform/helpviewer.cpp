#include "helpviewer.h"

#include "helphtml.h"
#include "helptext.h"
#include "storage/errors.h"
#include "storage/fileio.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>
#include <string>

namespace {

constexpr int TopicRole = Qt::UserRole;
// Where the topic's heading begins in the document.
constexpr int TopicPositionRole = Qt::UserRole + 1;
const QString ViewerName = QStringLiteral("HelpViewer");

// A file's name as the player reads it in a message.
QString Shown(const std::string &path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The first anchor name that starts inside the block.
QString AnchorOf(const QTextBlock &block) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QStringList names = it.fragment().charFormat().anchorNames();
        if (!names.isEmpty()) {
            return names.front();
        }
    }
    return {};
}

// Why a document did not come.
enum class Unread { Missing, NotADocument };

// The help document as the layout is given it: only a regular file of at most
// MaxHelpBytes, written anew within HelpBounds (HelpHtml). Opening does not wait (a FIFO in
// its place would block the window for good), and a device, a folder, a file too large or
// beyond the bounds is never laid out.
std::optional<QString> ReadHelpDocument(const std::string &path, Unread &why) {
    why = Unread::NotADocument;
    std::optional<std::string> bytes;
    try {
        bytes = fileio::ReadBounded(path, MaxHelpBytes);
    } catch (const EInOutError &error) {
        if (error.ErrorCode == ErrorFileNotFound || error.ErrorCode == ErrorInvalidFilename) {
            why = Unread::Missing;
        }
        return std::nullopt;
    }
    if (!bytes) {
        return std::nullopt;
    }
    const HelpHtml document = CleanHelpHtml(*bytes, HelpBounds);
    if (document.Beyond != HelpBeyond::Nothing) {
        return std::nullopt;
    }
    return QString::fromUtf8(document.Html.data(), static_cast<qsizetype>(document.Html.size()));
}

} // namespace

HelpViewer::HelpViewer(QWidget *owner)
    : QWidget(owner, Qt::Window), contents_(new QListWidget), text_(new HelpText),
      message_(new QLabel) {
    setObjectName(ViewerName);
    // Its owner's window closing ends the program, whether or not the help is open.
    setAttribute(Qt::WA_QuitOnClose, owner == nullptr);
    setWindowTitle(QStringLiteral("MORIX - nápověda"));
    resize(720, 520);

    contents_->setObjectName(QStringLiteral("HelpContents"));
    contents_->setAccessibleName(QStringLiteral("Témata"));
    contents_->installEventFilter(this);
    text_->setObjectName(QStringLiteral("HelpText"));
    message_->setObjectName(QStringLiteral("HelpMessage"));
    text_->setOpenLinks(false); // the viewer follows links itself, topic by topic
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->hide();

    auto *splitter = new QSplitter(this);
    splitter->addWidget(contents_);
    splitter->addWidget(text_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 520});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addWidget(splitter, 1);

    connect(contents_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { GoTo(item->data(TopicRole).toString()); });
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { GoTo(item->data(TopicRole).toString()); });
    // The arrows in the list show each topic they come to.
    connect(contents_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item != nullptr && item->data(TopicRole).toString() != currentTopic_) {
            GoTo(item->data(TopicRole).toString());
        }
    });
    connect(text_, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
    // Escape closes the window, as it closes the about box, wherever the focus is in it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

HelpViewer &HelpViewer::For(QWidget &owner) {
    if (auto *viewer = owner.findChild<HelpViewer *>(ViewerName, Qt::FindDirectChildrenOnly)) {
        return *viewer;
    }
    return *new HelpViewer(&owner);
}

bool HelpViewer::ShowContents(const std::string &path) {
    const bool loaded = Load(path);
    if (loaded && contents_->count() > 0) {
        GoTo(contents_->item(0)->data(TopicRole).toString());
    }
    Present();
    return loaded;
}

bool HelpViewer::ShowTopic(const std::string &path, const QString &context) {
    if (!Load(path)) {
        Present();
        return false;
    }
    Present();
    for (int i = 0; i < contents_->count(); ++i) {
        if (contents_->item(i)->data(TopicRole).toString() == context) {
            GoTo(context);
            return true;
        }
    }
    if (contents_->count() > 0) {
        GoTo(contents_->item(0)->data(TopicRole).toString());
    }
    message_->setText(QStringLiteral("Téma „%1“ v nápovědě %2 není.").arg(context, Shown(path)));
    message_->show();
    return false;
}

bool HelpViewer::Load(const std::string &path) {
    contents_->clear();
    currentTopic_.clear();
    message_->hide();
    Unread why = Unread::Missing;
    const std::optional<QString> document = ReadHelpDocument(path, why);
    if (!document) {
        text_->clear();
        // The system's own reason is English; the player reads Czech.
        message_->setText((why == Unread::Missing
                               ? QStringLiteral("Soubor nápovědy %1 neexistuje.")
                               : QStringLiteral("Soubor nápovědy %1 nelze otevřít."))
                              .arg(Shown(path)));
        message_->show();
        return false;
    }
    text_->setHtml(*document);

    // A heading with an anchor is a topic; the document's first one is its contents page.
    for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
        const QString anchor = AnchorOf(block);
        if (block.blockFormat().headingLevel() > 0 && !anchor.isEmpty()) {
            auto *item = new QListWidgetItem(block.text().trimmed(), contents_);
            item->setData(TopicRole, anchor);
            item->setData(TopicPositionRole, block.position());
        }
    }
    return true;
}

void HelpViewer::GoTo(const QString &context) {
    currentTopic_ = context;
    for (int i = 0; i < contents_->count(); ++i) {
        if (contents_->item(i)->data(TopicRole).toString() == context) {
            contents_->setCurrentRow(i);
            // A reader's caret starts at the topic's heading.
            text_->PlaceCaret(contents_->item(i)->data(TopicPositionRole).toInt());
            break;
        }
    }
    text_->scrollToAnchor(context);
}

bool HelpViewer::eventFilter(QObject *watched, QEvent *event) {
    if (watched == contents_ && event->type() == QEvent::FocusIn && QAccessible::isActive()) {
        // The toolkit tells the reader of the list alone; its chosen topic comes after.
        QMetaObject::invokeMethod(this, &HelpViewer::TellReaderTheTopic, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void HelpViewer::TellReaderTheTopic() {
    if (!contents_->hasFocus() || contents_->currentRow() < 0) {
        return;
    }
    QAccessibleEvent focus(contents_, QAccessible::Focus);
    focus.setChild(contents_->currentRow());
    QAccessible::updateAccessibility(&focus);
}

void HelpViewer::FollowLink(const QUrl &url) {
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        GoTo(url.fragment());
        return;
    }
    QDesktopServices::openUrl(url);
}

void HelpViewer::Present() {
    // A window of its own beside the game, as the Windows help viewer was: the game can come
    // over it, and the window the player activates takes the keys. The toolkit makes a
    // window with an owner the owner's child on Wayland (kept above it for good, and placed
    // where the compositor likes) but a window of its own on X11. It decides as it makes
    // the native window, so that is undone here, before the window shows.
    if (parentWidget() != nullptr) {
        create();
        windowHandle()->setTransientParent(nullptr);
    }
    show();
    raise();
    activateWindow();
}
