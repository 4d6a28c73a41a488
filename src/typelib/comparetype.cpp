#include "typelib/comparetype.h"

#include "base/numberformat.h"
#include "base/vertaal.h"
#include "model/vocab.h"
#include "typelib/zoektype.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvo {

namespace {

void AppendPhrase(std::string &report, std::string_view label, const std::string &a,
                  const std::string &b)
{
    report += vertaal("model", label);
    report += ':';
    report += a;
    report += "->";
    report += b;
    report += "; ";
}

template <typename E, typename TextFn>
bool CompareEnum(std::string_view label, E a, E b, TextFn text, std::string &report)
{
    if (a == b)
        return true;
    AppendPhrase(report, label, text(a), text(b));
    return false;
}

// Collects the difference phrases of every property.
struct ReportVisitor {
    std::string &Report;
    bool Equal = true;

    bool Text(std::string_view label, const std::string &a, const std::string &b)
    {
        Equal = CompareTextValue(label, a, b, Report) && Equal;
        return true;
    }
    bool Int(std::string_view label, int32_t a, int32_t b)
    {
        Equal = CompareIntValue(label, a, b, Report) && Equal;
        return true;
    }
    bool Float(std::string_view label, double a, double b)
    {
        Equal = CompareFloatValue(label, a, b, Report) && Equal;
        return true;
    }
    template <typename E, typename TextFn> bool Enum(std::string_view label, E a, E b, TextFn fn)
    {
        Equal = CompareEnum(label, a, b, fn, Report) && Equal;
        return true;
    }
};

// Stops at the first difference; integers with the relative tolerance.
struct EqualVisitor {
    bool Equal = true;

    bool Text(std::string_view, const std::string &a, const std::string &b)
    {
        return Equal = a == b;
    }
    bool Int(std::string_view, int32_t a, int32_t b)
    {
        return Equal = IsNearlyEqual(static_cast<double>(a), static_cast<double>(b));
    }
    bool Float(std::string_view, double a, double b) { return Equal = IsNearlyEqual(a, b); }
    template <typename E, typename TextFn> bool Enum(std::string_view, E a, E b, TextFn)
    {
        return Equal = a == b;
    }
};

// The 48 construction properties of a cable type in their fixed order; the visitor's result
// says whether to go on.
template <typename V> void VisitKabeltypes(const TKabeltype &a, const TKabeltype &b, V &v)
{
    (void)(v.Text(VERTAAL_NOOP("model", "Naam"), a.Naam, b.Naam) &&
           v.Float(VERTAAL_NOOP("model", "Unom"), a.Unom, b.Unom) &&
           v.Int(VERTAAL_NOOP("model", "Aantal geleiders"), a.n_cond, b.n_cond) &&
           v.Enum(VERTAAL_NOOP("model", "Vorm van de geleider"), a.CondConfig, b.CondConfig,
                  GetCondConfigText) &&
           v.Enum(VERTAAL_NOOP("model", "Opbouw van de geleider"), a.CondType, b.CondType,
                  GetCondTypeText) &&
           v.Enum(VERTAAL_NOOP("model", "Materiaal van de geleider"), a.CondMat, b.CondMat,
                  GetCondMatText) &&
           v.Enum(VERTAAL_NOOP("model", "Materiaal van de isolatie"), a.InsMat, b.InsMat,
                  GetInsMatText) &&
           v.Enum(VERTAAL_NOOP("model", "Materiaal van het scherm"), a.ScreenMat, b.ScreenMat,
                  GetScreenMatText) &&
           v.Enum(VERTAAL_NOOP("model", "Materiaal van de afscherming"), a.SheMat, b.SheMat,
                  GetSAMatText) &&
           v.Enum(VERTAAL_NOOP("model", "Soort afscherming"), a.SheConfig, b.SheConfig,
                  GetSheConfigText) &&
           v.Enum(VERTAAL_NOOP("model", "Materiaal van de bedding"), a.BedMat, b.BedMat,
                  GetInsMatText) &&
           v.Enum(VERTAAL_NOOP("model", "Materiaal van de armering"), a.ArmMat, b.ArmMat,
                  GetSAMatText) &&
           v.Enum(VERTAAL_NOOP("model", "Armeringsconfiguratie"), a.ArmConfig, b.ArmConfig,
                  GetArmConfigText) &&
           v.Enum(VERTAAL_NOOP("model", "Soort armering"), a.ArmType, b.ArmType, GetArmTypeText) &&
           v.Enum(VERTAAL_NOOP("model", "Ligging van de draden tapes"), a.ArmLay, b.ArmLay,
                  GetArmLayText) &&
           v.Enum(VERTAAL_NOOP("model", "Materiaal van de buitenmantel"), a.ServMat, b.ServMat,
                  GetProtMatText) &&
           v.Enum(VERTAAL_NOOP("model", "Soort oliekanaal"), a.OilDuct, b.OilDuct,
                  GetOilDuctText) &&
           v.Enum(VERTAAL_NOOP("model", "Materiaal van de pijp"), a.PipeMat, b.PipeMat,
                  GetPipeMatText) &&
           v.Int(VERTAAL_NOOP("model", "Geleideroppervlakte"), a.A_cond, b.A_cond) &&
           v.Float(VERTAAL_NOOP("model", "Diameter van een ronde geleider"), a.d_cond, b.d_cond) &&
           v.Float(VERTAAL_NOOP("model", "Diameter van een intern oliekanaal"), a.d_int_cond,
                   b.d_int_cond) &&
           v.Float(VERTAAL_NOOP("model", "Grootste diameter van een ovale geleider"), a.d_cond_ma,
                   b.d_cond_ma) &&
           v.Float(VERTAAL_NOOP("model", "Kleinste diameter van een ovale geleider"), a.d_cond_mi,
                   b.d_cond_mi) &&
           v.Float(VERTAAL_NOOP("model", "Eigen Rdc"), a.Eigen_Rdc, b.Eigen_Rdc) &&
           v.Float(VERTAAL_NOOP("model", "Eigen ks"), a.Eigen_ks, b.Eigen_ks) &&
           v.Float(VERTAAL_NOOP("model", "Eigen kp"), a.Eigen_kp, b.Eigen_kp) &&
           v.Float(VERTAAL_NOOP("model",
                                "Dikte van het isolatiemateriaal tussen geleider en afscherming"),
                   a.t_1, b.t_1) &&
           v.Float(VERTAAL_NOOP("model", "Dikte van het geleiderscherm"), a.delta_1, b.delta_1) &&
           v.Float(VERTAAL_NOOP("model", "Afschermingoppervlakte"), a.A_she, b.A_she) &&
           v.Float(VERTAAL_NOOP("model", "Externe diameter van een ronde afscherming"), a.D_she_ext,
                   b.D_she_ext) &&
           v.Float(VERTAAL_NOOP("model",
                                "Buitendiameter over de toppen van een geribbelde afscherming"),
                   a.D_oc, b.D_oc) &&
           v.Float(
               VERTAAL_NOOP("model", "Buitendiameter over de dalen van een geribbelde afscherming"),
               a.D_ot, b.D_ot) &&
           v.Float(
               VERTAAL_NOOP(
                   "model",
                   "Grootste diameter over de afzonderlijke afscherming van een ovale geleider"),
               a.d_she_ma, b.d_she_ma) &&
           v.Float(
               VERTAAL_NOOP(
                   "model",
                   "Kleinste diameter over de afzonderlijke afscherming van een ovale geleider"),
               a.d_she_mi, b.d_she_mi) &&
           v.Float(VERTAAL_NOOP("model", "Dikte van de afscherming"), a.t_she, b.t_she) &&
           v.Float(VERTAAL_NOOP("model", "Dikte van de beddinglaag"), a.t_2, b.t_2) &&
           v.Float(VERTAAL_NOOP("model", "Interne diameter van de armering"), a.D_arm_int,
                   b.D_arm_int) &&
           v.Float(VERTAAL_NOOP("model", "Externe diameter van de armering"), a.D_arm_ext,
                   b.D_arm_ext) &&
           v.Float(VERTAAL_NOOP("model", "Grootste diameter over de afzonderlijke armering"),
                   a.d_arm_ma, b.d_arm_ma) &&
           v.Float(VERTAAL_NOOP("model", "Kleinste diameter over de afzonderlijke armering"),
                   a.d_arm_mi, b.d_arm_mi) &&
           v.Float(VERTAAL_NOOP("model", "Diameter van de armeringsdraden"), a.d_wire, b.d_wire) &&
           v.Float(VERTAAL_NOOP("model", "Oppervlakte van de armeringstape"), a.A_tape, b.A_tape) &&
           v.Int(VERTAAL_NOOP("model", "Aantal armeringsdraden"), a.n_wireOrTape, b.n_wireOrTape) &&
           v.Float(VERTAAL_NOOP("model", "Interne diameter van de pijp"), a.D_pipe_int,
                   b.D_pipe_int) &&
           v.Float(VERTAAL_NOOP("model", "Externe diameter van de pijp"), a.D_pipe_ext,
                   b.D_pipe_ext) &&
           v.Float(VERTAAL_NOOP("model", "Externe diameter van de kabel"), a.D_ext, b.D_ext) &&
           v.Float(VERTAAL_NOOP("model", "Diameter over de geslagen aders"), a.Doga, b.Doga) &&
           v.Int(VERTAAL_NOOP("model", "WireType"), a.WireType, b.WireType));
}

// Number of profile values compared: the first type's kind as a count, at most 3456.
int32_t ValueCount(const TPatroonType &first)
{
    return std::min<int32_t>(std::abs(static_cast<int32_t>(first.Soort)), 3456);
}

template <typename V> void VisitPatroonTypes(const TPatroonType &a, const TPatroonType &b, V &v)
{
    if (!v.Text(VERTAAL_NOOP("model", "Naam"), a.Naam, b.Naam) ||
        !v.Int(VERTAAL_NOOP("model", "Soort"), a.Soort, b.Soort))
        return;
    const int32_t n = ValueCount(a);
    for (int32_t i = 1; i <= n; ++i) {
        std::string label = "f" + std::to_string(i);
        if (!v.Float(label, a.f[i], b.f[i]))
            return;
    }
}

} // namespace

bool IsNearlyEqual(double a, double b)
{
    if (a == b)
        return true; // both 0, or identical
    double larger = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) / larger < 0.001;
}

bool CompareTextValue(std::string_view label, const std::string &a, const std::string &b,
                      std::string &report)
{
    if (a == b)
        return true;
    AppendPhrase(report, label, a, b);
    return false;
}

bool CompareIntValue(std::string_view label, int32_t a, int32_t b, std::string &report)
{
    if (a == b)
        return true;
    AppendPhrase(report, label, std::to_string(a), std::to_string(b));
    return false;
}

bool CompareFloatValue(std::string_view label, double a, double b, std::string &report)
{
    if (IsNearlyEqual(a, b))
        return true;
    AppendPhrase(report, label, FloatToCompactStr(a), FloatToCompactStr(b));
    return false;
}

bool CompareCondConfigValue(std::string_view label, TCondConfig a, TCondConfig b,
                            std::string &report)
{
    return CompareEnum(label, a, b, GetCondConfigText, report);
}
bool CompareCondTypeValue(std::string_view label, TCondType a, TCondType b, std::string &report)
{
    return CompareEnum(label, a, b, GetCondTypeText, report);
}
bool CompareCondMatValue(std::string_view label, TCondMat a, TCondMat b, std::string &report)
{
    return CompareEnum(label, a, b, GetCondMatText, report);
}
bool CompareInsMatValue(std::string_view label, TInsMat a, TInsMat b, std::string &report)
{
    return CompareEnum(label, a, b, GetInsMatText, report);
}
bool CompareScreenMatValue(std::string_view label, TScreenMat a, TScreenMat b, std::string &report)
{
    return CompareEnum(label, a, b, GetScreenMatText, report);
}
bool CompareSAMatValue(std::string_view label, TSAMat a, TSAMat b, std::string &report)
{
    return CompareEnum(label, a, b, GetSAMatText, report);
}
bool CompareSheConfigValue(std::string_view label, TSheConfig a, TSheConfig b, std::string &report)
{
    return CompareEnum(label, a, b, GetSheConfigText, report);
}
bool CompareArmConfigValue(std::string_view label, TArmConfig a, TArmConfig b, std::string &report)
{
    return CompareEnum(label, a, b, GetArmConfigText, report);
}
bool CompareArmTypeValue(std::string_view label, TArmType a, TArmType b, std::string &report)
{
    return CompareEnum(label, a, b, GetArmTypeText, report);
}
bool CompareArmLayValue(std::string_view label, TArmLay a, TArmLay b, std::string &report)
{
    return CompareEnum(label, a, b, GetArmLayText, report);
}
bool CompareProtMatValue(std::string_view label, TProtMat a, TProtMat b, std::string &report)
{
    return CompareEnum(label, a, b, GetProtMatText, report);
}
bool CompareOilDuctValue(std::string_view label, TOilDuct a, TOilDuct b, std::string &report)
{
    return CompareEnum(label, a, b, GetOilDuctText, report);
}
bool ComparePipeMatValue(std::string_view label, TPipeMat a, TPipeMat b, std::string &report)
{
    return CompareEnum(label, a, b, GetPipeMatText, report);
}

bool CompareKabeltypes(const TKabeltype &first, const TKabeltype &second, std::string &report)
{
    report.clear();
    ReportVisitor v{report};
    VisitKabeltypes(first, second, v);
    return v.Equal;
}

bool ComparePatroonTypes(const TPatroonType &first, const TPatroonType &second, std::string &report)
{
    report.clear();
    ReportVisitor v{report};
    VisitPatroonTypes(first, second, v);
    return v.Equal;
}

bool AreKabeltypesEqual(const TKabeltype &first, const TKabeltype &second)
{
    EqualVisitor v;
    VisitKabeltypes(first, second, v);
    return v.Equal;
}

bool ArePatroonTypesEqual(const TPatroonType &first, const TPatroonType &second)
{
    EqualVisitor v;
    VisitPatroonTypes(first, second, v);
    return v.Equal;
}

int32_t CountChangedTypes(const TNetwerk &netwerk)
{
    const TypeLibraryIndex library;
    int32_t count = 0;
    for (const auto &tak : netwerk.TakLijst) {
        const TKabeltype *own = nullptr;
        if (const auto *verbinding = dynamic_cast<const TVerbinding *>(tak.get()))
            own = verbinding->Kabeltype.get();
        else if (const auto *circuit = dynamic_cast<const TCircuit *>(tak.get()))
            own = circuit->Kabeltype.get();
        if (own == nullptr)
            continue;
        const TKabeltype *type = library.FindKabeltypeByName(own->Naam);
        if (type != nullptr && !AreKabeltypesEqual(*own, *type))
            ++count;
    }
    for (const auto &patroon : netwerk.PatroonLijst) {
        if (!patroon || !patroon->PatroonType)
            continue;
        const TPatroonType *type = library.FindPatroonTypeByName(patroon->PatroonType->Naam);
        if (type != nullptr && !ArePatroonTypesEqual(*patroon->PatroonType, *type))
            ++count;
    }
    return count;
}

} // namespace kelvo
