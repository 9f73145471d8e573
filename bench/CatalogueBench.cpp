// What the Swedish catalogues add to the start-up: loading Qt's catalogue and the
// program's own and installing them into the application.
#include "BenchSupport.h"
#include "platform/FileSystem.h"
#include "platform/SwedishCatalogues.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadCatalogues(benchmark::State& state) {
    for (auto _ : state) {
        // The build's top folder holds pomilo_sv.qm, beside the program.
        const SwedishCatalogues catalogues(FileSystem::ProgramFileDir() + QStringLiteral("../"));
        if (!catalogues.HasQt() || !catalogues.HasOwn()) {
            state.SkipWithError("a catalogue is missing");
            break;
        }
    }
}

BENCHMARK(BM_LoadCatalogues)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchSupport::Run(argc, argv);
}
