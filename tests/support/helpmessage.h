#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

// The message that the help window shows above its text, as the player reads it there;
// empty while it shows none.
inline QString HelpMessage(const QWidget &viewer) {
    const auto *message = viewer.findChild<QLabel *>(QStringLiteral("HelpMessage"));
    if (message == nullptr) {
        ADD_FAILURE() << "the help window has no message line";
        return {};
    }
    return message->isHidden() ? QString() : message->text();
}
