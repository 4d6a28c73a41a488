// Opening a large location in the program's main window as the user does, through the open
// command: the file read, the checks after opening (overlapping circuits, types, users) with
// their messages, and the first paint of the window. The large location of 1,000 and 10,000
// circuits spread over 20 sheets, and 2,000 and 5,000 circuits piled on one spot (every pair of
// them overlaps). Time per opening and the peak memory of the process; run one benchmark per
// process (--benchmark_filter) for the peak of that one alone. --png=FILE keeps the last picture
// drawn, to see that the location was drawn indeed.

#include "base/messageport.h"
#include "bench_util.h"
#include "largelocation.h"
#include "locationfile/savek24.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "ribbon/ribboncommands.h"
#include "settings/folders.h"
#include "settings/secretstore.h"
#include "shell/fzelmar.h"
#include "shell/startup.h"
#include "shell/vertaalhook.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMdiArea>

namespace {

using namespace kelvo;

std::string PictureFile;

// Every box answered with its first button, as a user who reads and confirms.
class ConfirmingMessages : public UserMessagePort {
public:
    int MessageDlg(const std::string &text, MsgDlgType, unsigned, int) override
    {
        ++Boxes;
        Characters += text.size();
        return mr::OK;
    }
    std::int64_t Boxes = 0;
    std::size_t Characters = 0;
};

class NoSecrets : public SecretStore {
public:
    Status ReadSecret(const std::string &, std::string &) override { return Status::Unavailable; }
    Status WriteSecret(const std::string &, const std::string &) override
    {
        return Status::Unavailable;
    }
    Status DeleteSecret(const std::string &) override { return Status::Unavailable; }
};

// The program's modules started on folders of their own, without settings, with the shipped
// type library (whose types the circuits of the opened location are looked up in).
struct Program {
    bench::TempFolder folder{"kelvo_bench_open_"};
    SettingsFolders folders;
    NoSecrets secrets;

    Program()
    {
        for (const char *sub : {"program", "user", "start", "cache"}) {
            std::filesystem::create_directories(folder.File(sub));
        }
        folders.ProgramMap = folder.File("program") + "/";
        folders.UserMap = folder.File("user") + "/";
        folders.StartMap = folder.File("start") + "/";
        folders.CacheMap = folder.File("cache") + "/";
        ModuleHooks hooks;
        hooks.RegisterRibbonCommands = [] { RegisterRibbonCommands(); };
        InitModules(folders, secrets, hooks);
        TStringList messages;
        ReadTypeFiles(KELVO_SHIPPED_TYPELIB, "", messages);
        IgnoreNoTypes = true;
    }
    ~Program() { EndModules(); }
};

Program &TheProgram()
{
    static Program program;
    return program;
}

// The large location as a file; piled: every circuit at the same spot.
std::string LocationFile(std::int32_t circuits, bool piled)
{
    LargeLocationSize size;
    size.circuits = circuits;
    auto net = MakeLargeLocation(size);
    if (piled) {
        PileCircuits(*net);
    }
    std::string text;
    WriteNetwerkK24(*net, text);
    const std::string file = TheProgram().folder.File((piled ? "stapel_" : "groot_") +
                                                      std::to_string(circuits) + ".kln");
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

void OpenInMainWindow(benchmark::State &state, bool piled)
{
    Program &program = TheProgram();
    const std::string file = LocationFile(static_cast<std::int32_t>(state.range(0)), piled);
    ConfirmingMessages messages;
    TZelmarForm window(program.folders, program.folders.ProgramMap + "kelvo", {}, program.secrets,
                       &messages);
    if (!window.Create()) {
        state.SkipWithError("the main window was not made");
        return;
    }
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    window.SetOpenDialog(
        [&file](const OpenDialogSetup &) { return std::vector<std::string>{file}; });
    auto *area = window.findChild<QMdiArea *>();
    std::size_t circuits = 0;
    for (auto _ : state) {
        window.Action("FileOpen")->trigger();
        const QImage picture = window.grab().toImage();
        benchmark::DoNotOptimize(picture.constBits());
        state.PauseTiming();
        if (!PictureFile.empty()) {
            picture.save(QString::fromStdString(PictureFile));
        }
        if (area == nullptr || area->subWindowList().size() != 1 ||
            window.ChildWindows().size() != 1) {
            state.SkipWithError("the location did not open in one window");
            break;
        }
        circuits = window.ChildWindows()[0]->Netwerk()->TakLijst.size();
        area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["message_boxes"] =
        static_cast<double>(messages.Boxes) / static_cast<double>(state.iterations());
    state.counters["message_chars"] =
        static_cast<double>(messages.Characters) / static_cast<double>(state.iterations());
    state.counters["circuits"] = static_cast<double>(circuits);
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}

void BM_OpenLargeLocation(benchmark::State &state)
{
    OpenInMainWindow(state, false);
}
BENCHMARK(BM_OpenLargeLocation)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_OpenPiledLocation(benchmark::State &state)
{
    OpenInMainWindow(state, true);
}
BENCHMARK(BM_OpenPiledLocation)->Arg(2'000)->Arg(5'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    InstallVertaalHook();
    PictureFile = bench::TakeOption(argc, argv, "png").value_or("");
    const int status = bench::RunRegisteredBenchmarks(argc, argv);
    return status;
}
