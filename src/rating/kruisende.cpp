/*
 * Iterates the derating of two cable circuits that cross at different depths, each heated by the
 * other. KruisendeStartwaarden or KruisendeOvernemen fills the input; BerekenKruisende derives the
 * thermal values per circuit, checks them and then runs a fixed number of rounds. In a round
 * circuit 1 is derated first, its new loss heats circuit 2, and the new loss of circuit 2 heats
 * circuit 1 in the next round. The result holds labels, the series per round and, when something
 * cannot be calculated, the first reason found.
 */
#include "rating/kruisende.h"

#include "base/vertaal.h"
#include "model/data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace kelvo {

namespace {

constexpr double FourPi = 4.0 * std::numbers::pi;

// The number of cables of a circuit by its cores per cable: three single-core cables or one
// three-core cable.
std::int32_t CableCount(std::int32_t n)
{
    // Any other core count gives 0 cables: the sums along the conductor are then empty and yield
    // no rise.
    return n == 1 ? 3 : n == 3 ? 1 : 0;
}

// The lateral place of cable j of c (in phase distances from the middle one): 1, 0, 1 or 0.
double LateralIndex(std::int32_t j, std::int32_t c)
{
    return std::round(std::abs(j - (c - 1) / 2.0));
}

// ln(((La + Lb)^2 + x^2) / ((La - Lb)^2 + x^2)).
double CrossingLog(double La, double Lb, double x)
{
    // Swapping La and Lb changes nothing, so one order of depths serves both circuits. With 1.2
    // and 0.9 at x = 0 this is ln(4.41 / 0.09) = ln 49, about 3.89; equal depths at x = 0 would
    // divide by zero.
    const double sum = La + Lb;
    const double difference = La - Lb;
    return std::log((sum * sum + x * x) / (difference * difference + x * x));
}

// The sums along the conductor of one circuit, heated by the other: their logarithms do not
// depend on the decay constant, so they are summed over the cables once per calculation and
// weighted per round.
class CrossingSums {
public:
    CrossingSums(std::int32_t M, double La, double Lb, double dz, double s, double rho,
                 std::int32_t n, bool direct)
        : m_M(M), m_La(La), m_Lb(Lb), m_dz(dz), m_s(s), m_rho(rho), m_n(n), m_direct(direct)
    {
        // In direct mode m_logs stays empty, as every call goes to CrossingSum instead.
        if (direct) {
            return;
        }
        const std::int32_t c = CableCount(n);
        // A negative M would turn into a huge size in the cast, hence the floor of 0.
        m_logs.assign(static_cast<std::size_t>(std::max(M, 0)), 0.0);
        for (std::int32_t j = 0; j < c; ++j) {
            const double offset = LateralIndex(j, c) * s;
            for (std::int32_t k = 1; k <= M; ++k) {
                // Entry k - 1 gathers interval k over all cables. Three single-core cables lie at
                // offsets s, 0 and s, so the outer two add the same logarithm.
                m_logs[static_cast<std::size_t>(k - 1)] += CrossingLog(La, Lb, offset + k * dz);
            }
        }
    }

    double operator()(double gamma) const
    {
        if (m_direct) {
            return CrossingSum(m_M, m_La, m_Lb, gamma, m_dz, m_s, m_rho, m_n);
        }
        // exp(-k gamma dz) as powers of exp(-gamma dz).
        const double step = std::exp(-gamma * m_dz);
        double weight = 1.0;
        double total = 0.0;
        for (const double log : m_logs) {
            // Multiplied before use, so the first interval already gets exp(-gamma dz), as k
            // starts at 1 in CrossingSum.
            weight *= step;
            total += weight * log;
        }
        // Times this factor the weight of interval k becomes exp(-(k-1) gamma dz) - exp(-k gamma
        // dz), the drop over that interval; together the weights come to 1 - exp(-M gamma dz).
        // With gamma 0 the factor, and so the rise, is 0.
        return m_rho * m_n * (std::exp(gamma * m_dz) - 1.0) / FourPi * total;
    }

private:
    std::int32_t m_M;
    double m_La;
    double m_Lb;
    double m_dz;
    double m_s;
    double m_rho;
    std::int32_t m_n;
    bool m_direct;
    std::vector<double> m_logs;
};

constexpr const char *Context = "TKruisendeForm";

// The translated text with %1 replaced.
std::string Met(const char *text, const std::string &value)
{
    std::string out = vertaal(Context, text);
    const std::size_t at = out.find("%1");
    // Only the first %1 is replaced; a translation without one is returned unchanged.
    return at == std::string::npos ? out : out.replace(at, 2, value);
}

// One circuit as the rounds see it.
struct Circuit {
    // Points into the caller's input and is not owned; it must be set before DeltaW0 or Loss is
    // called, as both read through it unchecked.
    const KruisendeKabel *In = nullptr;
    double Alpha20 = 0.0;
    double TL = 0.0;
    double TR = 0.0;
    double T = 0.0;
    double Limit = 0.0; // the rise allowed for the heating by the other circuit, K
    // The change of the conductor loss per kelvin at a current, or nothing when the denominator is
    // 0 or the value is not finite. For the first starting cable: 665^2 * 0.0000781 * 0.00393 /
    // 1.2751, about 0.106.
    std::optional<double> DeltaW0(double current) const
    {
        const double denominator = Alpha20 * (In->ThetaMax - 20.0) + 1.0;
        if (denominator == 0.0) {
            return std::nullopt;
        }
        const double value = current * current * In->R * Alpha20 / denominator;
        return std::isfinite(value) ? std::optional(value) : std::nullopt;
    }
    // The heat loss per conductor at a current.
    double Loss(double current) const
    {
        // Wd does not depend on the current, so a circuit derated to zero still heats the other
        // one. For the second starting cable: 585^2 * 0.0000615 * 1.135 + 2.01, about 25.9.
        return current * current * In->R * (1.0 + In->Lambda1 + In->Lambda2) + In->Wd;
    }
};

// One round of one circuit: the current of the round (for the change of losses), the rise
// already there from the other circuit and the heat per conductor of the other circuit. Adds the
// rise, the derating factor and the current after the round; false when the round cannot be
// completed.
bool Round(const Circuit &c, const CrossingSums &sums, double current, double risePresent,
           double heat, std::vector<double> &rise, std::vector<double> &df,
           std::vector<double> &currents)
{
    // The current and the rise arrive by value, since the caller takes them from the same vectors
    // that grow at the end of this function.
    const auto dW0 = c.DeltaW0(current);
    if (!dW0) {
        return false;
    }
    // The part of the limit already used up by the other circuit lowers the change of losses in
    // proportion.
    const double dW = *dW0 * (1.0 - risePresent / c.Limit);
    const double underGamma = (1.0 - dW * c.T) * c.TL / c.TR;
    // Written as a negated comparison so that NaN is refused too; the square root below needs a
    // value of 0 or more.
    if (!(underGamma >= 0.0) || !std::isfinite(underGamma)) {
        return false;
    }
    const double theta = heat * sums(std::sqrt(underGamma));
    // A rise above a positive limit makes this negative and ends the round; a rise equal to the
    // limit is still accepted and gives a current of 0.
    const double underDf = 1.0 - theta / c.Limit;
    if (!std::isfinite(theta) || !(underDf >= 0.0) || !std::isfinite(underDf)) {
        return false;
    }
    // Losses go with the square of the current, hence the root: a rise of 19 % of the limit leaves
    // a factor of 0.9.
    const double factor = std::sqrt(underDf);
    // The factor applies to the isolated current, not to that of the previous round, so factors do
    // not pile up over the rounds.
    const double after = factor * c.In->IIsol;
    if (!std::isfinite(after) || !std::isfinite(c.Loss(after))) {
        return false;
    }
    // Appended only after every check has passed, so a failed round leaves the three series as
    // they were.
    rise.push_back(theta);
    df.push_back(factor);
    currents.push_back(after);
    return true;
}

} // namespace

// Any material other than kmAluminium gets the copper value.
double KruisRhoCr(TKruisMateriaal materiaal)
{
    return materiaal == kmAluminium ? 0.0049 : 0.0026;
}

double KruisAlpha20(TKruisMateriaal materiaal)
{
    return materiaal == kmAluminium ? 0.00492 : 0.00393;
}

// Three single-core cables at 1.2 m crossing one three-core cable at 0.9 m. The depths must
// differ, or BerekenKruisende refuses the input. The fields outside Kabel keep the defaults of
// KruisendeInvoer.
KruisendeInvoer KruisendeStartwaarden()
{
    KruisendeInvoer in;
    in.Kabel[0] = {.Opp = 300.0,
                   .IIsol = 665.0,
                   .Materiaal = kmKoper,
                   .ThetaMax = 90.0,
                   .R = 0.0000781,
                   .Lambda1 = 0.089,
                   .Lambda2 = 0.0,
                   .T1 = 0.214,
                   .T2 = 0.0,
                   .T3 = 0.104,
                   .T4 = 1.427,
                   .L = 1.2,
                   .d = 0.072,
                   .n = 1,
                   .Wd = 0.0};
    in.Kabel[1] = {.Opp = 400.0,
                   .IIsol = 585.0,
                   .Materiaal = kmKoper,
                   .ThetaMax = 85.0,
                   .R = 0.0000615,
                   .Lambda1 = 0.135,
                   .Lambda2 = 0.0,
                   .T1 = 0.835,
                   .T2 = 0.0,
                   .T3 = 0.09,
                   .T4 = 0.445,
                   .L = 0.9,
                   .d = 0.0,
                   .n = 3,
                   .Wd = 2.01};
    return in;
}

// The rise at the crossing itself, without the decay along the conductor that CrossingSum takes
// into account. BerekenKruisende uses it for the first round, when there is no earlier rise to
// start from.
std::optional<double> MutualRise(double rho, std::int32_t n, double La, double Lb, double s,
                                 double W)
{
    // Equal depths would divide by zero in the logarithm.
    if (La == Lb) {
        return std::nullopt;
    }
    const double sum = La + Lb;
    const double difference = La - Lb;
    const double factor = rho * W * n / FourPi;
    double rise = factor * std::log(sum * sum / (difference * difference));
    if (n == 1) {
        // The two outer single-core cables lie at distance s and count alike. With depths 1.2 and
        // 0.9 and s = 0.072 each adds a logarithm of about 3.84, against 3.89 for the middle
        // cable.
        rise += 2.0 * factor * CrossingLog(La, Lb, s);
    }
    return std::isfinite(rise) ? std::optional(rise) : std::nullopt;
}

// The plain form of the sum in CrossingSums, with an exponential for every term; apart from
// rounding both give the same rise. The logarithm of interval k is taken at its far end, k dz.
double CrossingSum(std::int32_t M, double La, double Lb, double gamma, double dz, double s,
                   double rho, std::int32_t n)
{
    const std::int32_t c = CableCount(n);
    double total = 0.0;
    for (std::int32_t j = 0; j < c; ++j) {
        const double offset = LateralIndex(j, c) * s;
        for (std::int32_t k = 1; k <= M; ++k) {
            total += std::exp(-k * gamma * dz) * CrossingLog(La, Lb, offset + k * dz);
        }
    }
    return rho * n * (std::exp(gamma * dz) - 1.0) / FourPi * total;
}

std::pair<double, double> KruisAsBereik(const std::vector<double> &a, const std::vector<double> &b)
{
    // Starting inverted makes lo > hi the sign that no value was seen; two empty series then give
    // 0 to 1. NaN values fail both comparisons and are passed over.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const auto *series : {&a, &b}) {
        for (const double v : *series) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (lo > hi) {
        return {0.0, 1.0};
    }
    // 2 % beyond the extremes (for positive values 0.98 and 1.02 times them); a negative value
    // stays within the range as well.
    return {lo - 0.02 * std::abs(lo), hi + 0.02 * std::abs(hi)};
}

// The flag direct only chooses how the sums are evaluated. On failure the labels of the derived
// values remain, the series are empty and Reden tells why.
KruisendeResultaat BerekenKruisende(const KruisendeInvoer &in, bool direct)
{
    KruisendeResultaat r;
    std::array<Circuit, 2> circuits;
    bool valid = true;
    // The first check that fails tells the reason.
    const auto fails = [&r](bool failed, std::string reason) {
        // Because later failures do not overwrite the reason, the calls must run from the specific
        // checks to the general ones.
        if (failed && r.Reden.empty()) {
            r.Reden = std::move(reason);
        }
    };
    for (std::size_t k = 0; k < 2; ++k) {
        const KruisendeKabel &kabel = in.Kabel[k];
        KruisendeKarakteristiek &out = r.Kabel[k];
        Circuit &c = circuits[k];
        c.In = &kabel;
        c.Alpha20 = KruisAlpha20(kabel.Materiaal);
        out.Alpha20 = c.Alpha20;
        const double n = kabel.n;
        // Opp goes from mm2 to m2: 300 mm2 of copper gives 0.0026 / 0.0003, about 8.67. An Opp of
        // 0 gives infinity here, which is why the label below is handed its own condition.
        c.TL = KruisRhoCr(kabel.Materiaal) / (kabel.Opp * 1e-6);
        c.TR = kabel.T1 + n * (kabel.T2 + kabel.T3 + kabel.T4);
        // The same resistances as in TR, but each weighted by the losses flowing through it: T2
        // also carries the Lambda1 part, T3 and T4 both Lambda parts.
        c.T = kabel.T1 + n * ((1.0 + kabel.Lambda1) * kabel.T2 +
                              (1.0 + kabel.Lambda1 + kabel.Lambda2) * (kabel.T3 + kabel.T4));
        const double dThetaMax = kabel.ThetaMax - in.ThetaAmb;
        // The dielectric loss arises within the insulation, so only half of T1 counts. For the
        // second starting cable: 2.01 * (0.4175 + 3 * 0.535), about 4.07 K.
        const double dThetaD = kabel.Wd * (kabel.T1 / 2.0 + n * (kabel.T2 + kabel.T3 + kabel.T4));
        const auto dW0 = c.DeltaW0(kabel.IIsol);
        out.TL = FixedLabel(c.TL, 2, kabel.Opp != 0.0);
        out.TR = FixedLabel(c.TR, 2);
        out.T = FixedLabel(c.T, 2);
        out.DThetaMax = FixedLabel(dThetaMax, 0, kabel.ThetaMax >= in.ThetaAmb);
        out.DThetaD = FixedLabel(dThetaD, 2);
        out.DW0Ini = FixedLabel(dW0.value_or(0.0), 4, dW0.has_value());
        c.Limit = dThetaMax - dThetaD;
        // The order matters: dW0 is dereferenced only after the check on DW0Ini, which was handed
        // dW0.has_value(). The product further on is what Round takes the root of when no rise is
        // present yet; for the first starting cable it is about 3.97.
        const bool cableValid = out.TL.Geldig() && out.DW0Ini.Geldig() && out.DThetaMax.Geldig() &&
                                c.Limit != 0.0 && std::isfinite(c.Limit) && c.TR != 0.0 &&
                                std::isfinite(c.T) && (1.0 - *dW0 * c.T) * c.TL / c.TR >= 0.0 &&
                                kabel.IIsol != 0.0;
        valid = valid && cableValid;
        const std::string number = std::to_string(k + 1);
        fails(kabel.Opp == 0.0,
              Met(VERTAAL_NOOP("TKruisendeForm", "Kabel %1: Opp geleider is 0."), number));
        fails(kabel.IIsol == 0.0,
              Met(VERTAAL_NOOP("TKruisendeForm", "Kabel %1: I_isol is 0."), number));
        fails(!out.DThetaMax.Geldig(),
              Met(VERTAAL_NOOP("TKruisendeForm", "Kabel %1: θ_max ligt onder θamb."), number));
        fails(c.TR == 0.0,
              Met(VERTAAL_NOOP("TKruisendeForm", "Kabel %1: T1, T2, T3 en T4 zijn samen 0."),
                  number));
        fails(!cableValid,
              Met(VERTAAL_NOOP("TKruisendeForm",
                               "Kabel %1: met deze gegevens is geen derating te berekenen."),
                  number));
    }
    const KruisendeKabel &k1 = in.Kabel[0];
    const KruisendeKabel &k2 = in.Kabel[1];
    const double w20 = circuits[1].Loss(k2.IIsol);
    // The rise in circuit 1 takes the cores and phase distance of circuit 2, the one that heats,
    // at its full isolated current.
    const auto rise21 = MutualRise(in.g, k2.n, k1.L, k2.L, k2.d, w20);
    r.AllParsValid = valid && rise21.has_value() && std::isfinite(w20);
    fails(k1.L == k2.L,
          vertaal("TKruisendeForm",
                  "Kabel 1 en kabel 2 liggen op dezelfde diepte L: ze kruisen niet."));
    fails(!r.AllParsValid,
          vertaal("TKruisendeForm", "Met deze gegevens is geen derating te berekenen."));

    // The number of rounds and of intervals must lie within the limits of their fields: beyond
    // them nothing is run (no rounds at all, or more than the memory holds).
    const std::int32_t N = in.nIter;
    const std::int32_t M = in.nSpatInt;
    // Both counts share one range and one message. At least one round must run, because the final
    // labels read the last element of each series.
    const bool countsValid = N >= KruisMinIteraties && N <= KruisMaxIteraties &&
                             M >= KruisMinIteraties && M <= KruisMaxIteraties;
    fails(!countsValid,
          Met(VERTAAL_NOOP("TKruisendeForm", "Het aantal iteraties ligt niet tussen 1 en %1."),
              std::to_string(KruisMaxIteraties)));
    if (r.AllParsValid && countsValid) {
        const std::size_t rounds = static_cast<std::size_t>(N);
        for (auto *v : {&r.df1, &r.df2, &r.del_th1, &r.del_th2}) {
            v->reserve(rounds);
        }
        // One more than the rounds: element k is the current entering round k, element k + 1 the
        // one after it, and element 0 the isolated current.
        r.i1.reserve(rounds + 1);
        r.i2.reserve(rounds + 1);
        r.i1.push_back(k1.IIsol);
        r.i2.push_back(k2.IIsol);
        // Circuit 1 is heated by circuit 2 (its phase distance and cores), circuit 2 by 1.
        const CrossingSums sums1(M, k1.L, k2.L, in.dz, k2.d, in.g, k2.n, direct);
        const CrossingSums sums2(M, k1.L, k2.L, in.dz, k1.d, in.g, k1.n, direct);
        bool completed = true;
        double heat2 = w20;
        // There is no test for convergence: all rounds run unless one cannot be completed.
        for (std::size_t k = 0; k < rounds && completed; ++k) {
            completed = Round(circuits[0], sums1, r.i1[k], k == 0 ? *rise21 : r.del_th1[k - 1],
                              heat2, r.del_th1, r.df1, r.i1);
            if (!completed) {
                break;
            }
            // Taken from the current just appended, so circuit 2 already feels the derating of
            // circuit 1 in this same round; changing the order of the two would change the values
            // per round.
            const double heat1 = circuits[0].Loss(r.i1[k + 1]);
            double present2 = 0.0;
            if (k == 0) {
                const auto rise12 = MutualRise(in.g, k1.n, k1.L, k2.L, k1.d, heat1);
                completed = rise12.has_value();
                present2 = rise12.value_or(0.0);
            } else {
                present2 = r.del_th2[k - 1];
            }
            // Without a valid starting rise the round of circuit 2 is skipped.
            completed = completed &&
                        Round(circuits[1], sums2, r.i2[k], present2, heat1, r.del_th2, r.df2, r.i2);
            heat2 = circuits[1].Loss(r.i2.back());
        }
        r.DFValid = completed;
        fails(!completed,
              Met(VERTAAL_NOOP("TKruisendeForm",
                               "De iteratie stopt in ronde %1: daarin is geen derating te "
                               "berekenen."),
                  std::to_string(std::max(r.df1.size(), r.df2.size()) + 1)));
    }
    if (r.DFValid) {
        for (std::size_t k = 0; k < 2; ++k) {
            const auto &rise = k == 0 ? r.del_th1 : r.del_th2;
            const auto &df = k == 0 ? r.df1 : r.df2;
            const auto &currents = k == 0 ? r.i1 : r.i2;
            r.Kabel[k].FinalDTheta = FixedLabel(rise.back(), 1);
            r.Kabel[k].DF = FixedLabel(df.back(), 2);
            r.Kabel[k].IDerated = FixedLabel(currents.back(), 2);
        }
    } else {
        // Drops the rounds that did succeed, along with the starting currents, so no half-finished
        // series is left for a reader.
        for (auto *v : {&r.df1, &r.df2, &r.i1, &r.i2, &r.del_th1, &r.del_th2}) {
            v->clear();
        }
    }
    return r;
}

std::array<const TCircuit *, 2> KruisendeCircuits(const TNetwerk &netwerk)
{
    const auto found = SelectedCableCircuits(netwerk, 2);
    // More than two circuits gives no pair at all rather than the first two; with a single one the
    // second pointer is null.
    if (found.size() > 2) {
        return {nullptr, nullptr};
    }
    return {found.size() > 0 ? found[0] : nullptr, found.size() > 1 ? found[1] : nullptr};
}

// Fills a cable from a circuit of the location. IIsol, R and T4 are reset to 0 and must be entered
// afterwards: BerekenKruisende refuses an IIsol of 0. The core count n is not written.
void KruisendeOvernemen(const TCircuit &circuit, KruisendeKabel &kabel)
{
    const TKabeltype *type = circuit.Kabeltype.get();
    kabel.Opp = type != nullptr ? type->A_cond : 0.0;
    kabel.IIsol = 0.0;
    kabel.R = 0.0;
    kabel.T4 = 0.0;
    // Without a cable type, or with another conductor material, the material already in kabel
    // stays.
    if (type != nullptr && type->CondMat == cmCu) {
        kabel.Materiaal = kmKoper;
    } else if (type != nullptr && type->CondMat == cmAl) {
        kabel.Materiaal = kmAluminium;
    }
    kabel.ThetaMax = circuit.ThetaCondMax;
    // Without results the loss factors, T1 to T3 and Wd become 0 rather than keeping values of an
    // earlier circuit.
    const TResults *results = circuit.Results.get();
    kabel.Lambda1 = results != nullptr ? results->Lambda1[1] : 0.0;
    kabel.Lambda2 = results != nullptr ? results->Lambda2 : 0.0;
    kabel.T1 = results != nullptr ? results->T1 : 0.0;
    kabel.T2 = results != nullptr ? results->T2 : 0.0;
    kabel.T3 = results != nullptr ? results->T3 : 0.0;
    kabel.Wd = results != nullptr ? results->Dielectrischverlies : 0.0;
    // From mm to m, the unit of the crossing formulas: 72 becomes 0.072.
    kabel.d = circuit.Distance / 1000.0;
    kabel.L = circuit.Depth[0] / 1000.0;
}

} // namespace kelvo
