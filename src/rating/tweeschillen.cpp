#include "rating/tweeschillen.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "rating/berekenen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

namespace kelvo {

namespace {

// Coefficients c1 to c10 of the regression of the critical drying temperature.
using Regressie = std::array<double, 10>;
// Three circuits, or one circuit of single-core cables side by side.
constexpr Regressie SetA{0.229, -17.4, 0.565, 0.0, 12.1, 0.109, 40.1, 0.0287, -8.0, 4.0};
// One circuit of single-core cables in trefoil, or one three-core cable.
constexpr Regressie SetB{0.195, -17.6, 0.552, 2.14, 10.1552, 0.0, 43.9, 0.0308, -8.0, 4.0};

// The factor of the outer diameter from the top of the cables to the centre of the group.
double CentreFactor(std::optional<TKabelAderig> aderig, std::optional<TConfiguratie> configuratie)
{
    return aderig == kaEenAderig && configuratie == cDriehoek ? 1.0755 : 0.5;
}

// The total heat loss of the group from the conductor losses: what passes the external thermal
// resistance, the same heat the conductor losses are worked out with. Each conductor adds its
// sheath and armour losses (1 + lambda1 + lambda2) and its dielectric loss; the three
// conductors of a three-core cable all pass the one cable's outer layers, as do the three
// cables of a trefoil their common T4.
double TotalLoss(TConfiguratie configuratie, const TweeSchillenInvoer &in, double wg)
{
    const double perConductor = (1.0 + in.Lambda1 + in.Lambda2) * wg + in.Wd;
    return configuratie == cPlatvlak ? perConductor : 3.0 * perConductor;
}

// The pF up to which the regression holds for the wet resistivity: there its exponential term
// grows as fast with pF as its linear term falls, and beyond it the critical temperature would
// rise again as the ground water sinks and the ground dries, which drying does not do. From
// c2 + c8 c10 exp(c9 rhoW + c10 pF) = 0.
double PFGrensVan(const Regressie &c, double rhoW)
{
    return (std::log(-c[1] / (c[7] * c[9])) - c[8] * rhoW) / c[9];
}

// ln(u + sqrt(u^2 - 1)) for u >= 1.
double ArcoshTerm(double u)
{
    return std::log(u + std::sqrt(u * u - 1.0));
}

// The external thermal resistance of the group; nothing when the lists leave the arrangement
// open or the geometry has no meaning (u below 1, or 0 and below for trefoil, no spacing where
// the neighbours count).
std::optional<double> ExternalResistance(const TweeSchillenLijsten &lijsten, double rho, double s1,
                                         double lAccent, double u)
{
    const auto aderig = lijsten.GekozenAderig();
    const auto configuratie = lijsten.GekozenConfiguratie();
    const std::int32_t circuits = lijsten.GekozenCircuits();
    if (!aderig || !configuratie || circuits == 0) {
        return std::nullopt;
    }
    const double factor = rho / (2.0 * std::numbers::pi);
    // The neighbours: ln(1 + (2 L' / s1)^2).
    auto neighbours = [&] {
        const double r = 2.0 * lAccent / s1;
        return std::log1p(r * r);
    };
    if (*aderig == kaEenAderig && *configuratie == cPlatvlak) {
        if (u < 1.0 || s1 == 0.0) {
            return std::nullopt;
        }
        return factor * (ArcoshTerm(u) + neighbours());
    }
    if (*aderig == kaEenAderig && *configuratie == cDriehoek) {
        if (u <= 0.0 || (circuits == 3 && s1 == 0.0)) {
            return std::nullopt;
        }
        const double own = std::log(2.0 * u) + 2.0 * std::log(u);
        return factor * (circuits == 3 ? own + 3.0 * neighbours() : own);
    }
    if (*aderig == kaDrieAderig && *configuratie == cDrieAderig) {
        if (u < 1.0 || (circuits == 3 && s1 == 0.0)) {
            return std::nullopt;
        }
        return factor * (circuits == 3 ? ArcoshTerm(u) + neighbours() : ArcoshTerm(u));
    }
    return std::nullopt;
}

// What the critical temperature works with, each as its label shows it.
struct Drooginvoer {
    double W = 0.0;
    double pF = 0.0;
    double Tman = 0.0;
    double T4 = 0.0;
    double n = 0.0;
    double v = 0.0;
    double LAccent = 0.0;
};

// The critical drying temperature (value before rounding, with the starting value and the
// rounds run); nothing when it cannot be computed: no spacing, no positive wet resistivity, or
// a value that is no finite number on the way.
struct Kritisch {
    double Tcrit = 0.0;
    double Tcrit0 = 0.0;
    std::int32_t Rondes = 0;
    double PFGrens = 0.0;
    bool BuitenBereik = false;
};

// The regression set follows the arrangement and the number of circuits; without a number of
// circuits there is none.
std::optional<Kritisch> CalcTcrit(const TweeSchillenInvoer &in, TConfiguratie configuratie,
                                  std::int32_t circuits, const Drooginvoer &d)
{
    // Ground without a positive wet resistivity has no drying to speak of.
    if (in.s1 == 0.0 || !(in.GNat > 0.0) || (circuits != 1 && circuits != 3)) {
        return std::nullopt;
    }
    const bool setB = circuits == 1 && (configuratie == cDriehoek || configuratie == cDrieAderig);
    const Regressie &c = setB ? SetB : SetA;
    const double rhoW = in.GNat;
    // ln(sqrt(s1^2 + 4 L'^2) / s1): a spacing below 0 has no logarithm, whichever set.
    const double spread = std::sqrt(in.s1 * in.s1 + 4.0 * d.LAccent * d.LAccent) / in.s1;
    if (!(spread > 0.0) || !std::isfinite(spread)) {
        return std::nullopt;
    }
    const double lnSpread = std::log(spread);
    // Drier ground than the regression knows is taken at the edge of its range: the critical
    // temperature found there is the highest the drier ground can have.
    Kritisch k;
    k.PFGrens = PFGrensVan(c, rhoW);
    k.BuitenBereik = d.pF > k.PFGrens;
    const double pF = k.BuitenBereik ? k.PFGrens : d.pF;
    const double growth = std::exp(c[8] * rhoW + c[9] * pF);
    auto regression = [&](double w) {
        return c[0] * w + c[1] * pF + c[2] * in.ThetaOmg + c[3] * d.LAccent + c[4] * rhoW +
               c[5] * w * lnSpread + c[6] + c[7] * growth;
    };

    k.Tcrit0 = regression(d.W);
    k.Tcrit = k.Tcrit0;
    if (!std::isfinite(k.Tcrit)) {
        return std::nullopt;
    }
    if (k.Tcrit > d.Tman) {
        return k;
    }
    // The two-zone rounds: the conductor losses with a dry zone of resistivity v times the wet
    // one round the cable up to the isotherm of Tcrit.
    const double n = d.n;
    const double denominator = in.T1 + n * (1.0 + in.Lambda1) * in.T2 +
                               n * (1.0 + in.Lambda1 + in.Lambda2) * (in.T3 + d.v * d.T4);
    if (denominator == 0.0) {
        return std::nullopt;
    }
    for (std::int32_t ronde = 1; ronde <= TweeSchillenRondes; ++ronde) {
        const double wc =
            (in.ThetaGel - in.ThetaOmg - in.Wd * (0.5 * in.T1 + n * (in.T2 + in.T3 + d.v * d.T4)) +
             (d.v - 1.0) * (k.Tcrit - in.ThetaOmg)) /
            denominator;
        k.Tcrit = regression(TotalLoss(configuratie, in, wc));
        if (!std::isfinite(k.Tcrit)) {
            return std::nullopt;
        }
        k.Rondes = ronde;
    }
    return k;
}

// The warning for ground water below the model's range, in the language of the program.
std::string BuitenBereikTekst(double gNat, double pFGrens)
{
    return WithArgs(vertaal("TTweeSchillenForm",
                            "De invoer ligt buiten het bereik van het model: bij g nat %1 "
                            "geldt het tot pF %2. Tcrit is die bij pF %2; bij een diepere "
                            "grondwaterstand is het risico niet kleiner."),
                    {FloatToFixedStr(gNat, 2), FloatToFixedStr(pFGrens, 2)});
}

// Empties every result that depends on a refused field, directly or through another result:
// a value the dialog refused drives nothing.
void EmptyWhereRefused(std::uint32_t refused, TweeSchillenResultaat &r)
{
    if (refused == 0) {
        return;
    }
    const auto any = [&](std::uint32_t fields) { return (refused & fields) != 0; };
    const bool l = any(tzL | tzDe);
    const bool u = l;
    const bool t4 = u || any(tzGNat | tzS1);
    const bool wg =
        t4 || any(tzT1 | tzT2 | tzT3 | tzLambda1 | tzLambda2 | tzWd | tzThetaGel | tzThetaOmg);
    const bool pF = l || any(tzGLG);
    const bool v = any(tzGDroog | tzGNat);
    const bool tcrit = wg || pF || v;
    const std::pair<bool, ResultaatLabel *> labels[] = {
        {l, &r.L},     {u, &r.u},   {t4, &r.T4}, {wg, &r.Wg},       {wg, &r.WTot},
        {wg, &r.Tman}, {pF, &r.pF}, {v, &r.v},   {tcrit, &r.Tcrit}, {tcrit, &r.Uitdroging}};
    for (const auto &[empty, label] : labels) {
        if (empty) {
            *label = ResultaatLabel{};
        }
    }
    if (tcrit) {
        r.Tcrit0 = 0.0;
        r.Rondes = 0;
        r.PFGrens = 0.0;
        r.BuitenBereik = false;
        r.Waarschuwing.clear();
    }
}

} // namespace

std::optional<TKabelAderig> TweeSchillenLijsten::GekozenAderig() const
{
    if (Aderig < 0 || Aderig >= static_cast<std::int32_t>(KabelAderigTexts.size())) {
        return std::nullopt;
    }
    return static_cast<TKabelAderig>(Aderig);
}

std::optional<TConfiguratie> TweeSchillenLijsten::GekozenConfiguratie() const
{
    if (Configuratie < 0 || Configuratie >= static_cast<std::int32_t>(Configuraties.size())) {
        return std::nullopt;
    }
    return Configuraties[static_cast<std::size_t>(Configuratie)];
}

std::int32_t TweeSchillenLijsten::GekozenCircuits() const
{
    if (Circuit < 0 || Circuit >= static_cast<std::int32_t>(Circuits.size())) {
        return 0;
    }
    return Circuits[static_cast<std::size_t>(Circuit)];
}

void VernieuwTweeSchillenLijsten(TweeSchillenLijsten &lijsten)
{
    const std::int32_t eerdereConfiguratie = lijsten.Configuratie;
    const std::int32_t eerdereCircuit = lijsten.Circuit;
    lijsten.Configuraties.clear();
    lijsten.Circuits.clear();
    lijsten.Configuratie = -1;
    lijsten.Circuit = -1;
    const auto aderig = lijsten.GekozenAderig();
    if (aderig == kaDrieAderig) {
        lijsten.Configuraties = {cDrieAderig};
        lijsten.Configuratie = 0;
        lijsten.Circuits = {1, 3};
        lijsten.Circuit = eerdereCircuit != 0 ? 1 : 0;
    } else if (aderig == kaEenAderig) {
        lijsten.Configuraties = {cPlatvlak, cDriehoek};
        lijsten.Configuratie = eerdereConfiguratie != 0 ? 1 : 0;
        lijsten.Circuits = {1};
        lijsten.Circuit = 0;
        if (lijsten.Configuraties[static_cast<std::size_t>(lijsten.Configuratie)] == cDriehoek) {
            lijsten.Circuits.push_back(3);
            if (eerdereCircuit != 0) {
                lijsten.Circuit = 1;
            }
        }
    }
}

TweeSchillenResultaat BerekenTweeSchillen(const TweeSchillenInvoer &in)
{
    TweeSchillenResultaat r;
    const auto aderig = in.Lijsten.GekozenAderig();
    const auto configuratie = in.Lijsten.GekozenConfiguratie();
    const std::int32_t circuits = in.Lijsten.GekozenCircuits();

    // 1. Depth to the centre, to the millimetre as the depth is entered.
    r.L = CompactLabel(
        RoundToDecimals(in.L + in.De / 1000.0 * CentreFactor(aderig, configuratie), 3));
    const double lAccent = r.L.Waarde;
    // 2. u.
    r.u = FixedLabel(2.0 * lAccent / (in.De / 1000.0), 2, in.De != 0.0);
    // 3. T4.
    const auto t4 = ExternalResistance(in.Lijsten, in.GNat, in.s1, lAccent, r.u.Waarde);
    r.T4 = FixedLabel(t4.value_or(0.0), 4, t4.has_value());
    const double T4 = r.T4.Waarde;
    // 4. Conductors per cable.
    const std::int32_t nValue = aderig == kaDrieAderig && configuratie == cDrieAderig ? 3 : 1;
    r.n = TextLabel(std::to_string(nValue));
    r.n.Waarde = nValue;
    const double n = nValue;
    // 5. Conductor losses.
    const double denominator =
        in.T1 + n * (1.0 + in.Lambda1) * in.T2 + n * (1.0 + in.Lambda1 + in.Lambda2) * (in.T3 + T4);
    const double wg =
        (in.ThetaGel - in.ThetaOmg - in.Wd * (0.5 * in.T1 + n * (in.T2 + in.T3 + T4))) /
        denominator;
    r.Wg = FixedLabel(wg, 2, denominator != 0.0);
    // Without a positive margin between the ambient and the conductor's maximum temperature, or
    // with a dielectric loss that takes all of it, the conductor can carry no current: no
    // losses, no sheath temperature and no verdict from a negative loss.
    const bool noMargin = !(in.ThetaGel > in.ThetaOmg);
    if (r.Wg.Geldig() && (noMargin || !(wg > 0.0))) {
        r.Wg = ResultaatLabel{};
        r.Fout = noMargin
                     ? WithArgs(vertaal("TTweeSchillenForm",
                                        "Geen uitkomst: θomg (%1 °C) moet lager zijn dan θgel "
                                        "(%2 °C)."),
                                {FloatToCompactStr(in.ThetaOmg), FloatToCompactStr(in.ThetaGel)})
                     : WithArgs(vertaal("TTweeSchillenForm",
                                        "Geen uitkomst: het diëlektrisch verlies Wd (%1 W/m) "
                                        "verwarmt de geleider al tot θgel (%2 °C) of hoger."),
                                {FloatToCompactStr(in.Wd), FloatToCompactStr(in.ThetaGel)});
    }
    // 6. and 7. Total heat loss and sheath temperature, only with valid conductor losses and
    // an arrangement that says how the losses add up.
    if (r.Wg.Geldig() && configuratie) {
        r.WTot = FixedLabel(TotalLoss(*configuratie, in, r.Wg.Waarde), 2);
        const double w = r.WTot.Waarde;
        r.Tman = FixedLabel(
            *configuratie == cDriehoek ? in.ThetaOmg + w / 3.0 * T4 : in.ThetaOmg + w * T4, 1);
    }
    // 8. pF: the ground water below cable level.
    const double droog = in.GLG - lAccent;
    r.pF = FixedLabel(std::log10(droog * 100.0), 2, droog > 0.0);
    // 9. v.
    r.v = FixedLabel(in.GDroog / in.GNat, 2, in.GNat != 0.0);
    // 10. The critical drying temperature.
    Drooginvoer d;
    d.W = r.WTot.Waarde;
    d.pF = r.pF.Waarde;
    d.Tman = r.Tman.Waarde;
    d.T4 = T4;
    d.n = n;
    d.v = r.v.Waarde;
    d.LAccent = lAccent;
    const auto k = configuratie ? CalcTcrit(in, *configuratie, circuits, d) : std::nullopt;
    if (k) {
        r.Tcrit = FixedLabel(k->Tcrit, 0);
        r.Tcrit0 = k->Tcrit0;
        r.Rondes = k->Rondes;
        r.PFGrens = k->PFGrens;
        r.BuitenBereik = k->BuitenBereik && r.Tcrit.Geldig();
        if (r.BuitenBereik) {
            r.Waarschuwing = BuitenBereikTekst(in.GNat, k->PFGrens);
        }
    }
    // 11. The verdict.
    if (r.Wg.Geldig() && r.Tcrit.Geldig()) {
        r.Uitdroging =
            TextLabel(r.Tman.Waarde > r.Tcrit.Waarde ? vertaal("TTweeSchillenForm", "ja")
                                                     : vertaal("TTweeSchillenForm", "nee"));
    }
    if (!r.Fout.empty()) {
        // Empties what the conductor losses drive, as a refused θomg would.
        EmptyWhereRefused(tzThetaOmg, r);
    }
    EmptyWhereRefused(in.Geweigerd, r);
    if ((in.Geweigerd & (tzT1 | tzT2 | tzT3 | tzLambda1 | tzLambda2 | tzWd | tzThetaGel |
                         tzThetaOmg | tzL | tzDe | tzGNat | tzS1)) != 0) {
        r.Fout.clear(); // the refused field is the reason
    }
    return r;
}

const TCircuit *TweeSchillenCircuit(const TNetwerk &netwerk)
{
    const auto found = SelectedCableCircuits(netwerk, 1);
    return found.size() == 1 ? found.front() : nullptr;
}

std::optional<TweeSchillenKabelwaarden> TweeSchillenKabelwaardenVan(const TCircuit &circuit,
                                                                    const TOmgeving &omgeving)
{
    const auto uit = [](const TResults &r) {
        return TweeSchillenKabelwaarden{r.T1,         r.T2,      r.T3,
                                        r.Lambda1[1], r.Lambda2, r.Dielectrischverlies};
    };
    if (circuit.Results != nullptr) {
        return uit(*circuit.Results);
    }
    if (omgeving.Lay == lNone) {
        return std::nullopt; // without a laying nothing is calculated
    }
    // The circuit alone, on copies: its permissible current puts the conductor at its maximum
    // temperature, and the loss factors follow from the temperatures of its layers there.
    std::unique_ptr<TCircuit> kopie = CreateCircuit(nullptr);
    CopyCircuit(circuit, *kopie, false);
    std::unique_ptr<TOmgeving> omgevingKopie = CreateOmgeving();
    CopyOmgeving(omgeving, *omgevingKopie);
    omgevingKopie->CircuitList = {kopie.get()};
    SolverContext stil; // the messages of a calculation the user did not ask for are not shown
    if (BerekenMaximaleStroom(stil, *omgevingKopie, false, true, 1.0) !=
            BerekenUitkomst::Opgelost ||
        kopie->Results == nullptr) {
        return std::nullopt;
    }
    const TweeSchillenKabelwaarden w = uit(*kopie->Results);
    const bool eindig = std::isfinite(w.T1) && std::isfinite(w.T2) && std::isfinite(w.T3) &&
                        std::isfinite(w.Lambda1) && std::isfinite(w.Lambda2) && std::isfinite(w.Wd);
    return eindig ? std::optional(w) : std::nullopt;
}

bool TweeSchillenGrondUitLocatie(const TOmgeving &omgeving)
{
    return omgeving.Lay == lBurriedPartialDrying && !omgeving.Geul.CableInTrough;
}

bool TweeSchillenOvernemen(const TCircuit &circuit, const TOmgeving &omgeving,
                           TweeSchillenInvoer &in)
{
    const TKabeltype *type = circuit.Kabeltype.get();
    const std::int32_t nCond = type != nullptr ? type->n_cond : 0;
    TweeSchillenLijsten &lijsten = in.Lijsten;
    const std::int32_t circuits = lijsten.GekozenCircuits();
    lijsten.Aderig = nCond == 1 ? 1 : nCond == 3 ? 0 : -1;
    VernieuwTweeSchillenLijsten(lijsten);
    std::optional<TConfiguratie> configuratie;
    switch (circuit.CableConfig) {
    case cThreeCore:
        configuratie = cDrieAderig;
        break;
    case cSingleTrefoil:
        configuratie = cDriehoek;
        break;
    case cSingleFlat:
        configuratie = cPlatvlak;
        break;
    case cNone:
        break;
    }
    lijsten.Configuratie = -1;
    for (std::size_t i = 0; i < lijsten.Configuraties.size(); ++i) {
        if (lijsten.Configuraties[i] == configuratie) {
            lijsten.Configuratie = static_cast<std::int32_t>(i);
        }
    }

    const std::optional<TweeSchillenKabelwaarden> kabel =
        TweeSchillenKabelwaardenVan(circuit, omgeving);
    const TweeSchillenKabelwaarden w = kabel.value_or(TweeSchillenKabelwaarden{});
    in.T1 = RoundToDecimals(w.T1, 4);
    in.T2 = RoundToDecimals(w.T2, 4);
    in.T3 = RoundToDecimals(w.T3, 4);
    in.Lambda1 = RoundToDecimals(w.Lambda1, 4);
    in.Lambda2 = RoundToDecimals(w.Lambda2, 4);
    in.Wd = RoundToDecimals(w.Wd, 4);
    in.De = type != nullptr ? type->D_ext : 0.0;
    in.s1 = circuit.s / 1000.0;
    in.ThetaOmg = omgeving.ThetaAmb_Ondergronds;
    in.ThetaGel = circuit.ThetaCondMax;
    in.GNat = omgeving.RhoWet;
    in.GDroog = omgeving.RhoDry;

    // The lists as the dialog then shows them, with the number of circuits chosen before where
    // the list still offers it, and the depth to the top of the cables that puts the centre of
    // the group at the circuit's depth.
    VernieuwTweeSchillenLijsten(lijsten);
    const auto kept = std::find(lijsten.Circuits.begin(), lijsten.Circuits.end(), circuits);
    if (kept != lijsten.Circuits.end()) {
        lijsten.Circuit = static_cast<std::int32_t>(kept - lijsten.Circuits.begin());
    }
    in.L = RoundToDecimals(
        circuit.Depth[0] / 1000.0 -
            CentreFactor(lijsten.GekozenAderig(), lijsten.GekozenConfiguratie()) * in.De / 1000.0,
        3);
    return kabel.has_value();
}

TwoZoneRow TwoZoneRowOf(const TNetwerk &netwerk, const TCircuit &circuit)
{
    TwoZoneRow row;
    if (circuit.Kabeltype == nullptr) {
        return row;
    }
    double left = circuit.Xpos[0];
    double right = circuit.Xpos[0];
    row.Count = 0;
    for (const auto &tak : netwerk.TakLijst) {
        const auto *c = dynamic_cast<const TCircuit *>(tak.get());
        if (c == nullptr ||
            (c != &circuit && (IsTakDeleted(*c) || !IsKabelCircuit(*c) || c->Kabeltype == nullptr ||
                               c->Kabeltype->n_cond != circuit.Kabeltype->n_cond ||
                               c->CableConfig != circuit.CableConfig ||
                               !(std::abs(c->Depth[0] - circuit.Depth[0]) < 1.0)))) {
            continue;
        }
        ++row.Count;
        left = std::min(left, c->Xpos[0]);
        right = std::max(right, c->Xpos[0]);
    }
    row.Count = std::max(row.Count, 1);
    row.Spacing = row.Count > 1 ? (right - left) / (row.Count - 1) : 0.0;
    return row;
}

bool TweeSchillenOvernemen(const TNetwerk &netwerk, const TCircuit &circuit, TweeSchillenInvoer &in,
                           TwoZoneRow *rowOut)
{
    if (!netwerk.Omgeving) {
        return false;
    }
    const bool known = TweeSchillenOvernemen(circuit, *netwerk.Omgeving, in);
    const TwoZoneRow row = TwoZoneRowOf(netwerk, circuit);
    TweeSchillenLijsten &lists = in.Lijsten;
    const auto place = std::find(lists.Circuits.begin(), lists.Circuits.end(), row.Count);
    if (place != lists.Circuits.end()) {
        lists.Circuit = static_cast<std::int32_t>(place - lists.Circuits.begin());
        if (row.Count > 1) {
            in.s1 = row.Spacing / 1000.0;
        }
    }
    if (rowOut != nullptr) {
        *rowOut = row;
    }
    return known;
}

} // namespace kelvo
