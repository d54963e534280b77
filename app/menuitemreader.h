#pragma once

#include <QString>

class QAccessibleInterface;
class QAction;
class QMenu;
class QObject;

// The items of the program's own menus as a screen reader reads them. The toolkit's own items
// read every item alike on this toolkit: a checkable item is read as checkable only while it
// is checked, an item that opens a submenu as any other, and a shortcut is told in a form that
// only some readers take for one. The items of a menu handed to ReadMenuItems are read instead
// as what they are: a checkable item as a check box, ticked or not; an item that opens a
// submenu as one, collapsed until it is open; each with its shortcut after its access key, in
// the form readers take for it ("Alt+N;;Ctrl+N"); and by the name the program gives it, where
// it gives one. Nothing of this is made while no reader asks.
void ReadMenuItems(QMenu &menu);

// The name a reader reads for item in place of its caption, which stays as drawn; an empty
// name leaves the caption.
void SetMenuItemReaderName(QAction &item, const QString &name);

// The items' accessible interfaces, made only when a screen reader first asks for one.
QAccessibleInterface *MenuItemAccessible(const QString &className, QObject *object);
