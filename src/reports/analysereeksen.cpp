/*
 * Turns the results and recomputations of one circuit into point series, legend and message texts
 * and an Excel workbook, without any widget. The daily cycle is read from results that already
 * exist, while the emergency current, the step load and the sensitivity curves call the solver
 * themselves and wrap its output in a display record. Values that are not finite become 0 on the
 * way into a series, so a chart gets plain numbers. The text functions work on the finished
 * records and need no solver. The sensitivity sweeps change the circuit and the environment in
 * place, and guard objects put the changed inputs back when each sweep ends.
 */
#include "reports/analysereeksen.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/netutils.h"
#include "rating/berekenen.h"
#include "reports/dagcyclusprofiel.h"
#include "workbook/workbookmodel.h"
#include "workbook/xlsutils.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Used where the text to translate comes from a variable. It has to equal the context given to
// VERTAAL_NOOP where that text is marked, or the lookup finds no translation.
constexpr const char *Context = "TCyclischForm";

// NaN and both infinities give 0, so one failed value costs a point at zero and not the whole
// series.
double Eindig(double x)
{
    return std::isfinite(x) ? x : 0.0;
}

// Joins hours and values by index and stops at the shorter of the two: 24 hours with 20 values
// give 20 points.
Reeks Paren(const std::vector<std::int32_t> &uur, const std::vector<double> &waarde)
{
    Reeks reeks;
    const std::size_t n = std::min(uur.size(), waarde.size());
    reeks.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        reeks.push_back({static_cast<double>(uur[i]), Eindig(waarde[i])});
    }
    return reeks;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Daily cycle

DagcyclusWeergave DagcyclusReeksen(const RResultaten &r, bool gaaf)
{
    DagcyclusWeergave w;
    // Set before the soundness test, so the axis follows the number of days even when the series
    // stay empty; 7 days give 167.
    w.XMax = 24.0 * r.nDays - 1.0;
    // Both numbers go into the labels, so if either is not finite the whole display is treated as
    // not sound, whatever the caller's flag says.
    if (!gaaf || !std::isfinite(r.Mminimum) || !std::isfinite(r.Factor)) {
        return w;
    }
    w.Sound = true;
    w.Mminimum = r.Mminimum;
    w.Factor = r.Factor;
    w.NegatieveMarge = r.Factor < 1.0;
    const std::size_t n = std::min(r.Stroom_A.size(), r.Marge_A.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Without an hour of its own a value takes its index as the hour, which keeps the bars in
        // sequence.
        const double uur = i < r.Stroom_uur.size() ? r.Stroom_uur[i] : static_cast<double>(i);
        const double stroom = Eindig(r.Stroom_A[i]);
        const double marge = Eindig(r.Marge_A[i]);
        // The two bars are stacked, so they have to add up to the higher of the profile and the
        // permissible current. A current of 500 with margin -80 gives 420 and 80, top 500; with
        // margin 80 it gives 500 and 80, top 580.
        if (marge < 0.0) {
            // The profile reaches above the permissible current: the part above is the margin.
            w.Profiel.push_back({uur, stroom + marge});
            w.Marge.push_back({uur, -marge});
        } else {
            w.Profiel.push_back({uur, stroom});
            w.Marge.push_back({uur, marge});
        }
    }
    w.MaxGeleider = Paren(r.MaxGeleidertemperatuur_uur, r.MaxGeleidertemperatuur_graden);
    w.Geleider = Paren(r.Geleidertemperatuur_uur, r.Geleidertemperatuur_graden);
    w.VirtueleGeleider =
        Paren(r.VirtueleGeleidertemperatuur_uur, r.VirtueleGeleidertemperatuur_graden);
    w.Extern = Paren(r.Externetemperatuur_uur, r.Externetemperatuur_graden);
    return w;
}

// A circuit may have no cable type, hence the null test before its sheath configuration is read. A
// cable in a duct is settled by the first condition alone.
bool DagcyclusBuistemperatuur(const TCircuit &circuit)
{
    return circuit.Buis.CableInDuct ||
           (circuit.Kabeltype != nullptr && circuit.Kabeltype->SheConfig == TSheConfig::scPipeType);
}

// Returns the Dutch source text, so the caller still has to pass it through vertaal with the
// context "TCyclischForm".
const char *DagcyclusMargeTitel(bool negatief)
{
    return negatief ? VERTAAL_NOOP("TCyclischForm", "Negatieve marge op stroomprofiel")
                    : VERTAAL_NOOP("TCyclischForm", "Positieve marge op stroomprofiel");
}

// The chart legend and the heading of the workbook's fourth column both come from here, so they
// name the same surface.
const char *DagcyclusExternTitel(const TCircuit &circuit)
{
    return DagcyclusBuistemperatuur(circuit)
               ? VERTAAL_NOOP("TCyclischForm", "Buistemperatuur bij stroomprofiel")
               : VERTAAL_NOOP("TCyclischForm", "Buitenmanteltemperatuur bij stroomprofiel");
}

// Fills sheet 1 from top to bottom and formats it last, because the column widths are fitted to
// the cells already written. The current decides the number of rows; the temperatures follow it by
// index.
void VulDagcyclusWerkboek(EditableWorkbook &xls, const RResultaten &r, const TCircuit &circuit)
{
    constexpr int sheet = 1;
    xls.RenameSheet(sheet, vertaal("TCyclischForm", "Dagcyclus"));
    xls.SetActiveSheet(sheet);
    const auto text = [&](int row, int col, const std::string &value) {
        xls.SetValue(sheet, row, col, CellValue::MakeText(value));
    };
    const auto number = [&](int row, int col, double value) {
        xls.SetValue(sheet, row, col, CellValue::MakeNumber(value));
    };
    text(1, 1, vertaal("TCyclischForm", "Tijd"));
    text(1, 2, vertaal("TCyclischForm", "Stroomprofiel"));
    text(1, 3, vertaal("TCyclischForm", "Geleidertemperatuur bij stroomprofiel"));
    text(1, 4, vertaal(Context, DagcyclusExternTitel(circuit)));
    text(2, 1, vertaal("TCyclischForm", "uur"));
    text(2, 2, "A");
    text(2, 3, "°C");
    text(2, 4, "°C");
    const std::size_t n = r.Stroom_A.size();
    int row = 3;
    for (std::size_t i = 0; i < n; ++i, ++row) {
        number(row, 1, i < r.Stroom_uur.size() ? r.Stroom_uur[i] : static_cast<double>(i));
        number(row, 2, RoundToDecimals(Eindig(r.Stroom_A[i]), 0));
        // Where a temperature series is shorter than the current, the cell stays empty; a 0 would
        // read as a calculated temperature.
        if (i < r.Geleidertemperatuur_graden.size()) {
            number(row, 3, RoundToDecimals(Eindig(r.Geleidertemperatuur_graden[i]), 1));
        }
        if (i < r.Externetemperatuur_graden.size()) {
            number(row, 4, RoundToDecimals(Eindig(r.Externetemperatuur_graden[i]), 1));
        }
    }
    SetXlsRangeBold(xls, 1, 1, 1, 4);
    SetXlsRangeItalic(xls, 2, 1, 2, 4);
    SetXlsRangeAlignment(xls, 1, 1, 2, 4, 3);
    // After the loop row is one past the last row written: 168 hours fill rows 3 to 170 and leave
    // row at 171. Without any hours row - 1 is 2, which still covers the headings.
    AutofitXlsColumns(xls, 1, 1, row - 1, 4);
    FreezeXlsPanes(xls, "A3");
}

// The work is handed to BuildExportWorkbook as a function that fills the workbook, names it and
// saves it. FileName receives the path only after the save has succeeded, so a path in it means
// that the file was written. An empty Clock falls back to LocalNow.
void ExporteerDagcyclus(const RResultaten &r, const TCircuit &circuit, std::string &FileName,
                        std::string &Reason, const ExportClock &Clock)
{
    BuildExportWorkbook(FileName, Reason, [&] {
        WorkbookModel xls(1);
        VulDagcyclusWerkboek(xls, r, circuit);
        std::string path = DagcyclusBestandsnaam(ExportFolder(), circuit.Naam,
                                                 vertaal("TCyclischForm", "Dagcyclus"),
                                                 Clock ? Clock() : LocalNow());
        if (SaveNewWorkbookFile(xls, path, Reason)) {
            FileName = path;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Emergency current and step load

NoodstroomWeergave BerekenNoodstroomReeks(SolverContext &solver, DynamischContext &context,
                                          TOmgeving &omgeving, TCircuit &circuit,
                                          std::int32_t Ibefore, std::int32_t Tijd)
{
    NoodstroomWeergave w;
    // At least one hour is calculated: 0 becomes 1, and 200 becomes 168. The record keeps the
    // clamped number, not the one asked for.
    w.Uren = std::clamp(Tijd, 1, NoodstroomMaxUren);
    // Has to exist before the solver is called and live until the function returns, so that the
    // errors of this recomputation fall in one run.
    MessageRun run(solver);
    std::vector<std::int32_t> uur;
    std::vector<double> stroom;
    double laatste = 0.0;
    StepGroupResult group;
    w.Sound = BerekenNoodstroom(solver, context, omgeving, circuit, Ibefore, w.Uren, uur, stroom,
                                laatste, &group);
    if (w.Sound) {
        w.Stroom = Paren(uur, stroom);
        w.Laatste = Eindig(laatste);
        std::int32_t cables = 0;
        for (const TCircuit *c : omgeving.CircuitList) {
            // The conditional covers the whole chain of tests, so a circuit counts as 1 only when
            // it is a cable circuit with at least one conductor. Heat sources and measuring points
            // do not make a group.
            cables += c != nullptr && IsKabelCircuit(*c) && c->Kabeltype->n_cond > 0 ? 1 : 0;
        }
        w.Groep = cables > 1;
        for (const TCircuit *c : group.Governing) {
            // A missing circuit gets an empty name instead of being skipped, because the index is
            // the hour: element 0 belongs to hour 1.
            w.Bepalend.push_back(c != nullptr ? c->Naam : std::string());
        }
    }
    return w;
}

std::string BepalendTekst(const NoodstroomWeergave &w)
{
    if (!w.Sound || !w.Groep || w.Bepalend.empty()) {
        return {};
    }
    // The runs of hours of one circuit.
    std::string runs;
    std::size_t from = 0;
    // Runs one step past the last element, so that the final run is closed in the same way as the
    // others. With Klein in hours 1 to 5 and Groot in 6 to 24, i = 5 closes "Klein (1 - 5 uur)"
    // and i = 24 closes "Groot (6 - 24 uur)".
    for (std::size_t i = 1; i <= w.Bepalend.size(); ++i) {
        if (i < w.Bepalend.size() && w.Bepalend[i] == w.Bepalend[from]) {
            continue;
        }
        const std::string first = std::to_string(from + 1);
        const std::string last = std::to_string(i);
        // A run of a single hour gets the form with one number, so that it does not read as "3 -
        // 3".
        runs += (runs.empty() ? "" : ", ") +
                (i == from + 1 ? WithArgs(vertaal("TNoodstroomForm", "%1 (%2 uur)"),
                                          {w.Bepalend[from], first})
                               : WithArgs(vertaal("TNoodstroomForm", "%1 (%2 - %3 uur)"),
                                          {w.Bepalend[from], first, last}));
        from = i;
    }
    return WithArg(vertaal("TNoodstroomForm", "Bepaald door %1"), runs);
}

StapWeergave BerekenStapReeks(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
                              TCircuit &circuit, std::int32_t Iafter, std::int32_t Ibefore,
                              std::int32_t Tijd)
{
    StapWeergave w;
    // Zero is allowed here, unlike for the emergency current, because the step series starts with
    // hour 0.
    w.Uren = std::clamp(Tijd, 0, StapMaxUren);
    MessageRun run(solver);
    std::vector<std::int32_t> uur;
    std::vector<double> geleider, mantel, max;
    double laatste = 0.0;
    StepGroupResult group;
    w.Sound =
        BerekenStapbelasting(solver, context, omgeving, circuit, Iafter, Ibefore, w.Uren,
                             circuit.ThetaCondMax, uur, geleider, mantel, max, laatste, &group);
    // The hours calculated: all of them, or those before a conductor ran away, or none when
    // the calculation was refused (each calculated hour carries the maximum temperature).
    std::size_t n = 0;
    // Counts the leading hours that hold a result and stops at the first maximum of 0 or the first
    // hour out of sequence. If max[10] is the first zero, n ends at 10 and hours 0 to 9 are shown.
    // The hour stored at index 0 is not compared.
    while (n < uur.size() && n < max.size() && max[n] != 0.0 &&
           (n == 0 || uur[n] == static_cast<std::int32_t>(n))) {
        ++n;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i);
        w.Geleider.push_back({x, Eindig(geleider[i])});
        w.Mantel.push_back({x, Eindig(mantel[i])});
        w.Max.push_back({x, Eindig(max[i])});
    }
    // Copied whether or not the step was sound, so the passings found before a refusal or a
    // runaway are kept as well.
    for (const LimitPassing &p : group.Passings) {
        w.Overschrijdingen.push_back({p.Circuit->Naam, p.Limit, p.FirstHour, p.LastHour});
    }
    return w;
}

std::string OverschrijdingenTekst(const StapWeergave &w)
{
    std::string tekst;
    for (const GrensOverschrijding &o : w.Overschrijdingen) {
        // The limit goes into the text with one decimal, like the temperatures that
        // StapWaardenTekst writes.
        const std::string grens = FloatToFixedStr(o.Grens, 1);
        tekst += (tekst.empty() ? "" : "\n") +
                 (o.Tot >= w.Uren
                      ? WithArgs(vertaal("TStapbelastingForm",
                                         "%1 boven zijn grens van %2 °C vanaf uur %3"),
                                 {o.Naam, grens, std::to_string(o.Van)})
                      : WithArgs(vertaal("TStapbelastingForm",
                                         "%1 boven zijn grens van %2 °C in uur %3 tot %4"),
                                 {o.Naam, grens, std::to_string(o.Van), std::to_string(o.Tot)}));
    }
    return tekst;
}

// The conductor series sets the number of lines, and a shorter companion series is filled up with
// 0.0 so that each line keeps four columns. Every line ends in a newline, the last one too.
std::string StapWaardenTekst(const StapWeergave &w)
{
    std::string tekst;
    for (std::size_t i = 0; i < w.Geleider.size(); ++i) {
        tekst += FloatToCompactStr(w.Geleider[i].X);
        for (const Reeks *reeks : {&w.Geleider, &w.Mantel, &w.Max}) {
            tekst += '\t';
            tekst += FloatToFixedStr(i < reeks->size() ? (*reeks)[i].Y : 0.0, 1);
        }
        tekst += '\n';
    }
    return tekst;
}

// ---------------------------------------------------------------------------------------------
// Sensitivity

std::int32_t GevoeligheidDiepteVan(std::int32_t minimumDiepte)
{
    // The argument is in metres and the result in decimetres: 1 gives 10, and 0 is raised to 3, a
    // depth of 0.3 m.
    return std::max(10 * minimumDiepte, 3);
}

std::int32_t GevoeligheidDiepteTot(std::int32_t maximumDiepte)
{
    // The cap of 500 decimetres is 50 m, so a maximum of 60 m gives 500 and not 600.
    return std::min(10 * maximumDiepte, 500);
}

namespace {

// The current the solver left on the circuit, 0 when it is not a number.
double Stroom(const TCircuit &circuit)
{
    return Eindig(circuit.Current_runtime);
}

// Puts the circuit's depths and positions back, whatever happens.
class DieptenBewaard {
public:
    explicit DieptenBewaard(TCircuit &circuit)
        : m_circuit(circuit), m_depth(circuit.Depth), m_xpos(circuit.Xpos)
    {
    }
    // Runs on every way out of the sweep, also when the caller stops it. The depths and positions
    // have to be back before CalcPhasePositions, which brings the phase positions in line with
    // them again.
    ~DieptenBewaard()
    {
        m_circuit.Depth = m_depth;
        m_circuit.Xpos = m_xpos;
        CalcPhasePositions(m_circuit);
    }
    // A copy would restore the same circuit a second time, at another moment, so copying is ruled
    // out.
    DieptenBewaard(const DieptenBewaard &) = delete;
    DieptenBewaard &operator=(const DieptenBewaard &) = delete;

private:
    TCircuit &m_circuit;
    TDepthArray m_depth;
    TXposArray m_xpos;
};

// Does for one number what DieptenBewaard does for the depths. It keeps a reference, so the number
// has to outlive the guard.
class WaardeBewaard {
public:
    explicit WaardeBewaard(double &waarde) : m_waarde(waarde), m_bewaard(waarde) {}
    ~WaardeBewaard() { m_waarde = m_bewaard; }
    WaardeBewaard(const WaardeBewaard &) = delete;
    WaardeBewaard &operator=(const WaardeBewaard &) = delete;

private:
    double &m_waarde;
    double m_bewaard;
};

} // namespace

// Runs three sweeps one after the other, solving the permissible current anew at each point. Each
// sweep that changes an input has its own block, so the guard restores that input before the next
// sweep starts. Only inputs are restored: Current_runtime stays as the last solver call left it.
GevoeligheidsReeksen BerekenGevoeligheid(SolverContext &solver, TOmgeving &omgeving,
                                         TCircuit &circuit, std::int32_t minimumDiepte,
                                         std::int32_t maximumDiepte,
                                         const GevoeligheidsVoortgang &voortgang)
{
    constexpr std::int32_t RhoPunten = 21;
    constexpr std::int32_t T4Punten = 16;
    GevoeligheidsReeksen r;
    MessageRun run(solver);
    const std::int32_t van = GevoeligheidDiepteVan(minimumDiepte);
    const std::int32_t tot = GevoeligheidDiepteTot(maximumDiepte);
    // Both ends count: 10 to 30 decimetres are 21 points, 58 with the other two curves. An empty
    // range gives 0 and not a negative number, which keeps the total right for the progress.
    const std::int32_t diepten = std::max(tot - van + 1, 0);
    const std::int32_t totaal = diepten + RhoPunten + T4Punten;
    std::int32_t gedaan = 0;
    // Called after a point has been stored, so the point at which the caller stops is still in the
    // series. Without a callback nothing stops the sweeps.
    const auto verder = [&] {
        ++gedaan;
        if (voortgang && !voortgang(gedaan, totaal)) {
            r.Gestopt = true;
        }
        return !r.Gestopt;
    };
    {
        DieptenBewaard bewaard(circuit);
        for (std::int32_t p = van; p <= tot; ++p) {
            // Decimetres become millimetres here and metres on the axis: p = 12 sets 1200 and is
            // drawn at 1.2. The phase positions depend on the depth and have to be recalculated
            // before the solver runs.
            circuit.Depth[0] = 100.0 * p;
            CalcPhasePositions(circuit);
            BerekenMaximaleStroomVan(solver, omgeving, circuit, 1.0);
            r.Diepte.push_back({0.1 * p, Stroom(circuit)});
            if (!verder()) {
                return r;
            }
        }
    }
    {
        // Under partial drying the ground's resistivity is that of the moist ground.
        double &rho = omgeving.Lay == lBurriedPartialDrying ? omgeving.RhoWet : omgeving.RhoGround;
        WaardeBewaard bewaard(rho);
        for (std::int32_t i = 0; i < RhoPunten; ++i) {
            // Writes through the reference into the environment that the solver reads; i from 0 to
            // 20 gives 0.5 to 2.5.
            rho = 0.5 + 0.1 * i;
            BerekenMaximaleStroomVan(solver, omgeving, circuit, 1.0);
            r.Grondweerstand.push_back({rho, Stroom(circuit)});
            if (!verder()) {
                return r;
            }
        }
    }
    for (std::int32_t i = 0; i < T4Punten; ++i) {
        // The last argument runs from 0.5 to 2.0 here, where the other sweeps hold it at 1.0. The
        // axis shows the T4 found in the results afterwards, not this argument.
        BerekenMaximaleStroomVan(solver, omgeving, circuit, 0.5 + 0.1 * i);
        const double t4 = circuit.Results != nullptr ? Eindig(circuit.Results->T4[1]) : 0.0;
        r.T4.push_back({t4, Stroom(circuit)});
        if (!verder()) {
            return r;
        }
    }
    return r;
}

const char *GevoeligheidAsTitel(bool diepte, bool grondweerstand, bool t4)
{
    // The combinations are tested from the fullest to the barest, because a test such as diepte
    // alone is also true when more curves are shown. Moving a shorter test up would drop the other
    // curves from the title.
    if (diepte && grondweerstand && t4)
        return VERTAAL_NOOP("TGevoeligheidsForm", "Diepte [m], Grondweerstand [Km/W], T4 [Km/W]");
    if (diepte && grondweerstand)
        return VERTAAL_NOOP("TGevoeligheidsForm", "Diepte [m], Grondweerstand [Km/W]");
    if (diepte && t4)
        return VERTAAL_NOOP("TGevoeligheidsForm", "Diepte [m], T4 [Km/W]");
    if (diepte)
        return VERTAAL_NOOP("TGevoeligheidsForm", "Diepte [m]");
    if (grondweerstand && t4)
        return VERTAAL_NOOP("TGevoeligheidsForm", "Grondweerstand [Km/W], T4 [Km/W]");
    if (grondweerstand)
        return VERTAAL_NOOP("TGevoeligheidsForm", "Grondweerstand [Km/W]");
    if (t4)
        return VERTAAL_NOOP("TGevoeligheidsForm", "T4 [Km/W]");
    return "";
}

} // namespace kelvo
