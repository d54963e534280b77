#include "errorhandler.h"

#include "applicationinfo.h"
#include "prompter.h"

QString ErrorBoxText(const std::string &message) {
    QString text = QString::fromStdString(message);
    // A byte comparison, as the class library does it: any UTF-8 lead or trail byte sorts
    // after "." as well.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        text += QLatin1Char('.');
    }
    return text;
}

void ShowException(Prompter &prompter, const std::exception &error) {
    prompter.ShowErrorBox(ApplicationTitle(), ErrorBoxText(error.what()));
}
