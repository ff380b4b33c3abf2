// gallery_bench: the engine and the game installed as the program has them, then the benchmarks.
#include <benchmark/benchmark.h>

#include "engine/install/Install.h"
#include "game/Install.h"

namespace bench {
void RegisterSceneBenchmarks();  // SceneBench.cpp: one per scene of the build list
void EndSceneBenchmarks();       // stops the game they ran in
}

int main(int argc, char** argv) {
    engine::InstallEngine();
    Amberlane::InstallGame();
    bench::RegisterSceneBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench::EndSceneBenchmarks();
    benchmark::Shutdown();
    return 0;
}
