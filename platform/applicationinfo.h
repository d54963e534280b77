#pragma once

#include <QString>

#include <string>

// The application object's title (the taskbar text and the caption of the error boxes)
// and help file, as the start-up sets them. The help file's path is held byte for byte as
// the system names it: a program folder whose name is not UTF-8 cannot be written as text.
void SetApplicationTitle(const QString &title);
QString ApplicationTitle();
void SetApplicationHelpFile(const std::string &path);
std::string ApplicationHelpFile();
