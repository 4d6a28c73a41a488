/*
 * Compares two networks and collects the differing attributes of matching objects, plus the
 * objects that have no counterpart. VergelijkNetwerken first compares the data of the networks
 * themselves, then lets SetCopyObjects store the counterpart of each branch, text and legend in
 * its CopyObject, and then walks the lists of A. CopyObject is the shared state between those
 * steps, so the search must have finished before these lists are walked. Behaviours, growths and
 * patterns are looked up on the spot instead. The pair functions pass single attributes to the
 * primitives, which record a row through Add when the values differ.
 */
#include "reports/compare.h"

#include "base/numberformat.h"
#include "base/threadutils.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/deleted.h"
#include "model/netutils.h"
#include "model/objref.h"
#include "model/vocab.h"
#include "reports/zoekcompare.h"

#include <algorithm>
#include <cstdlib>

namespace kelvo {

namespace {

std::string T(std::string_view text)
{
    return vertaal("reports", text);
}

// The row keeps the addresses of both objects, not copies, so the networks have to stay alive and
// unchanged in layout for as long as the rows are used. The two texts are taken by value and moved
// into the row.
void Add(const ModelObject *AObj, const ModelObject *BObj, const std::string &naam, std::string a,
         std::string b, bool numeriek, TVerschilLijst &Verschillen)
{
    auto v = std::make_unique<TVerschil>();
    v->AObject = AObj;
    v->BObject = BObj;
    v->Attribuutnaam = naam;
    v->A = std::move(a);
    v->B = std::move(b);
    v->Numeriek = numeriek;
    Verschillen.push_back(std::move(v));
}

// The number of values of a profile of the kind: its absolute value, but 288 and 864 for the
// kinds -289 and -865.
std::int32_t ProfielWaarden(std::int16_t soort)
{
    // The absolute value would be one too high for these two kinds: -289 would give 289 instead of
    // 288.
    if (soort == -289)
        return 288;
    if (soort == -865)
        return 864;
    // Widening before std::abs keeps the lowest 16-bit value, -32768, in range.
    return std::abs(static_cast<std::int32_t>(soort));
}

// One of the three loops of SetCopyObjects: iteration i sets CopyObject of object i only.
template <typename T, typename Zoek>
void CopyObjectLoop(const std::vector<std::unique_ptr<T>> &list, int loop, Zoek zoek,
                    const CompareOptions &options)
{
    auto iteration = [&](std::int32_t i) {
        // The callback runs before the null test, so it also sees the index of an empty slot.
        // Without Serial it can be called from several threads at once and in any order.
        if (options.Iteration)
            options.Iteration(loop, i);
        T *object = list[static_cast<std::size_t>(i)].get();
        if (object == nullptr)
            return;
        // The old counterpart is cleared first, so the search does not meet a stale pointer and
        // none is left behind if the search throws.
        object->CopyObject = nullptr;
        object->CopyObject = zoek(*object);
    };
    const auto count = static_cast<std::int32_t>(list.size());
    // An empty list has to stop here, because the last index passed to the pool below would be -1.
    if (count == 0)
        return;
    // Serial runs the same iterations on the calling thread in list order, which makes the
    // sequence of callbacks predictable.
    if (options.Serial) {
        for (std::int32_t i = 0; i < count; ++i)
            iteration(i);
        return;
    }
    TThreadPool *pool = options.Pool != nullptr ? options.Pool : GetThreadPool();
    // The upper bound is the last index, not the count: three objects give 0 to 2. No lock is
    // needed for CopyObject, since each iteration writes that of its own object. The lambda and
    // what it captures live on this stack frame, so the call has to last until all iterations are
    // done.
    pool->ParallelFor(0, count - 1, iteration);
}

} // namespace

// --- primitives ---

void CompareBoolAttr(const ModelObject *AObj, const ModelObject *BObj, bool A, bool B,
                     const std::string &Naam, TVerschilLijst &Verschillen)
{
    // The words are fixed English and are not translated, unlike most attribute names.
    if (A != B)
        Add(AObj, BObj, Naam, A ? "True" : "False", B ? "True" : "False", false, Verschillen);
}

void CompareIntAttr(const ModelObject *AObj, const ModelObject *BObj, std::int64_t A,
                    std::int64_t B, const std::string &Naam, TVerschilLijst &Verschillen)
{
    if (A != B)
        Add(AObj, BObj, Naam, std::to_string(A), std::to_string(B), true, Verschillen);
}

void CompareRealAttr(const ModelObject *AObj, const ModelObject *BObj, double A, double B,
                     const std::string &Naam, TVerschilLijst &Verschillen)
{
    // The comparison is exact, without a tolerance. Written this way, a NaN on either side counts
    // as a difference, even against another NaN.
    if (!(A == B))
        Add(AObj, BObj, Naam, FloatToCompactStr(A), FloatToCompactStr(B), true, Verschillen);
}

void CompareStrAttr(const ModelObject *AObj, const ModelObject *BObj, const std::string &A,
                    const std::string &B, const std::string &Naam, TVerschilLijst &Verschillen)
{
    if (A != B)
        Add(AObj, BObj, Naam, A, B, false, Verschillen);
}

void CompareTextAttr(const ModelObject *AObj, const ModelObject *BObj, const std::string &A,
                     const std::string &B, const std::string &Naam, TVerschilLijst &Verschillen)
{
    // Case is ignored only for the decision; a recorded row shows both texts as they are written.
    if (!SameTextIgnoreCase(A, B))
        Add(AObj, BObj, Naam, A, B, false, Verschillen);
}

bool StringListsEqual(const TStringList &A, const TStringList &B, bool Ordered)
{
    if (A.size() != B.size())
        return false;
    // The ordered comparison is also the strict one: it looks at position and case, while the
    // search below ignores both. {"A", "b"} and {"B", "a"} are equal only when unordered.
    if (Ordered)
        return A == B;
    for (const std::string &line : A)
        if (std::none_of(B.begin(), B.end(),
                         [&line](const std::string &b) { return SameTextIgnoreCase(line, b); }))
            return false;
    return true;
}

void CompareStringListAttr(const ModelObject *AObj, const ModelObject *BObj, const TStringList &A,
                           const TStringList &B, bool Ordered, const std::string &Naam,
                           TVerschilLijst &Verschillen)
{
    // The row has empty values on both sides: it tells that the lists differ, not which lines.
    if (!StringListsEqual(A, B, Ordered))
        Add(AObj, BObj, Naam, "", "", false, Verschillen);
}

void CompareRealArrayAttr(const ModelObject *AObj, const ModelObject *BObj,
                          std::span<const double> A, std::span<const double> B, std::int32_t LimitA,
                          std::int32_t LimitB, const std::string &Naam, TVerschilLijst &Verschillen)
{
    // The positions compared on each side: 0 up to and including the limit and the last one.
    auto count = [](std::span<const double> values, std::int32_t limit) -> std::size_t {
        // Both tests protect the line below: size() - 1 would wrap around for an empty span, and a
        // negative limit would become a huge unsigned number.
        if (values.empty() || limit < 0)
            return 0;
        // With limit 24, a span of 100 values gives min(99, 24) + 1 = 25 positions, and a span of
        // 10 gives min(9, 24) + 1 = 10.
        return std::min(values.size() - 1, static_cast<std::size_t>(limit)) + 1;
    };
    const std::size_t n = count(A, LimitA);
    // Unequal counts already decide the outcome and keep the loop from starting, so B[i] stays
    // within the positions counted for B.
    bool differ = n != count(B, LimitB);
    // Unlike CompareRealAttr, this compares the values as written, so two numbers with the same
    // compact text are equal here. The loop stops at the first difference, because one row stands
    // for the whole array.
    for (std::size_t i = 0; i < n && !differ; ++i)
        differ = FloatToCompactStr(A[i]) != FloatToCompactStr(B[i]);
    if (differ)
        Add(AObj, BObj, Naam, "", "", false, Verschillen);
}

// --- pairs ---

void CompareEnvironments(const TOmgeving &A, const TOmgeving &B, TVerschilLijst &V)
{
    const ModelObject *a = &A;
    const ModelObject *b = &B;
    // The laying is compared by its text and comes first, because it decides which of the fields
    // below have a meaning on both sides.
    CompareStrAttr(a, b, GetLayText(A.Lay), GetLayText(B.Lay), "Lay", V);
    // Both sides need to lie in air, but not in the same way, as the exact laying is not compared
    // here.
    if (IsLayInAir(A.Lay) && IsLayInAir(B.Lay))
        CompareRealAttr(a, b, A.ThetaAmb_Bovengronds, B.ThetaAmb_Bovengronds,
                        vertaal("reports", "Luchttemperatuur"), V);
    // Fields that belong to one laying are compared only if both environments have that laying.
    // With lBurriedNoDrying against lBurriedPartialDrying the result is a "Lay" row, without rows
    // for ground temperature, critical isotherm or ground resistance.
    const auto both = [&](TLay lay) { return A.Lay == lay && B.Lay == lay; };
    if (both(lBurriedNoDrying))
        CompareRealAttr(a, b, A.ThetaAmb_Ondergronds, B.ThetaAmb_Ondergronds,
                        vertaal("reports", "Grondtemperatuur"), V);
    if (both(lBurriedPartialDrying))
        CompareRealAttr(a, b, A.ThetaX_Gedeeltelijk, B.ThetaX_Gedeeltelijk,
                        vertaal("reports", "Kritische isotherm"), V);
    if (both(lBurriedAvoidDrying))
        CompareRealAttr(a, b, A.ThetaX_Voorkomen, B.ThetaX_Voorkomen,
                        vertaal("reports", "Maximale temperatuur buitenmantel"), V);
    if (both(lBurriedNoDrying))
        CompareRealAttr(a, b, A.RhoGround, B.RhoGround, vertaal("reports", "Grondweerstand"), V);
    if (both(lBurriedPartialDrying)) {
        CompareRealAttr(a, b, A.RhoDry, B.RhoDry, vertaal("reports", "Grondweerstand droge grond"),
                        V);
        CompareRealAttr(a, b, A.RhoWet, B.RhoWet, vertaal("reports", "Grondweerstand natte grond"),
                        V);
    }
    // This field, the frequency and the diffusivity are compared whatever the laying is.
    CompareBoolAttr(a, b, A.GelijkbelasteCircuits, B.GelijkbelasteCircuits,
                    vertaal("reports", "Gelijkbelaste circuits"), V);
    CompareRealAttr(a, b, A.freq, B.freq, vertaal("reports", "Frequentie"), V);
    CompareRealAttr(a, b, A.Warmtediffusiviteit, B.Warmtediffusiviteit,
                    vertaal("reports", "Warmtediffusiviteit"), V);
    if (both(lSolar))
        CompareIntAttr(a, b, A.HSol, B.HSol, vertaal("reports", "Zonintensiteit"), V);
    CompareBoolAttr(a, b, A.Geul.CableInTrough, B.Geul.CableInTrough,
                    vertaal("reports", "Kabels in geul"), V);
    // If just one side has a trough, the row above tells it, and the filling details of the other
    // side would be compared with values that are not in use.
    if (A.Geul.CableInTrough && B.Geul.CableInTrough) {
        CompareStrAttr(a, b, GetTroughFillingText(A.Geul.TroughFilling),
                       GetTroughFillingText(B.Geul.TroughFilling), vertaal("reports", "Vulling"),
                       V);
        CompareRealAttr(a, b, A.Geul.RhoFilling, B.Geul.RhoFilling,
                        vertaal("reports", "Grondweerstand van het zand"), V);
        CompareRealAttr(a, b, A.Geul.Perimeter, B.Geul.Perimeter,
                        vertaal("reports", "Effectieve perimeter"), V);
    }
    CompareBoolAttr(a, b, A.Buisbank.Aanwezig, B.Buisbank.Aanwezig, vertaal("reports", "Buisbank"),
                    V);
    // The same rule holds for the duct bank: its position, size and resistance count only when it
    // is present on both sides.
    if (A.Buisbank.Aanwezig && B.Buisbank.Aanwezig) {
        CompareIntAttr(a, b, A.Buisbank.Y, B.Buisbank.Y, vertaal("reports", "Diepte"), V);
        CompareIntAttr(a, b, A.Buisbank.Width, B.Buisbank.Width, vertaal("reports", "Breedte"), V);
        CompareIntAttr(a, b, A.Buisbank.Height, B.Buisbank.Height, vertaal("reports", "Hoogte"), V);
        CompareRealAttr(a, b, A.Buisbank.Rho, B.Buisbank.Rho,
                        vertaal("reports", "Thermische weerstand"), V);
    }
}

namespace {

void CompareKabeltypes(const TCircuit &ca, const TCircuit &cb, const TKabeltype &A,
                       const TKabeltype &B, TVerschilLijst &V)
{
    // The rows are attached to the two circuits and not to their cable types, so the prefix in the
    // name is what shows that the attribute belongs to the type.
    const ModelObject *a = &ca;
    const ModelObject *b = &cb;
    const std::string prefix = vertaal("reports", "Kabeltype") + ".";
    // The labels below are passed on untranslated and are translated here, after which the
    // translated prefix is put in front.
    auto name = [&prefix](const char *label) { return prefix + T(label); };
    auto real = [&](const char *label, double x, double y) {
        CompareRealAttr(a, b, x, y, name(label), V);
    };
    auto integer = [&](const char *label, std::int64_t x, std::int64_t y) {
        CompareIntAttr(a, b, x, y, name(label), V);
    };
    auto text = [&](const char *label, const std::string &x, const std::string &y) {
        CompareStrAttr(a, b, x, y, name(label), V);
    };
    real(VERTAAL_NOOP("reports", "Unom"), A.Unom, B.Unom);
    integer(VERTAAL_NOOP("reports", "Aantal geleiders"), A.n_cond, B.n_cond);
    // Shapes, materials and other coded choices are compared through their display texts, so a row
    // is readable as it is. Two codes with the same text therefore give no row.
    text(VERTAAL_NOOP("reports", "Vorm van de geleider"), GetCondConfigText(A.CondConfig),
         GetCondConfigText(B.CondConfig));
    text(VERTAAL_NOOP("reports", "Opbouw van de geleider"), GetCondTypeText(A.CondType),
         GetCondTypeText(B.CondType));
    text(VERTAAL_NOOP("reports", "Materiaal van de geleider"), GetCondMatText(A.CondMat),
         GetCondMatText(B.CondMat));
    text(VERTAAL_NOOP("reports", "Materiaal van de isolatie"), GetInsMatText(A.InsMat),
         GetInsMatText(B.InsMat));
    text(VERTAAL_NOOP("reports", "Materiaal van het scherm"), GetScreenMatText(A.ScreenMat),
         GetScreenMatText(B.ScreenMat));
    text(VERTAAL_NOOP("reports", "Materiaal van de afscherming"), GetSAMatText(A.SheMat),
         GetSAMatText(B.SheMat));
    text(VERTAAL_NOOP("reports", "Soort afscherming"), GetSheConfigText(A.SheConfig),
         GetSheConfigText(B.SheConfig));
    text(VERTAAL_NOOP("reports", "Materiaal van de bedding"), GetInsMatText(A.BedMat),
         GetInsMatText(B.BedMat));
    text(VERTAAL_NOOP("reports", "Materiaal van de armering"), GetSAMatText(A.ArmMat),
         GetSAMatText(B.ArmMat));
    text(VERTAAL_NOOP("reports", "Armeringsconfiguratie"), GetArmConfigText(A.ArmConfig),
         GetArmConfigText(B.ArmConfig));
    text(VERTAAL_NOOP("reports", "Soort armering"), GetArmTypeText(A.ArmType),
         GetArmTypeText(B.ArmType));
    text(VERTAAL_NOOP("reports", "Ligging van de draden tapes"), GetArmLayText(A.ArmLay),
         GetArmLayText(B.ArmLay));
    text(VERTAAL_NOOP("reports", "Materiaal van de buitenmantel"), GetProtMatText(A.ServMat),
         GetProtMatText(B.ServMat));
    text(VERTAAL_NOOP("reports", "Soort oliekanaal"), GetOilDuctText(A.OilDuct),
         GetOilDuctText(B.OilDuct));
    text(VERTAAL_NOOP("reports", "Materiaal van de pijp"), GetPipeMatText(A.PipeMat),
         GetPipeMatText(B.PipeMat));
    integer(VERTAAL_NOOP("reports", "Geleideroppervlakte"), A.A_cond, B.A_cond);
    real(VERTAAL_NOOP("reports", "Diameter van een ronde geleider"), A.d_cond, B.d_cond);
    real(VERTAAL_NOOP("reports", "Diameter van een intern oliekanaal"), A.d_int_cond, B.d_int_cond);
    real(VERTAAL_NOOP("reports", "Grootste diameter van een ovale geleider"), A.d_cond_ma,
         B.d_cond_ma);
    real(VERTAAL_NOOP("reports", "Kleinste diameter van een ovale geleider"), A.d_cond_mi,
         B.d_cond_mi);
    real(VERTAAL_NOOP("reports", "Eigen Rdc"), A.Eigen_Rdc, B.Eigen_Rdc);
    real(VERTAAL_NOOP("reports", "Eigen ks"), A.Eigen_ks, B.Eigen_ks);
    real(VERTAAL_NOOP("reports", "Eigen kp"), A.Eigen_kp, B.Eigen_kp);
    real(VERTAAL_NOOP("reports", "Dikte van het isolatiemateriaal tussen geleider en afscherming"),
         A.t_1, B.t_1);
    real(VERTAAL_NOOP("reports", "Dikte van het geleiderscherm"), A.delta_1, B.delta_1);
    real(VERTAAL_NOOP("reports", "Afschermingoppervlakte"), A.A_she, B.A_she);
    real(VERTAAL_NOOP("reports", "Externe diameter van een ronde afscherming"), A.D_she_ext,
         B.D_she_ext);
    real(VERTAAL_NOOP("reports", "Buitendiameter over de toppen van een geribbelde afscherming"),
         A.D_oc, B.D_oc);
    real(VERTAAL_NOOP("reports", "Buitendiameter over de dalen van een geribbelde afscherming"),
         A.D_ot, B.D_ot);
    real(VERTAAL_NOOP("reports",
                      "Grootste diameter over de afzonderlijke afscherming van een ovale geleider"),
         A.d_she_ma, B.d_she_ma);
    real(VERTAAL_NOOP("reports",
                      "Kleinste diameter over de afzonderlijke afscherming van een ovale geleider"),
         A.d_she_mi, B.d_she_mi);
    real(VERTAAL_NOOP("reports", "Dikte van de afscherming"), A.t_she, B.t_she);
    real(VERTAAL_NOOP("reports", "Dikte van de beddinglaag"), A.t_2, B.t_2);
    real(VERTAAL_NOOP("reports", "Interne diameter van de armering"), A.D_arm_int, B.D_arm_int);
    real(VERTAAL_NOOP("reports", "Externe diameter van de armering"), A.D_arm_ext, B.D_arm_ext);
    real(VERTAAL_NOOP("reports", "Grootste diameter over de afzonderlijke armering"), A.d_arm_ma,
         B.d_arm_ma);
    real(VERTAAL_NOOP("reports", "Kleinste diameter over de afzonderlijke armering"), A.d_arm_mi,
         B.d_arm_mi);
    real(VERTAAL_NOOP("reports", "Diameter van de armeringsdraden"), A.d_wire, B.d_wire);
    real(VERTAAL_NOOP("reports", "Oppervlakte van de armeringstape"), A.A_tape, B.A_tape);
    integer(VERTAAL_NOOP("reports", "Aantal armeringsdraden"), A.n_wireOrTape, B.n_wireOrTape);
    real(VERTAAL_NOOP("reports", "Interne diameter van de pijp"), A.D_pipe_int, B.D_pipe_int);
    real(VERTAAL_NOOP("reports", "Externe diameter van de pijp"), A.D_pipe_ext, B.D_pipe_ext);
    real(VERTAAL_NOOP("reports", "Externe diameter van de kabel"), A.D_ext, B.D_ext);
    real(VERTAAL_NOOP("reports", "Diameter over de geslagen aders"), A.Doga, B.Doga);
    integer(VERTAAL_NOOP("reports", "Wiretype"), A.WireType, B.WireType);
}

// Which of a circuit's own fields apply where it lies. A laying in the ground leaves the grid of
// circuits in air out, a laying in air the duct in the ground, and a circuit out of a duct its
// duct's details; without an environment, or without a laying, every field counts.
struct AppliedFields {
    // The defaults let every group take part; FieldsThatApply can only switch groups off once an
    // environment is known.
    bool Air = true;
    bool Duct = true;
    bool DuctDetails = true;
};

AppliedFields FieldsThatApply(const TCircuit &c, const TOmgeving *omgeving)
{
    AppliedFields f;
    // This returns before the circuit is looked at, so without an environment the duct details
    // count even for a circuit that is not in a duct.
    if (omgeving == nullptr) {
        return f;
    }
    // The two tests are negated on purpose: a laying that is neither buried nor in air leaves both
    // Air and Duct true.
    f.Air = !IsOmgevingBuried(*omgeving);
    f.Duct = !IsOmgevingInAir(*omgeving);
    // A buried circuit outside a duct gives Air false, Duct true and DuctDetails false: whether it
    // lies in a duct is compared, the duct's measures are not.
    f.DuctDetails = f.Duct && c.Buis.CableInDuct;
    return f;
}

} // namespace

void CompareBranches(const TTak &A, const TTak &B, TVerschilLijst &V, const TOmgeving *omgevingA,
                     const TOmgeving *omgevingB)
{
    const ModelObject *a = &A;
    const ModelObject *b = &B;
    CompareStrAttr(a, b, A.Naam, B.Naam, vertaal("reports", "Naam"), V);
    CompareStrAttr(a, b, GetObjectID(&A), GetObjectID(&B), "ID", V);
    CompareStrAttr(a, b, A.Notitie, B.Notitie, vertaal("reports", "Notitie"), V);
    // The order and the case of the particulars do not matter.
    CompareStringListAttr(a, b, A.Bijzonderheden, B.Bijzonderheden, false,
                          vertaal("reports", "Bijzonderheden"), V);
    const auto *ca = dynamic_cast<const TCircuit *>(&A);
    const auto *cb = dynamic_cast<const TCircuit *>(&B);
    // A branch that is not a circuit has just the common fields above, so a pair with such a
    // branch on either side ends here. The casts also guard the circuit fields used from here on.
    if (ca == nullptr || cb == nullptr)
        return;
    // Position and depth are compared for element 0 alone; other elements do not lead to a row.
    CompareRealAttr(a, b, ca->Xpos[0], cb->Xpos[0], "X", V);
    CompareRealAttr(a, b, ca->Depth[0], cb->Depth[0], vertaal("reports", "Diepte"), V);
    CompareIntAttr(a, b, ca->ThetaCondMax, cb->ThetaCondMax,
                   vertaal("reports", "Maximale geleidertemperatuur"), V);
    CompareStrAttr(a, b, GetCableConfigText(ca->CableConfig), GetCableConfigText(cb->CableConfig),
                   vertaal("reports", "Grondformatie"), V);
    const AppliedFields fa = FieldsThatApply(*ca, omgevingA);
    const AppliedFields fb = FieldsThatApply(*cb, omgevingB);
    // A group is compared if it applies on both sides. With A buried and B in air, air fails on A
    // and duct fails on B, so neither group gives rows.
    const bool air = fa.Air && fb.Air;
    const bool duct = fa.Duct && fb.Duct;
    const bool ductDetails = fa.DuctDetails && fb.DuctDetails;
    if (air)
        CompareStrAttr(a, b, GetConfigAirText(ca->ConfigAir), GetConfigAirText(cb->ConfigAir),
                       vertaal("reports", "Luchtconfiguratie"), V);
    CompareStrAttr(a, b, GetBondingText(ca->Bonding), GetBondingText(cb->Bonding),
                   vertaal("reports", "Aardschermverbinding"), V);
    CompareStrAttr(a, b, GetPhaseSequenceText(ca->PhaseSequence),
                   GetPhaseSequenceText(cb->PhaseSequence), vertaal("reports", "Fasevolgorde"), V);
    CompareRealAttr(a, b, ca->Distance, cb->Distance, vertaal("reports", "Kabelafstand"), V);
    // The sections are numbered from 1, in the array as well as in the attribute name, so element
    // 0 is not compared.
    for (int i = 1; i <= 3; ++i)
        CompareIntAttr(a, b, ca->MinorSectiesLengte[i], cb->MinorSectiesLengte[i],
                       vertaal("reports", "Minor sectie") + "[" + std::to_string(i) + "]", V);
    if (air) {
        CompareIntAttr(a, b, ca->NhorizontalAir, cb->NhorizontalAir,
                       vertaal("reports", "Aantal horizontaal"), V);
        CompareRealAttr(a, b, ca->ShorizontalAir, cb->ShorizontalAir,
                        vertaal("reports", "Afstand horizontaal"), V);
        CompareIntAttr(a, b, ca->NverticalAir, cb->NverticalAir,
                       vertaal("reports", "Aantal verticaal"), V);
        CompareRealAttr(a, b, ca->SverticalAir, cb->SverticalAir,
                        vertaal("reports", "Afstand verticaal"), V);
    }
    // This row is separate from the details: if one circuit lies in a duct and the other does not,
    // in environments that allow ducts, it is the one duct row they get.
    if (duct)
        CompareBoolAttr(a, b, ca->Buis.CableInDuct, cb->Buis.CableInDuct,
                        vertaal("reports", "In buis"), V);
    if (ductDetails) {
        CompareBoolAttr(a, b, ca->Buis.CablesInOneDuct, cb->Buis.CablesInOneDuct,
                        vertaal("reports", "Alle kabels in één buis"), V);
        CompareStrAttr(a, b, GetDuctMatText(ca->Buis.DuctMat), GetDuctMatText(cb->Buis.DuctMat),
                       vertaal("reports", "Buismateriaal"), V);
        CompareRealAttr(a, b, ca->Buis.DductInt, cb->Buis.DductInt,
                        vertaal("reports", "Buisbinnendiameter"), V);
        CompareRealAttr(a, b, ca->Buis.DductExt, cb->Buis.DductExt,
                        vertaal("reports", "Buisbuitendiameter"), V);
    }
    CompareRealAttr(a, b, ca->Stroom, cb->Stroom, vertaal("reports", "Stroom"), V);
    CompareBoolAttr(a, b, ca->CurrentLock, cb->CurrentLock,
                    vertaal("reports", "Stroom vergrendelen"), V);
    CompareRealAttr(a, b, ca->T4_opdrukken, cb->T4_opdrukken, vertaal("reports", "T4 opdrukken"),
                    V);
    CompareBoolAttr(a, b, ca->bWarmteBronWarmte, cb->bWarmteBronWarmte,
                    vertaal("reports", "WarmtebronMetWarmte"), V);
    CompareRealAttr(a, b, ca->WarmteBronWarmte, cb->WarmteBronWarmte,
                    vertaal("reports", "Warmtebronwarmte"), V);
    CompareRealAttr(a, b, ca->WarmteBronTemp, cb->WarmteBronTemp,
                    vertaal("reports", "Warmtebrontemperatuur"), V);
    // A missing cable type counts as an empty name. Two circuits without a type are then equal,
    // and a type on one side shows up as a name against an empty text.
    const std::string naamA = ca->Kabeltype != nullptr ? ca->Kabeltype->Naam : std::string();
    const std::string naamB = cb->Kabeltype != nullptr ? cb->Kabeltype->Naam : std::string();
    CompareTextAttr(a, b, naamA, naamB,
                    vertaal("reports", "Kabeltype") + "." + vertaal("reports", "Naam"), V);
    // The details are compared only between types of the same name. Different types would differ
    // in nearly everything, and the name row already says so. Case is ignored as in the row above,
    // so "Type A" and "type a" do go on to the details.
    if (ca->Kabeltype != nullptr && cb->Kabeltype != nullptr && SameTextIgnoreCase(naamA, naamB))
        CompareKabeltypes(*ca, *cb, *ca->Kabeltype, *cb->Kabeltype, V);
}

void CompareTexts(const TTekst &A, const TTekst &B, TVerschilLijst &V)
{
    // The lines of a text object have an order, so swapped lines or a change of case are a
    // difference.
    CompareStringListAttr(&A, &B, A.Tekst, B.Tekst, true, vertaal("reports", "Tekst"), V);
}

void CompareLegends(const TLegenda &A, const TLegenda &B, TVerschilLijst &V)
{
    const ModelObject *a = &A;
    const ModelObject *b = &B;
    CompareIntAttr(a, b, A.Rijen, B.Rijen, vertaal("reports", "Rijen"), V);
    CompareIntAttr(a, b, A.Kolommen, B.Kolommen, vertaal("reports", "Kolom"), V);
    // The merged ranges are compared as a set: the order in which they are stored has no meaning
    // here.
    CompareStringListAttr(a, b, A.Samenvoegingen, B.Samenvoegingen, false,
                          vertaal("reports", "Samenvoegingen"), V);
    CompareIntAttr(a, b, static_cast<std::int64_t>(A.Cellen.size()),
                   static_cast<std::int64_t>(B.Cellen.size()),
                   vertaal("reports", "Aantal gevulde cellen"), V);
    // With another grid or another number of filled cells, the rows above already report the
    // change, and pairing cells by position would say little more.
    if (A.Rijen != B.Rijen || A.Kolommen != B.Kolommen || A.Cellen.size() != B.Cellen.size())
        return;
    for (const auto &cel : A.Cellen) {
        const TLegendaCel *partner = nullptr;
        // Cells are paired by row and column, not by their place in the list, so the order of
        // storage does not matter. The pointers in both lists are used without a test and must not
        // be null.
        for (const auto &other : B.Cellen)
            if (other->Rij == cel->Rij && other->Kolom == cel->Kolom) {
                partner = other.get();
                break;
            }
        if (partner == nullptr || partner->Tekst != cel->Tekst) {
            // One row without values stands for all the cells, so the search ends at the first
            // cell that is missing or has another text.
            Add(a, b, vertaal("reports", "Cellen"), "", "", false, V);
            return;
        }
    }
}

void CompareGedragen(const TGedrag &A, const TGedrag &B, TVerschilLijst &V)
{
    CompareStrAttr(&A, &B, A.Naam, B.Naam, vertaal("reports", "Naam"), V);
    CompareIntAttr(&A, &B, A.ConstP, B.ConstP, "Const. P", V);
    CompareIntAttr(&A, &B, A.ConstQ, B.ConstQ, "Const. Q", V);
}

void CompareGroeien(const TGroei &A, const TGroei &B, TVerschilLijst &V)
{
    CompareStrAttr(&A, &B, A.Naam, B.Naam, vertaal("reports", "Naam"), V);
    const std::string schaling = vertaal("reports", "Schaling");
    // Scaling starts at index 0 and growth below at index 1, which gives up to 31 and 30 rows. The
    // index in the name is the array index itself.
    for (int i = 0; i <= 30; ++i)
        CompareRealAttr(&A, &B, A.Schaling[i], B.Schaling[i],
                        schaling + "[" + std::to_string(i) + "]", V);
    const std::string groei = vertaal("reports", "Groei");
    for (int i = 1; i <= 30; ++i)
        CompareRealAttr(&A, &B, A.Groei[i], B.Groei[i], groei + "[" + std::to_string(i) + "]", V);
    // The kind is recorded as its number, so the row shows the numeric values of the enumeration.
    CompareIntAttr(&A, &B, static_cast<int>(A.GroeiSoort), static_cast<int>(B.GroeiSoort),
                   vertaal("reports", "Groeisoort"), V);
}

void ComparePatronen(const TPatroon &A, const TPatroon &B, TVerschilLijst &V)
{
    CompareStrAttr(&A, &B, A.Naam, B.Naam, vertaal("reports", "Naam"), V);
    // A pattern without a type is compared as if it had a default one, which avoids null tests
    // below. The object is static because the references may be bound to it, and const because all
    // calls share it.
    static const TPatroonType empty;
    const TPatroonType &ta = A.PatroonType != nullptr ? *A.PatroonType : empty;
    const TPatroonType &tb = B.PatroonType != nullptr ? *B.PatroonType : empty;
    CompareStrAttr(&A, &B, ta.Naam, tb.Naam, "Type." + vertaal("reports", "Naam"), V);
    CompareIntAttr(&A, &B, ta.Soort, tb.Soort, "Type." + vertaal("reports", "Soort"), V);
    // The kind determines how many factors are in use, so factors of different kinds do not
    // correspond and the row for the kind has to suffice.
    if (ta.Soort != tb.Soort)
        return;
    const std::span<const double> fa(&*ta.f.begin(), ta.f.size());
    const std::span<const double> fb(&*tb.f.begin(), tb.f.size());
    // The spans cover the whole of f, and the limit decides how much is read: kind -865 gives
    // limit 864, so positions 0 up to and including 864 are compared as far as f reaches.
    CompareRealArrayAttr(&A, &B, fa, fb, ProfielWaarden(ta.Soort), ProfielWaarden(tb.Soort),
                         vertaal("reports", "Factoren"), V);
}

// --- the comparison ---

void SetCopyObjects(TNetwerk &aNetwerk, const TNetwerk &bNetwerk, const CompareOptions &options)
{
    // B's branches as the search sees them, read once; B does not change while the loops run.
    const TakKandidaten kandidaten(bNetwerk);
    // The second argument is the loop number handed to options.Iteration: 0 for branches, 1 for
    // texts and 2 for legends. The loops run one after another. A deleted object gets no
    // counterpart, but its CopyObject is still cleared.
    CopyObjectLoop(
        aNetwerk.TakLijst, 0,
        [&kandidaten](const TTak &tak) -> TZelmarObject * {
            return IsTakDeleted(tak) ? nullptr : kandidaten.Zoek(tak);
        },
        options);
    CopyObjectLoop(
        aNetwerk.TekstLijst, 1,
        [&bNetwerk](const TTekst &tekst) -> TZelmarObject * {
            return IsTekstDeleted(tekst) ? nullptr : ZoekTegenhangerTekst(bNetwerk, tekst);
        },
        options);
    CopyObjectLoop(
        aNetwerk.LegendaLijst, 2,
        [&bNetwerk](const TLegenda &legenda) -> TZelmarObject * {
            return IsLegendaDeleted(legenda) ? nullptr : ZoekTegenhangerLegenda(bNetwerk, legenda);
        },
        options);
}

void VergelijkNetwerken(TNetwerk &aNetwerk, const TNetwerk &bNetwerk, TObjectLijst &OnlyInA,
                        TVerschilLijst *Verschillen, const CompareOptions &options)
{
    // Without a list of differences the function still sets the counterparts and fills OnlyInA,
    // but skips the attribute comparisons.
    if (Verschillen != nullptr) {
        CompareStringListAttr(&aNetwerk, &bNetwerk, aNetwerk.Commentaar, bNetwerk.Commentaar, true,
                              vertaal("reports", "Commentaar"), *Verschillen);
        // Hyperlinks and variables may be in another order, while the comment above is running
        // text and is compared line by line.
        CompareStringListAttr(&aNetwerk, &bNetwerk, aNetwerk.Hyperlinks, bNetwerk.Hyperlinks, false,
                              vertaal("reports", "Hyperlinks"), *Verschillen);
        CompareStringListAttr(&aNetwerk, &bNetwerk, aNetwerk.Variabelen, bNetwerk.Variabelen, false,
                              vertaal("reports", "Variabelen"), *Verschillen);
        // An environment present on one side only is passed over without a row.
        if (aNetwerk.Omgeving != nullptr && bNetwerk.Omgeving != nullptr)
            CompareEnvironments(*aNetwerk.Omgeving, *bNetwerk.Omgeving, *Verschillen);
    }
    // The branch, text and legend loops below read the CopyObject that is set here, so this has to
    // come before them. Afterwards objects of A point into B, and those pointers become invalid if
    // B is destroyed or its objects are removed.
    SetCopyObjects(aNetwerk, bNetwerk, options);

    for (const auto &g : aNetwerk.GedragLijst) {
        if (g == nullptr || g->Deleted)
            continue;
        if (const TGedrag *other = ZoekTegenhangerGedrag(bNetwerk, *g)) {
            if (Verschillen != nullptr)
                CompareGedragen(*g, *other, *Verschillen);
        } else {
            // OnlyInA receives plain pointers; aNetwerk remains the owner. The list is appended to
            // and not emptied first, as is the list of differences.
            OnlyInA.push_back(g.get());
        }
    }
    for (const auto &g : aNetwerk.GroeiLijst) {
        if (g == nullptr || g->Deleted)
            continue;
        if (const TGroei *other = ZoekTegenhangerGroei(bNetwerk, *g)) {
            if (Verschillen != nullptr)
                CompareGroeien(*g, *other, *Verschillen);
        } else {
            OnlyInA.push_back(g.get());
        }
    }
    for (const auto &p : aNetwerk.PatroonLijst) {
        if (p == nullptr || p->Deleted)
            continue;
        if (const TPatroon *other = ZoekTegenhangerPatroon(bNetwerk, *p)) {
            if (Verschillen != nullptr)
                ComparePatronen(*p, *other, *Verschillen);
        } else {
            OnlyInA.push_back(p.get());
        }
    }
    for (const auto &tak : aNetwerk.TakLijst) {
        if (tak == nullptr || IsTakDeleted(*tak))
            continue;
        // A null CopyObject makes the cast null as well, so a branch for which nothing was found
        // ends up in OnlyInA.
        if (const auto *other = dynamic_cast<const TTak *>(tak->CopyObject)) {
            // The environments are passed as they are, possibly null, in which case the fields of
            // that side all count. They decide which circuit fields apply, and the branches do not
            // hold them.
            if (Verschillen != nullptr)
                CompareBranches(*tak, *other, *Verschillen, aNetwerk.Omgeving.get(),
                                bNetwerk.Omgeving.get());
        } else {
            OnlyInA.push_back(tak.get());
        }
    }
    for (const auto &tekst : aNetwerk.TekstLijst) {
        if (tekst == nullptr || IsTekstDeleted(*tekst))
            continue;
        if (const auto *other = dynamic_cast<const TTekst *>(tekst->CopyObject)) {
            if (Verschillen != nullptr)
                CompareTexts(*tekst, *other, *Verschillen);
        } else {
            OnlyInA.push_back(tekst.get());
        }
    }
    // Legends come last, so OnlyInA is ordered by sort of object: behaviours, growths, patterns,
    // branches, texts, legends, each in the order of its list.
    for (const auto &legenda : aNetwerk.LegendaLijst) {
        if (legenda == nullptr || IsLegendaDeleted(*legenda))
            continue;
        if (const auto *other = dynamic_cast<const TLegenda *>(legenda->CopyObject)) {
            if (Verschillen != nullptr)
                CompareLegends(*legenda, *other, *Verschillen);
        } else {
            OnlyInA.push_back(legenda.get());
        }
    }
}

void CompareNetwerkenBothWays(TNetwerk &aNetwerk, TNetwerk &bNetwerk, TObjectLijst &OnlyInA,
                              TVerschilLijst &Verschillen, TObjectLijst &OnlyInB,
                              const CompareOptions &options)
{
    VergelijkNetwerken(aNetwerk, bNetwerk, OnlyInA, &Verschillen, options);
    // The second pass looks for what exists in B alone. It gets no list of differences, as the
    // first pass has recorded the pairs and they would appear again with the sides swapped. It
    // also sets CopyObject in B, which is why B is not const here, and options.Iteration sees the
    // loop numbers a second time.
    VergelijkNetwerken(bNetwerk, aNetwerk, OnlyInB, nullptr, options);
}

void FreeVerschilLijst(TVerschilLijst &Verschillen)
{
    // The list owns its rows, so clearing it destroys them; the network objects they refer to are
    // left alone.
    Verschillen.clear();
}

} // namespace kelvo
