#pragma once

#include "MAbout.h"

// The about box the program shows: the general one under the program's own caption.
class TFAbout : public TFMAbout {
    Q_OBJECT
public:
    explicit TFAbout(QWidget *parent = nullptr, const QString &versionFile = QString());
};
