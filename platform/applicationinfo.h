#pragma once

#include <QString>

// The application object's title (the taskbar text and the caption of the error boxes)
// and help file, as the start-up sets them.
void SetApplicationTitle(const QString &title);
QString ApplicationTitle();
void SetApplicationHelpFile(const QString &path);
QString ApplicationHelpFile();
