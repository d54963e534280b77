#pragma once

#include "tests/support/tempfolder.h"

#include <QTemporaryDir>

// A QTemporaryDir whose folder goes whole, names that are not UTF-8 included: the toolkit's
// own removal cannot name those and leaves them behind.
class TemporaryDir : public QTemporaryDir {
public:
    TemporaryDir() = default;
    TemporaryDir(const TemporaryDir &) = delete;
    TemporaryDir &operator=(const TemporaryDir &) = delete;
    ~TemporaryDir() {
        if (isValid()) {
            RemoveTree(path().toStdString());
        }
    }
};
