// gallery_bench: the engine and the game installed as the program has them, then the benchmarks.
#include <benchmark/benchmark.h>

#include "engine/install/Install.h"
#include "game/Install.h"

int main(int argc, char** argv) {
    engine::InstallEngine();
    Amberlane::InstallGame();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
