#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

// Runs the registered benchmarks inside a QApplication on the offscreen platform. The scene
// they paint is made once the application exists and lives until the last benchmark ends.
template <class Scene> int RunQtBenchmarks(int argc, char **argv, Scene *&scene) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const auto owned = std::make_unique<Scene>();
    scene = owned.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
