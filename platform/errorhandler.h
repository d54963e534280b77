#pragma once

#include <QString>

#include <exception>
#include <string>

class Prompter;

// The text the default error handler shows for an error's message: a full stop is added
// when the last character sorts after "." (so "Disk full" gets one, "Done." or "x!" do not).
QString ErrorBoxText(const std::string &message);

// The framework's default error handler: shows the error in a box captioned with the
// application title; the program then goes on with the next event.
void ShowException(Prompter &prompter, const std::exception &error);

// Runs a handler the way the message loop does: an error escaping it is shown and swallowed.
// True when the handler ran to its end.
template <class Handler> bool RunGuarded(Prompter &prompter, Handler &&handler) {
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        ShowException(prompter, error);
        return false;
    }
}
