#pragma once

// The toolkit's accessibility switched on as a screen reader's bridge switches it on, with
// every event it would send to the reader recorded instead: its kind and what the reader
// would read of the object at that moment. The reader presents what it hears as Orca does: a
// table cell with its place in the table, whose size it asks. A reader that presents nothing
// records only the event's kind, the object and, for a cell, its place.
#include <QAccessible>
#include <QString>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <vector>

struct HeardEvent {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString description;
    int row = -1; // of a table cell
    int col = -1;
    QAccessible::Id id = 0;
};

class ReaderEvents {
public:
    enum class Reader { Presents, Silent };
    explicit ReaderEvents(Reader reader = Reader::Presents)
        : presents_(reader == Reader::Presents) {
        current_ = this;
        previous_ = QAccessible::installUpdateHandler(&Record);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~ReaderEvents() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    ReaderEvents(const ReaderEvents &) = delete;
    ReaderEvents &operator=(const ReaderEvents &) = delete;

    std::vector<HeardEvent> heard;
    // Called with each event as it comes, and the object it is of.
    std::function<void(const HeardEvent &, QAccessibleInterface *)> listener;

    // The events of one kind whose name or description holds text.
    std::vector<HeardEvent> Carrying(QAccessible::Event type, const QString &text) const {
        std::vector<HeardEvent> found;
        for (const HeardEvent &event : heard) {
            if (event.type == type &&
                (event.name.contains(text) || event.description.contains(text))) {
                found.push_back(event);
            }
        }
        return found;
    }

private:
    static void Record(QAccessibleEvent *event) {
        if (current_ == nullptr) {
            return;
        }
        HeardEvent heard{event->type(), QAccessible::NoRole, {}, {}};
        if (QAccessibleInterface *object = event->accessibleInterface()) {
            heard.role = object->role();
            heard.id = QAccessible::uniqueId(object);
            if (current_->presents_) {
                heard.name = object->text(QAccessible::Name);
                heard.description = object->text(QAccessible::Description);
            }
            if (QAccessibleTableCellInterface *cell = object->tableCellInterface()) {
                heard.row = cell->rowIndex();
                heard.col = cell->columnIndex();
                QAccessibleInterface *table = cell->table();
                if (current_->presents_ && table != nullptr && table->tableInterface() != nullptr) {
                    // "table with N rows M columns"
                    table->tableInterface()->rowCount();
                    table->tableInterface()->columnCount();
                }
            }
        }
        current_->heard.push_back(heard);
        if (current_->listener) {
            current_->listener(heard, event->accessibleInterface());
        }
    }

    bool presents_;
    static inline ReaderEvents *current_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
};
