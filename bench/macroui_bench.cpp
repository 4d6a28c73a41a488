// The macro windows under load: 10,000 DEBUG lines into the debug window (as a run writes them,
// the window painting at most every 50 ms), and colouring a macro text of 10,000 lines in the
// editor's text area.

#include "bench_util.h"
#include "macroui/frealmemo.h"
#include "macroui/macrohighlighter.h"
#include "model/opties.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

using namespace kelvo;

// Keep this a multiple of 10: MacroText divides it by the ten lines of its block, and a remainder
// would be dropped.
constexpr int Lines = 10000;

void BM_DebugLines(benchmark::State &state)
{
    TRealMemoForm window;
    for (auto _ : state) {
        window.Prepare("Debug");
        for (int i = 0; i < Lines; ++i) {
            window.AppendLine("Regel " + std::to_string(i) + ": stroom " +
                              std::to_string(300 + i % 400) + " A, temperatuur 71.25");
        }
        // Runs inside the timed loop, so the events still pending after the last line count
        // towards the pass.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Memo()->blockCount());
    }
    window.hide();
}
BENCHMARK(BM_DebugLines)->Unit(benchmark::kMillisecond);

QString MacroText()
{
    // Both %1 markers take the same number from one arg call. The (* comment closes a line later,
    // so colouring has to carry state from one text block to the next.
    const QString block = QStringLiteral("// stroomreeks voor circuit %1\n"
                                         "SET(naam, 'Circuit %1')\n"
                                         "LOOP(stroom, 300, 700, 100)\n"
                                         "  SET(CIRCUIT(naam).CURRENT, stroom) (* de stroom\n"
                                         "     van dit circuit *)\n"
                                         "  TEMPERATURE\n"
                                         "  IF(CIRCUIT(naam).T_CONDUCTOR, >, 90.5)\n"
                                         "    TEXT(naam, ' bij ', stroom, ' A: te warm')\n"
                                         "  END\n"
                                         "END\n");
    QString text;
    // 10000 / 10 gives 1000 copies, numbered 0 to 999.
    for (int i = 0; i < Lines / 10; ++i)
        text += block.arg(i);
    return text;
}

void BM_ColourMacroText(benchmark::State &state)
{
    const QString text = MacroText();
    for (auto _ : state) {
        QTextDocument document;
        document.setPlainText(text);
        // Declared after the document and so destroyed before it; the highlighter never outlives
        // the text it is attached to.
        MacroHighlighter highlighter(&document);
        highlighter.rehighlight(); // every block at once, as the editor does on loading
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(BM_ColourMacroText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed. A platform
    // already set in the environment is kept.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    CreateDefaultOptions();
    const int result = bench::RunRegisteredBenchmarks(argc, argv);
    FreeOptions();
    return result;
}
