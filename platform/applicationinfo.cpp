#include "applicationinfo.h"

namespace {
QString &TitleStore() {
    static QString title;
    return title;
}
std::string &HelpFileStore() {
    static std::string path;
    return path;
}
} // namespace

void SetApplicationTitle(const QString &title) {
    TitleStore() = title;
}
QString ApplicationTitle() {
    return TitleStore();
}
void SetApplicationHelpFile(const std::string &path) {
    HelpFileStore() = path;
}
std::string ApplicationHelpFile() {
    return HelpFileStore();
}
