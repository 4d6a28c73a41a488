/*
 * Looks up one attribute of a circuit, another branch or a text object by its number and delivers
 * it both as a bare value and as text of a fixed column width. Each of the three entry functions
 * goes the same way: reset the value record, fill the field that suits the attribute, then format
 * it by the kind given in the description. An attribute that does not apply, or whose calculation
 * has not been done, is marked unavailable on the way and formatted without a value. Nothing is
 * kept between calls; all state is in the record the caller passes.
 */
#include "reports/attribuutwaarde.h"

#include "base/fileutils.h"
#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/netutils.h"
#include "model/vocab.h"

#include <algorithm>

namespace kelvo {

namespace {

// The length of the longest of the texts, in the language of the moment.
template <std::size_t N> std::int32_t Longest(const std::array<std::string_view, N> &texts)
{
    // Measures the translated texts, so the result changes with the language and must not be kept
    // across a change of language. Empty entries are passed over, and an array with nothing but
    // empty entries gives 0.
    std::int32_t longest = 0;
    for (const std::string_view text : texts)
        if (!text.empty())
            longest = std::max(longest, CharLength(vertaal("model", text)));
    return longest;
}

// The longest of the program's own texts that the entry's column can hold (the display texts of
// a choice such as the phase sequence), 0 for a column of numbers or of the user's texts.
std::int32_t FixedTextLength(std::int32_t roepnummer)
{
    // The numbers have to match those in CircuitAttribuutWaarde and FillKabeltypeWaarde. A choice
    // added there but not here falls to the default, and its column may then cut the longer texts.
    switch (roepnummer) {
    case 122:
        return Longest(PhaseSequenceTexts);
    case 123:
        return Longest(BondingTexts);
    case 124:
        return Longest(ConfigAirTexts);
    case 125:
        return Longest(CableConfigTexts);
    case 129:
        return Longest(DuctMatTexts);
    case 145:
        return Longest(CondConfigTexts);
    case 146:
        return Longest(CondTypeTexts);
    case 147:
        return Longest(CondMatTexts);
    // Insulation (148) and bedding (152) draw on the same list of materials, as sheath (150) and
    // armour (153) do below.
    case 148:
    case 152:
        return Longest(InsMatTexts);
    case 149:
        return Longest(ScreenMatTexts);
    case 150:
    case 153:
        return Longest(SAMatTexts);
    case 151:
        return Longest(SheConfigTexts);
    case 154:
        return Longest(ArmConfigTexts);
    case 155:
        return Longest(ArmTypeTexts);
    case 156:
        return Longest(ArmLayTexts);
    case 157:
        return Longest(ProtMatTexts);
    case 158:
        return Longest(OilDuctTexts);
    case 159:
        return Longest(PipeMatTexts);
    default:
        return 0;
    }
}

} // namespace

std::int32_t AttribuutBreedte(const TAttribuutBeschrijving &aEntry)
{
    // A column of the program's own texts is wide enough for the longest of them, so that none
    // is cut; the user's texts (names, notes) are cut to the column.
    const std::int32_t own = aEntry.Soort == SoortTekst ? FixedTextLength(aEntry.Roepnummer) : 0;
    // The widest of the heading, the described length and the program's own texts wins: a heading
    // of 6, a length of 8 and a longest text of 11 give a column of 11. A heading is therefore not
    // wider than its column.
    return std::max({CharLength(aEntry.Naam), aEntry.Lengte, own});
}

// Makes a record fit for reuse, so that nothing of the previous attribute shows through. Available
// starts as true, and the fill functions only have to withdraw it. Soort is left alone;
// FormatteerAttribuutWaarde sets it along with an available value.
void ResetAttribuutWaarde(TAttribuutWaarde &V)
{
    V.Available = true;
    V.StringValue.clear();
    V.NotAvailableString.clear();
    V.TrimmedString.clear();
    V.SizedString.clear();
    V.IntegerValue = 0;
    V.RealValue = 0.0;
    V.FormattedRealValue = 0.0;
    V.BoolValue = false;
}

// Can only withdraw availability, never give it back, so several conditions can be tested in turn
// and one failure is enough. The flag is returned so that the caller can test and mark in one if.
bool ZetBeschikbaar(bool Flag, TAttribuutWaarde &V)
{
    if (!Flag) {
        V.Available = false;
    }
    return Flag;
}

namespace {

// Fills V for the numbers every branch has; false for any other number.
bool FillTakWaarde(TAttribuutWaarde &V, const TTak &aTak, const TAttribuutBeschrijving &aEntry,
                   const TNetwerk &aNetwerk)
{
    switch (aEntry.Roepnummer) {
    // One number serves all the columns of user-defined properties; the name in the entry decides
    // which property is looked up.
    case RoepnummerBijzonderheidKey:
        V.StringValue = SwapDateDayMonth(GetBijzonderheidValue(aTak.Bijzonderheden, aEntry.Naam));
        return true;
    case 101:
        V.IntegerValue = aTak.Nr;
        return true;
    case 102:
        V.StringValue = aTak.Naam;
        return true;
    case 113:
        V.StringValue = BijzonderhedenTekst(aTak.Bijzonderheden, *aNetwerk.Eigenschappen);
        return true;
    case 114:
        V.StringValue = SelectieNamen(aTak, aNetwerk);
        return true;
    // A note can have several lines, but a table row has one, so the line breaks are replaced
    // here.
    case 116:
        V.StringValue = VervangRegeleinden(aTak.Notitie);
        return true;
    default:
        // V is then still as it was reset, which is what the callers that ignore this result count
        // on.
        return false;
    }
}

// Element 0 of one of the result arrays of the circuit, when the entry's calculation is the one
// the circuit holds results of.
void FillResultaat(TAttribuutWaarde &V, const TCircuit &c, const TAttribuutBeschrijving &aEntry,
                   const TThetaArray TResults::*field)
{
    // The set of calculations is tested as well as the pointer: results of another calculation may
    // be present and must not appear in this column.
    if (ZetBeschikbaar(c.Resultaten.contains(aEntry.Berekening) && c.Results != nullptr, V)) {
        // The field is chosen by the caller through a pointer to member, so one function serves
        // all the temperature arrays.
        V.RealValue = ((*c.Results).*field)[0];
    }
}

// Each case must fill the field that goes with the entry's Soort, as the formatter reads no other:
// a number put in RealValue under an integer entry would be shown as 0. A number without a case
// leaves V as it was reset.
void FillKabeltypeWaarde(TAttribuutWaarde &V, const TKabeltype &k, std::int32_t nummer)
{
    switch (nummer) {
    case 141:
        V.StringValue = k.Naam;
        break;
    case 143:
        V.RealValue = k.Unom;
        break;
    case 144:
        V.IntegerValue = k.n_cond;
        break;
    case 145:
        V.StringValue = GetCondConfigText(k.CondConfig);
        break;
    case 146:
        V.StringValue = GetCondTypeText(k.CondType);
        break;
    case 147:
        V.StringValue = GetCondMatText(k.CondMat);
        break;
    case 148:
        V.StringValue = GetInsMatText(k.InsMat);
        break;
    case 149:
        V.StringValue = GetScreenMatText(k.ScreenMat);
        break;
    case 150:
        V.StringValue = GetSAMatText(k.SheMat);
        break;
    case 151:
        V.StringValue = GetSheConfigText(k.SheConfig);
        break;
    case 152:
        V.StringValue = GetInsMatText(k.BedMat);
        break;
    case 153:
        V.StringValue = GetSAMatText(k.ArmMat);
        break;
    case 154:
        V.StringValue = GetArmConfigText(k.ArmConfig);
        break;
    case 155:
        V.StringValue = GetArmTypeText(k.ArmType);
        break;
    case 156:
        V.StringValue = GetArmLayText(k.ArmLay);
        break;
    case 157:
        V.StringValue = GetProtMatText(k.ServMat);
        break;
    case 158:
        V.StringValue = GetOilDuctText(k.OilDuct);
        break;
    case 159:
        V.StringValue = GetPipeMatText(k.PipeMat);
        break;
    case 160:
        V.IntegerValue = k.A_cond;
        break;
    case 161:
        V.RealValue = k.d_cond;
        break;
    case 162:
        V.RealValue = k.d_int_cond;
        break;
    case 163:
        V.RealValue = k.d_cond_ma;
        break;
    case 164:
        V.RealValue = k.d_cond_mi;
        break;
    case 165:
        V.RealValue = k.t_1;
        break;
    case 166:
        V.RealValue = k.delta_1;
        break;
    case 167:
        V.RealValue = k.A_she;
        break;
    case 168:
        V.RealValue = k.D_she_ext;
        break;
    case 169:
        V.RealValue = k.D_oc;
        break;
    case 170:
        V.RealValue = k.D_ot;
        break;
    case 171:
        V.RealValue = k.d_she_ma;
        break;
    case 172:
        V.RealValue = k.d_she_mi;
        break;
    case 173:
        V.RealValue = k.t_she;
        break;
    case 174:
        V.RealValue = k.t_2;
        break;
    case 175:
        V.RealValue = k.D_arm_int;
        break;
    case 176:
        V.RealValue = k.D_arm_ext;
        break;
    case 177:
        V.RealValue = k.d_arm_ma;
        break;
    case 178:
        V.RealValue = k.d_arm_mi;
        break;
    case 179:
        V.RealValue = k.d_wire;
        break;
    case 180:
        V.RealValue = k.A_tape;
        break;
    case 181:
        V.IntegerValue = k.n_wireOrTape;
        break;
    case 182:
        V.RealValue = k.D_pipe_int;
        break;
    case 183:
        V.RealValue = k.D_pipe_ext;
        break;
    case 184:
        V.RealValue = k.D_ext;
        break;
    case 185:
        V.RealValue = k.Doga;
        break;
    case 186:
        V.IntegerValue = k.WireType;
        break;
    default:
        break;
    }
}

// Whether the attribute applies to the circuit: an object without cables (a heat source or a
// measuring point) has its place, its name and its temperature but none of the values of
// cables; a cable without armour has no armour temperature, and a circuit not in a duct no duct
// values.
bool VanToepassing(const TCircuit &c, std::int32_t nummer)
{
    // Worked out once, since nearly all the cases depend on it; the conductor temperature (201 and
    // 301) is the exception and applies to objects without cables too.
    const bool kabels = IsKabelCircuit(c);
    switch (nummer) {
    case 128:
    case 129:
    case 130:
    case 131:
    case 205:
    case 305:
        // Covers the duct's own data as well as its two calculated temperatures.
        return kabels && c.Buis.CableInDuct;
    case 203:
    case 303:
        return kabels && c.Kabeltype != nullptr && c.Kabeltype->ArmMat != samNone;
    case 201:
    case 301:
        return true;
    default:
        // The circuit's own values, those of its cable type and its results but the first.
        return kabels || !((nummer >= 121 && nummer <= 186) || (nummer >= 202 && nummer <= 205) ||
                           (nummer >= RoepnummerImax && nummer <= 305));
    }
}

} // namespace

// Decides first whether the attribute applies and only then reads it, so the cases below need not
// ask again whether there is a duct or armour. Numbers without a case of their own go on to the
// cable type or to the values shared by all branches.
void CircuitAttribuutWaarde(TAttribuutWaarde &V, const TCircuit &aCircuit,
                            const TAttribuutBeschrijving &aEntry, const TNetwerk &aNetwerk)
{
    ResetAttribuutWaarde(V);
    const TCircuit &c = aCircuit;
    const std::int32_t nummer = aEntry.Roepnummer;
    if (!ZetBeschikbaar(VanToepassing(c, nummer), V)) {
        // The value still has to be formatted before returning, because the row needs the padded
        // text to keep the later columns in place.
        FormatteerAttribuutWaarde(V, aEntry);
        return;
    }
    switch (nummer) {
    case 105:
        V.RealValue = c.Xpos[0];
        break;
    case 106:
        V.RealValue = c.Depth[0];
        break;
    case 121:
        V.RealValue = c.ThetaCondMax;
        break;
    case 122:
        V.StringValue = GetPhaseSequenceText(c.PhaseSequence);
        break;
    case 123:
        V.StringValue = GetBondingText(c.Bonding);
        break;
    case 124:
        V.StringValue = GetConfigAirText(c.ConfigAir);
        break;
    case 125:
        V.StringValue = GetCableConfigText(c.CableConfig);
        break;
    case 126:
        V.RealValue = c.Distance;
        break;
    case 127:
        V.BoolValue = c.Buis.CableInDuct;
        break;
    case 128:
        V.BoolValue = c.Buis.CablesInOneDuct;
        break;
    case 129:
        V.StringValue = GetDuctMatText(c.Buis.DuctMat);
        break;
    case 130:
        V.RealValue = c.Buis.DductInt;
        break;
    case 131:
        V.RealValue = c.Buis.DductExt;
        break;
    case 132:
        V.RealValue = c.Stroom;
        break;
    case 133:
        V.BoolValue = c.CurrentLock;
        break;
    case RoepnummerImax:
        // The current is stored on the circuit itself and not in Results, so only the set of
        // calculations is tested here.
        if (ZetBeschikbaar(c.Resultaten.contains(aEntry.Berekening), V)) {
            V.RealValue = c.Current_runtime;
        }
        break;
    // The 200 and 300 numbers read the same array. What tells them apart is the calculation in the
    // entry, which FillResultaat compares with the results the circuit holds.
    case 201:
    case 301:
        FillResultaat(V, c, aEntry, &TResults::T_Geleider);
        break;
    case 202:
    case 302:
        FillResultaat(V, c, aEntry, &TResults::T_Afscherming);
        break;
    case 203:
    case 303:
        FillResultaat(V, c, aEntry, &TResults::T_Armering);
        break;
    case 204:
    case 304:
        FillResultaat(V, c, aEntry, &TResults::T_Buitenmantel);
        break;
    case 205:
    case 305:
        FillResultaat(V, c, aEntry, &TResults::T_Buis);
        break;
    default:
        if (nummer >= 141 && nummer <= 186) {
            // A circuit may lack a cable type; the value then stays as it was reset.
            if (c.Kabeltype != nullptr) {
                FillKabeltypeWaarde(V, *c.Kabeltype, nummer);
            }
        } else {
            FillTakWaarde(V, c, aEntry, aNetwerk);
        }
        break;
    }
    FormatteerAttribuutWaarde(V, aEntry);
}

// For branches of which only the shared attributes are wanted. A number that FillTakWaarde does
// not know still gives a formatted value, an empty text or a zero, so the column keeps its width.
void TakAttribuutWaarde(TAttribuutWaarde &V, const TTak &aTak, const TAttribuutBeschrijving &aEntry,
                        const TNetwerk &aNetwerk)
{
    ResetAttribuutWaarde(V);
    FillTakWaarde(V, aTak, aEntry, aNetwerk);
    FormatteerAttribuutWaarde(V, aEntry);
}

void TekstAttribuutWaarde(TAttribuutWaarde &V, const TTekst &aTekst,
                          const TAttribuutBeschrijving &aEntry, const TNetwerk &)
{
    ResetAttribuutWaarde(V);
    // Text objects know only two attributes: their number and their first line. The lines are
    // tested for being empty first, because front() on an empty list is undefined.
    if (aEntry.Roepnummer == 101) {
        V.IntegerValue = aTekst.Nr;
    } else if (aEntry.Roepnummer == 103 && !aTekst.Tekst.empty()) {
        V.StringValue = aTekst.Tekst.front();
    }
    FormatteerAttribuutWaarde(V, aEntry);
}

// Derives the text forms from the one raw field that belongs to the entry's Soort. TrimmedString
// is the value without padding, and SizedString is the same value set in the column, numbers to
// the right and texts to the left.
void FormatteerAttribuutWaarde(TAttribuutWaarde &V, const TAttribuutBeschrijving &aEntry)
{
    const std::int32_t W = AttribuutBreedte(aEntry);
    if (!V.Available) {
        V.TrimmedString = V.NotAvailableString;
        // Filled up to the full width, since a shorter text would shift all the columns after it.
        V.SizedString = PadRightSpaces(V.NotAvailableString, W);
        return;
    }
    switch (aEntry.Soort) {
    case SoortInteger:
        V.Soort = asInteger;
        V.TrimmedString = std::to_string(V.IntegerValue);
        // In a column of 6, the number 42 gets four spaces in front, so that units stand under
        // units.
        V.SizedString = PadLeftSpaces(V.TrimmedString, W);
        break;
    case SoortTekst:
        V.Soort = asString;
        V.TrimmedString = V.StringValue;
        // Padded first and then cut, so short and long texts both end at the width: in a column of
        // 8, "Kabel" gets three spaces and a name of 12 characters loses its last four.
        // TrimmedString keeps the whole text.
        V.SizedString = LeftChars(PadRightSpaces(V.StringValue, W), W);
        break;
    case SoortReal:
        V.Soort = asReal;
        V.FormattedRealValue = V.RealValue;
        V.TrimmedString = FloatToCompactStr(V.RealValue);
        V.SizedString = PadLeftSpaces(V.TrimmedString, W);
        break;
    case SoortFixed:
        V.Soort = asReal;
        // RealValue keeps its full precision; the rounded number stands next to it and matches the
        // decimals that are shown.
        V.FormattedRealValue = RoundToDecimals(V.RealValue, aEntry.Decimalen);
        V.TrimmedString = FloatToFixedStr(V.RealValue, aEntry.Decimalen);
        V.SizedString = FloatToWidthFixedStr(V.RealValue, W, aEntry.Decimalen);
        break;
    case SoortBoolean:
        V.Soort = asBoolean;
        V.TrimmedString = JaNeeTekst(V.BoolValue);
        V.SizedString = PadRightSpaces(V.TrimmedString, W);
        break;
    default:
        break;
    }
}

// Translated at each call, so the words follow the language in use at that moment.
std::string JaNeeTekst(bool Value)
{
    return Value ? vertaal("Attributen", "ja") : vertaal("Attributen", "nee");
}

// Joins the properties of an object into one line, separated by "; ". Each line is split into name
// and value, stripped of a leading marker, checked against the network's list of hidden names and
// then added.
std::string BijzonderhedenTekst(const TStringList &Lines,
                                const TNetwerkEigenschappen &Eigenschappen)
{
    std::string result;
    for (const std::string &line : Lines) {
        std::string naam, waarde;
        if (SplitNameValue(line, naam, waarde)) {
            // Has to be noted before the loop below, which strips the marker from the name.
            const bool uitroep = StartsWithStr(naam, "!");
            // The double markers come before the single ones: with "/" first, "//Type" would be
            // left as "/Type". After the first match the loop ends, so one marker is removed at
            // most.
            for (std::string_view marker : {"//", "/", "!!", "!"}) {
                if (StartsWithStr(naam, marker)) {
                    naam = Trim(std::string_view(naam).substr(marker.size()));
                    break;
                }
            }
            // A name marked with "!" is shown even when it is on the hidden list. With "Datum"
            // hidden, "/Datum" is left out and "!Datum" appears as "Datum". The comparison uses
            // the stripped name and ignores case.
            if (!uitroep) {
                const bool onzichtbaar =
                    std::any_of(Eigenschappen.OnzichtbareKenmerken.begin(),
                                Eigenschappen.OnzichtbareKenmerken.end(),
                                [&](const std::string &k) { return SameTextIgnoreCase(k, naam); });
                if (onzichtbaar) {
                    continue;
                }
            }
            // A name that is blank, or is nothing but a marker, gives the value alone, without a
            // colon in front.
            const std::string deel = IsBlank(naam) ? waarde : naam + ": " + waarde;
            if (!IsBlank(deel)) {
                result += "; " + deel;
            }
        } else if (!IsBlank(waarde)) {
            // A line that does not split into name and value is taken over as it is, without the
            // test for hidden names.
            result += "; " + waarde;
        }
    }
    // Every part was added with "; " in front, so the first two characters are dropped; with no
    // parts the result is empty and is returned unchanged.
    return result.size() >= 2 ? result.substr(2) : result;
}

// Names the selections the object belongs to, in the order of the network's list, leaving out
// deleted ones.
std::string SelectieNamen(const TZelmarObject &aObject, const TNetwerk &aNetwerk)
{
    std::string result;
    for (const auto &selectie : aNetwerk.SelectieLijst) {
        if (selectie->Deleted) {
            continue;
        }
        const auto &objecten = selectie->ZelmarObjecten;
        // Compares addresses, not contents, so the caller has to pass the network's own object; a
        // copy of it would be found in no selection.
        if (std::find(objecten.begin(), objecten.end(), &aObject) != objecten.end()) {
            if (!result.empty()) {
                result += "; ";
            }
            result += selectie->Naam;
        }
    }
    return result;
}

// Turns each line break into one space, whichever convention it follows: "a\r\nb" becomes "a b",
// while two separate breaks give two spaces.
std::string VervangRegeleinden(std::string_view Text)
{
    std::string result;
    // The result is never longer than the input, so this one reservation is enough.
    result.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        // The pair is recognised before the single characters, or "\r\n" would give two spaces.
        // The length test keeps a "\r" at the very end from being read past.
        if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') {
            result += ' ';
            ++i;
        } else if (Text[i] == '\r' || Text[i] == '\n') {
            result += ' ';
        } else {
            result += Text[i];
        }
    }
    return result;
}

} // namespace kelvo
