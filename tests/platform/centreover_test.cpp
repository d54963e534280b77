#include "platform/centreover.h"

#include <QWidget>
#include <gtest/gtest.h>

// Child controls share their parent's coordinates, so the arithmetic shows plainly.
TEST(CentreOver, PutsTheCentresTogetherTruncatingHalves) {
    struct Case {
        QRect reference;
        QSize form;
        QPoint corner;
    };
    const Case cases[] = {
        {{10, 20, 472, 430}, {100, 50}, {196, 210}},
        {{0, 0, 101, 51}, {10, 10}, {45, 20}},     // 50 - 5, 25 - 5
        {{0, 0, 100, 50}, {201, 101}, {-50, -25}}, // larger than the reference: off its edges
        {{-300, -40, 80, 80}, {20, 20}, {-270, -10}},
    };
    for (const Case &c : cases) {
        QWidget parent;
        QWidget reference(&parent);
        QWidget form(&parent);
        reference.setGeometry(c.reference);
        form.resize(c.form);
        CentreOver(form, reference);
        EXPECT_EQ(form.pos(), c.corner) << c.reference.x() << "," << c.form.width();
    }
}

TEST(CentreOver, PlacesAWindowNotYetShownOverAShownOne) {
    QWidget main;
    main.setGeometry(100, 80, 472, 450);
    main.show();
    QWidget dialog;
    dialog.resize(300, 200);
    CentreOver(dialog, main);
    dialog.show(); // only now does the dialog get its frame
    const QRect outer = main.frameGeometry();
    EXPECT_EQ(dialog.frameGeometry().center().x() - outer.center().x(), 0);
    EXPECT_EQ(dialog.frameGeometry().center().y() - outer.center().y(), 0);
}
