// One full paint of the logo and of a round button as the main window shows them, on the
// offscreen platform. Goals: the logo under 1 ms, the button under 0.2 ms.

#include "bench/qt_bench_main.h"
#include "controls/GradText.h"
#include "controls/RoundBtn.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// The main window's logo and scoring button, alone in a window of their own.
struct Scene {
    Scene() {
        window.resize(472, 430);
        logo = new TGradText(&window);
        logo->setObjectName(QStringLiteral("GradText1"));
        logo->setGeometry(270, 264, 180, 90);
        QFont logoFont(QStringLiteral("Times New Roman"));
        logoFont.setPixelSize(40);
        logoFont.setBold(true);
        logo->setFont(logoFont);
        logo->SetGradientStyle(TGradientStyle::gsRectangle);
        logo->SetLines({QStringLiteral("Kamelindor"), QStringLiteral("MORIX")});

        button = new TRoundButton(&window);
        button->setObjectName(QStringLiteral("Button1"));
        button->setGeometry(252, 368, 105, 41);
        QFont buttonFont(QStringLiteral("Arial"));
        buttonFont.setPixelSize(13);
        buttonFont.setBold(true);
        button->setFont(buttonFont);
        button->SetButtonColor(clTeal);
        button->SetCaption(QStringLiteral("Ukaž úspěch"));

        window.show();
        // The logo takes on its text's size at its first paint.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    }

    QWidget window;
    TGradText *logo = nullptr;
    TRoundButton *button = nullptr;
};

// Made in main, after the application and gone before it.
Scene *scene = nullptr;

Scene &TheScene() {
    return *scene;
}

// Through Qt's repaint: the parent's background under the control, the paint, the flush.
void BM_LogoRepaint(benchmark::State &state) {
    auto &scene = TheScene();
    for (auto _ : state) {
        scene.logo->repaint();
    }
    state.counters["width"] = scene.logo->width();
    state.counters["height"] = scene.logo->height();
}
BENCHMARK(BM_LogoRepaint)->Unit(benchmark::kMicrosecond);

void BM_RoundButtonRepaint(benchmark::State &state) {
    auto &scene = TheScene();
    for (auto _ : state) {
        scene.button->repaint();
    }
}
BENCHMARK(BM_RoundButtonRepaint)->Unit(benchmark::kMicrosecond);

// The control's own paint alone, into an image.
void RenderInto(benchmark::State &state, QWidget *widget) {
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_LogoRender(benchmark::State &state) {
    RenderInto(state, TheScene().logo);
}
BENCHMARK(BM_LogoRender)->Unit(benchmark::kMicrosecond);

void BM_RoundButtonRender(benchmark::State &state) {
    RenderInto(state, TheScene().button);
}
BENCHMARK(BM_RoundButtonRender)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    return RunQtBenchmarks(argc, argv, scene);
}
