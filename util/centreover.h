#pragma once

class QWidget;

// Puts the centre of form's outer frame on the centre of reference's outer frame
// (screen coordinates for windows, parent coordinates for child controls). Nothing keeps
// the form on the screen.
void CentreOver(QWidget &form, const QWidget &reference);
