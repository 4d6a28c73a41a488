// Reading a user settings file whose [Variables] section holds many variables, as start-up
// does: every variable is merged into the options' list unless an equal line is there already.

#include "model/opties.h"
#include "settings/folders.h"
#include "settings/ini.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace kelvo;

std::string SettingsWithVariables(std::int64_t count)
{
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("kelvo_bench_variables_" + std::to_string(::getpid()) + "_" +
                               std::to_string(count) + ".ini"))
                                 .string();
    std::ofstream out(file, std::ios::binary);
    out << "[Editor]\r\nLanguage=1\r\n[Variables]\r\n";
    for (std::int64_t i = 0; i < count; ++i) {
        out << "Variabele" << i << "=" << i * 7 << "\r\n";
    }
    return file;
}

void BM_ReadSettingsWithVariables(benchmark::State &state)
{
    const std::string file = SettingsWithVariables(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CreateDefaultOptions();
        state.ResumeTiming();
        ReadSettingsFile(file, SourceUserSettings);
        benchmark::DoNotOptimize(GlobalOptions->Variabelen.size());
    }
    if (GlobalOptions->Variabelen.size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("not every variable was read");
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_ReadSettingsWithVariables)
    ->Arg(10'000)
    ->Arg(40'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond);

// Writing the user settings file with that many variables, as confirming the options dialog
// does.
void BM_WriteSettingsWithVariables(benchmark::State &state)
{
    const std::string file = SettingsWithVariables(state.range(0));
    CreateDefaultOptions();
    ReadSettingsFile(file, SourceUserSettings);
    GlobalOptions->OptieFileNaam = file;
    SettingsFolders folders;
    for (auto _ : state) {
        if (!WriteSettingsFile(folders)) {
            state.SkipWithError("not written");
            break;
        }
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_WriteSettingsWithVariables)
    ->Arg(10'000)
    ->Arg(40'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
