// A click of the mouse on a legend entry of the analysis dialogs' charts, offscreen, on the
// solver benchmark's location of 61 buried 150 kV circuits (equally loaded), for the circuit in
// the middle of the group: the series hides or shows again and the chart is drawn anew. Each
// iteration is one click with the redraw it causes; the goal is 50 ms per click.
//
// The charts: the daily cycle of a week (168 stacked bars and four lines), the step load over
// 720 hours with the values of two lines marked, and the sensitivity curves down to 10 m with
// their marks.

#include "analysis/fcyclisch.h"
#include "analysis/fgevoeligheid.h"
#include "analysis/fnoodstroom.h"
#include "base/messageport.h"
#include "buried_location.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "views/kelvochart.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTest>

namespace kelvo {
namespace {

enum class Dialog { DailyCycle, StepLoad, Sensitivity };

// The calculation messages of the dialogs are counted, not shown: a depth of the sensitivity
// curve that puts the circuit onto another of the grid is refused.
class CountedMessages : public UserMessagePort {
public:
    int MessageDlg(const std::string &, MsgDlgType, unsigned, int) override
    {
        ++Count;
        return mr::Cancel;
    }
    std::int64_t Count = 0;
};

struct Location {
    std::unique_ptr<TNetwerk> net = BuriedLocation(61, 250.0, true);
    TCircuit *circuit = nullptr;
    Location()
    {
        CollectCircuits(*net);
        circuit = net->Omgeving->CircuitList[32];
    }
};

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

// Opens the dialog on the location and returns its chart with the entry clicked.
std::pair<KelvoChart *, QString> Open(Dialog dialog, Location &location,
                                      std::unique_ptr<AnalyseForm> &form, CountedMessages &messages)
{
    TOmgeving *omgeving = location.net->Omgeving.get();
    switch (dialog) {
    case Dialog::DailyCycle: {
        auto cycle = std::make_unique<TCyclischForm>();
        cycle->SetPorts(&messages, nullptr);
        cycle->Setup(omgeving, location.circuit, &location.net->Weekcyclus);
        cycle->resize(1240, 700);
        cycle->show();
        cycle->DupliceerDag1();
        KelvoChart *chart = &cycle->Chart();
        form = std::move(cycle);
        return {chart, QStringLiteral("Stroomprofiel")};
    }
    case Dialog::StepLoad: {
        auto step = std::make_unique<TStapbelastingForm>();
        step->SetPorts(&messages, nullptr);
        step->Setup(omgeving, location.circuit);
        step->resize(900, 580);
        step->show();
        step->Tijd().setValue(720);
        KelvoChart *chart = &step->Chart();
        form = std::move(step);
        return {chart, QStringLiteral("Geleidertemperatuur")};
    }
    case Dialog::Sensitivity: {
        auto sensitivity = std::make_unique<TGevoeligheidsForm>();
        sensitivity->SetPorts(&messages, nullptr);
        sensitivity->Setup(omgeving, location.circuit);
        sensitivity->resize(860, 600);
        sensitivity->show();
        Settle(); // the curves are computed once the dialog stands
        sensitivity->MaximaleDiepte().setValue(10);
        sensitivity->Marks().setChecked(true);
        KelvoChart *chart = &sensitivity->Chart();
        form = std::move(sensitivity);
        return {chart, QStringLiteral("Grondweerstand")};
    }
    }
    return {nullptr, {}};
}

void BM_LegendClick(benchmark::State &state, Dialog dialog)
{
    Location location;
    std::unique_ptr<AnalyseForm> form;
    CountedMessages messages;
    const auto [chart, entry] = Open(dialog, location, form, messages);
    Settle();
    const QRect place = chart->LegendEntryRect(entry);
    const auto click = [&place, chart = chart] {
        QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, place.center());
        chart->viewport()->repaint();
    };
    // The clicks must land: one hides the series, the next shows it again.
    click();
    const bool hidden = !chart->LegendEntryShown(entry);
    click();
    if (place.isEmpty() || !hidden || !chart->LegendEntryShown(entry)) {
        state.SkipWithError("a click on the legend entry does not show or hide its series");
        return;
    }
    for (auto _ : state) {
        click();
    }
    state.counters["messages"] = static_cast<double>(messages.Count);
    form->hide();
}
BENCHMARK_CAPTURE(BM_LegendClick, DailyCycleWeek, Dialog::DailyCycle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_LegendClick, StepLoad720Hours, Dialog::StepLoad)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_LegendClick, Sensitivity10Metres, Dialog::Sensitivity)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
} // namespace kelvo

int main(int argc, char **argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    kelvo::CreateDefaultOptions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kelvo::FreeOptions();
    return 0;
}
