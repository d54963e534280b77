#include "applicationinfo.h"

namespace {
QString &TitleStore() {
    static QString title;
    return title;
}
QString &HelpFileStore() {
    static QString path;
    return path;
}
} // namespace

void SetApplicationTitle(const QString &title) {
    TitleStore() = title;
}
QString ApplicationTitle() {
    return TitleStore();
}
void SetApplicationHelpFile(const QString &path) {
    HelpFileStore() = path;
}
QString ApplicationHelpFile() {
    return HelpFileStore();
}
