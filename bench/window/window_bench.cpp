// One full repaint of the main window as the player sees it, on the offscreen platform:
// the whole client area below the menu bar grabbed into a picture, which paints every
// control in it. Goal: under 2 ms.

#include "app/zakl_okno.h"
#include "bench/qt_bench_main.h"
#include "tests/support/formtestaccess.h"
#include "tests/support/gametestaccess.h"
#include "tests/support/scriptedprompter.h"
#include "util/programdir.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

// The main window with its own empty program folder, so the bench never reads or writes
// the settings of a real installation.
struct Scene {
    Scene() {
        SetProgramDirOverride(folder.path().toStdString());
        form = std::make_unique<TForm1>(prompter, QStringList());
        form->show();
        // The logo takes on its text's size at its first paint.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    }
    ~Scene() {
        form.reset();
        SetProgramDirOverride(std::nullopt);
    }

    // Every board cell, peg and secret cell painted: the most a repaint ever draws.
    void FillEverything() {
        GameState &state = EditState(FormTestAccess::GameOf(*form));
        const std::array<TColor, 6> colours{clRed, clBlack, clGreen, clBlue, clYellow, clWhite};
        for (int row = 1; row <= BoardRows; ++row) {
            for (int col = 1; col <= BoardColumns; ++col) {
                state.Board[row][col] = colours[static_cast<std::size_t>((row + col) % 6)];
            }
        }
        for (int k = 1; k <= PegCells; ++k) {
            state.Pegs[k] = k % 2 == 0 ? PegBlack : PegWhite;
        }
        state.SecretShown = true;
    }
    void Restart() { FormTestAccess::GameOf(*form).NewGame(); }

    QTemporaryDir folder;
    ScriptedPrompter prompter;
    std::unique_ptr<TForm1> form;
};

// Made in main, after the application and gone before it.
Scene *scene = nullptr;

void GrabClientArea(benchmark::State &state) {
    QWidget *client = scene->form->centralWidget();
    for (auto _ : state) {
        const QPixmap shot = client->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
    state.counters["width"] = client->width();
    state.counters["height"] = client->height();
    state.counters["dpr"] = client->devicePixelRatioF();
}

// A new game: empty board and pegs, the covered secret.
void BM_ClientAreaGrab_NewGame(benchmark::State &state) {
    scene->Restart();
    GrabClientArea(state);
}
BENCHMARK(BM_ClientAreaGrab_NewGame)->Unit(benchmark::kMicrosecond);

// All forty cells, forty pegs and the uncovered secret.
void BM_ClientAreaGrab_FullBoard(benchmark::State &state) {
    scene->FillEverything();
    GrabClientArea(state);
    scene->Restart();
}
BENCHMARK(BM_ClientAreaGrab_FullBoard)->Unit(benchmark::kMicrosecond);

// The whole window, menu bar included.
void BM_WindowGrab_FullBoard(benchmark::State &state) {
    scene->FillEverything();
    for (auto _ : state) {
        const QPixmap shot = scene->form->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
    scene->Restart();
}
BENCHMARK(BM_WindowGrab_FullBoard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    return RunQtBenchmarks(argc, argv, scene);
}
