#pragma once

class QWidget;

// Puts the centre of form's outer frame on the centre of reference's outer frame
// (screen coordinates for windows, parent coordinates for child controls). Nothing keeps
// the form on the screen.
void CentreOver(QWidget &form, const QWidget &reference);

// CentreOver now, and once more as soon as the window manager has framed the window: its
// frame can differ from the reference's (a resizable window has wider edges), which
// CentreOver takes for it while it is not shown. Then it is fitted on the screens
// (FitOnScreens), as every window is as it is shown.
void CentreOverOnceFramed(QWidget &form, const QWidget &reference);
