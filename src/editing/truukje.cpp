/*
 * Appends the calculation fields of a location to a string list as plain text, one value per
 * entry. DumpLocationFields runs DumpOmgeving for the environment and then DumpCircuit for the
 * circuits, and both turn a field into text through the Text overload that fits its type, or
 * through Joined for an array. As the lines carry no labels, their position is what identifies
 * them, so the order and number of the push_back calls must match the field lists in the header.
 */
#include "editing/truukje.h"

#include "base/numberformat.h"
#include "model/objref.h"

#include <string>
#include <type_traits>

namespace kelvo {

namespace {

std::string Text(bool value)
{
    return value ? "-1" : "0";
}

std::string Text(double value)
{
    return FloatToCompactStr(value);
}

// Excludes bool, which has its own overload. Without this template an integer would fit the bool
// and the double overload equally well and the call would be ambiguous.
template <typename T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)std::string Text(T value)
{
    return std::to_string(value);
}

// The cast makes scoped enumerations printable too, since they do not convert to a number by
// themselves.
template <typename T>
requires std::is_enum_v<T> std::string Text(T value)
{
    return std::to_string(static_cast<long long>(value));
}

// The elements 1, 2 and 3 give "1 , 2 , 3". An empty array gives an empty string, which the caller
// still adds as a line, so later fields keep their position.
template <typename Array> std::string Joined(const Array &values)
{
    std::string line;
    for (const auto &value : values) {
        if (!line.empty()) {
            line += " , ";
        }
        line += Text(value);
    }
    return line;
}

} // namespace

void DumpOmgeving(const TOmgeving &o, TStringList &aList)
{
    aList.push_back(Text(o.CircuitList.size()));
    aList.push_back(Text(o.Lay));
    aList.push_back(Text(o.ThetaAmb_Bovengronds));
    aList.push_back(Text(o.ThetaAmb_Ondergronds));
    aList.push_back(Text(o.ThetaX_Gedeeltelijk));
    aList.push_back(Text(o.ThetaX_Voorkomen));
    aList.push_back(Text(o.RhoGround));
    aList.push_back(Text(o.RhoDry));
    aList.push_back(Text(o.RhoWet));
    aList.push_back(Text(o.Geul.CableInTrough));
    aList.push_back(Text(o.Geul.TroughFilling));
    aList.push_back(Text(o.Geul.RhoFilling));
    aList.push_back(Text(o.Geul.Perimeter));
    aList.push_back(Text(o.GelijkbelasteCircuits));
    aList.push_back(Text(o.freq));
    aList.push_back(Text(o.HSol));
    aList.push_back(Text(o.Buisbank.Aanwezig));
    aList.push_back(Text(o.Buisbank.Y));
    aList.push_back(Text(o.Buisbank.Width));
    aList.push_back(Text(o.Buisbank.Height));
    aList.push_back(Text(o.Buisbank.Rho));
    aList.emplace_back();
}

void DumpCircuit(const TCircuit &c, TStringList &aList)
{
    aList.push_back(Text(c.Stroom));
    // A circuit without a cable type still takes up this line, left empty.
    aList.push_back(c.Kabeltype ? c.Kabeltype->Naam : std::string());
    aList.push_back(Text(c.CableConfig));
    aList.push_back(Text(c.ConfigAir));
    aList.push_back(Text(c.Bonding));
    aList.push_back(Text(c.Distance));
    aList.push_back(Text(c.Buis.CableInDuct));
    aList.push_back(Text(c.Buis.CablesInOneDuct));
    aList.push_back(Text(c.Buis.DuctMat));
    aList.push_back(Text(c.Buis.DductExt));
    aList.push_back(Text(c.Buis.DductInt));
    aList.push_back(Text(c.PhaseSequence));
    aList.push_back(Text(c.Current_runtime));
    aList.push_back(Text(c.CurrentLock));
    aList.push_back(Text(c.ThetaCondMax));
    aList.push_back(Text(c.NhorizontalAir));
    aList.push_back(Text(c.ShorizontalAir));
    aList.push_back(Text(c.NverticalAir));
    aList.push_back(Text(c.SverticalAir));
    aList.push_back(Joined(c.Depth));
    aList.push_back(Joined(c.Xpos));
    aList.push_back(Text(c.D_ext_ast));
    aList.push_back(Text(c.s));
    aList.push_back(Joined(c.Wtot));
    aList.push_back(Joined(c.ThetaCond));
    aList.push_back(Joined(c.ThetaShe));
    aList.push_back(Joined(c.ThetaArm));
    aList.push_back(Joined(c.ThetaServ));
    aList.push_back(Joined(c.ThetaDuct));
    aList.push_back(Joined(c.lambda_1));
    aList.push_back(Text(c.T4_opdrukken));
    aList.push_back(Text(c.bWarmteBronWarmte));
    aList.push_back(Text(c.WarmteBronWarmte));
    aList.push_back(Text(c.WarmteBronTemp));
    aList.push_back(Text(c.CableToCalculate));
    aList.emplace_back();
}

void DumpLocationFields(const TNetwerk &aNetwerk, const TSheet *, TStringList &aList)
{
    // Without an environment its 22 lines are absent and the listing starts with the first
    // circuit; with it, the first circuit's Stroom is the 23rd line added.
    if (aNetwerk.Omgeving) {
        DumpOmgeving(*aNetwerk.Omgeving, aList);
    }
    for (const auto &tak : aNetwerk.TakLijst) {
        // The static_cast below rests on this check of the branch's kind.
        if (tak && TakSoort(tak.get()) == tsCircuit) {
            DumpCircuit(static_cast<const TCircuit &>(*tak), aList);
        }
    }
}

} // namespace kelvo
