/*
 * Carries out a macro's assignment steps: set, add, subtract, multiply or divide on a macro
 * variable or on an attribute of circuits, the environment, TGedrag and TGroei objects. The step's
 * expression is evaluated first; then the target is resolved to a numeric attribute code with a
 * name or an object, and the range of the code or the type of the object picks the assign
 * function. That function checks the attribute against the value, copies the object, applies the
 * operation in place and puts the copy back when validation refuses. A few attributes skip the
 * copy and the validation. In loops over several objects, changed stays set once raised and the
 * last error remains.
 */
#include "macro/macroassign.h"

#include "base/utils.h"
#include "macro/macroattributes.h"
#include "macro/macroerrors.h"
#include "macro/macroeval.h"
#include "macro/macroexec.h"
#include "macro/macrooperand.h"
#include "model/check.h"
#include "model/deleted.h"
#include "model/free.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/statemode.h"
#include "model/vocab.h"
#include "typelib/zoektype.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo {

namespace {

// ---------------------------------------------------------------------------------------------
// The operations on one field, by setter class. Each leaves the field alone on failure.

bool SetterAccepts(TAttributeSetter setter, const TTypedValue &value, std::int32_t &err)
{
    // Only four value types come in: every number is a real, also for the integer setters, and
    // keywords and cable types are named by strings. Rounding to an integer waits until OpInteger,
    // and an unknown keyword or type name is found only when the operation runs.
    switch (setter) {
    case asBoolean:
        return CheckValueType(value, vBoolean, err);
    case asInteger:
    case asSmallInteger:
    case asReal:
        return CheckValueType(value, vReal, err);
    case asObject:
        return CheckValueType(value, vObject, err);
    case asText:
    case asEnumKeyword:
    case asLayKeyword:
    case asParticulars:
    case asCableType:
        return CheckValueType(value, vString, err);
    case asNone:
        break;
    }
    // Reached for asNone, and for a setter value that the switch does not list.
    err = meAttribuutOngeschikt;
    return false;
}

// Add is a logical or, multiply a logical and: adding false or multiplying by true leaves the
// field as it is. Subtract and divide have no meaning for a boolean and are refused.
void OpBool(bool &field, std::int32_t op, bool v, std::int32_t &err)
{
    switch (op) {
    case opSet:
        field = v;
        return;
    case opAdd:
        field = field || v;
        return;
    case opMultiply:
        field = field && v;
        return;
    default:
        err = meOperatieAttribuut;
        return;
    }
}

// An integer field: the value rounded (halves to even) first; a result outside lo .. hi gives
// 111.
template <typename Int>
void OpInteger(Int &field, std::int32_t op, double x, std::int64_t lo, std::int64_t hi,
               std::int32_t &err)
{
    // Division is refused before the value is looked at, so dividing an integer field by zero
    // reports the unsuitable operation and not a division by zero.
    if (op == opDivide) {
        err = meOperatieAttribuut;
        return;
    }
    const double r = RoundHalfEven(x);
    // The test is written as a negation so that NaN fails it too; converting NaN or a value beyond
    // 64 bits to an integer would be undefined. The operand itself has to fit the range, not just
    // the result: with -128 .. 127, adding 200 to -100 is refused although the sum would be 100.
    if (!(r >= static_cast<double>(lo) && r <= static_cast<double>(hi))) {
        err = meAttribuutBereik;
        return;
    }
    const auto v = static_cast<std::int64_t>(r);
    const auto f = static_cast<std::int64_t>(field);
    std::int64_t result = 0;
    switch (op) {
    case opSet:
        result = v;
        break;
    case opAdd:
        result = f + v;
        break;
    case opMultiply:
        result = f * v; // both within 32 bits: no overflow of 64 bits
        break;
    default:
        // Subtract is what remains here, since divide has already returned.
        result = f - v;
        break;
    }
    // Checked in 64 bits before narrowing, so a result that does not fit never wraps around into
    // the field.
    if (result < lo || result > hi) {
        err = meAttribuutBereik;
        return;
    }
    field = static_cast<Int>(result);
}

void OpInt32(std::int32_t &field, std::int32_t op, double x, std::int32_t &err)
{
    OpInteger(field, op, x, std::numeric_limits<std::int32_t>::min(),
              std::numeric_limits<std::int32_t>::max(), err);
}

void OpInt8(std::int8_t &field, std::int32_t op, double x, std::int32_t &err)
{
    // For example, a field of 100 plus 26.5 adds 26 and becomes 126; plus 27.5 adds 28, which
    // makes 128, so the error is set and the field stays 100.
    OpInteger(field, op, x, -128, 127, err);
}

// Works out the result aside and stores it only when it is finite, so overflow to infinity or a
// NaN operand ends in a range error with the old value still in the field.
void OpReal(double &field, std::int32_t op, double x, std::int32_t &err)
{
    double result = 0.0;
    switch (op) {
    case opSet:
        result = x;
        break;
    case opAdd:
        result = field + x;
        break;
    case opMultiply:
        result = field * x;
        break;
    case opSubtract:
        result = field - x;
        break;
    default:
        // The default branch is division. Zero, also negative zero, is caught here to give its own
        // error; the finite test below would report it as a range error.
        if (x == 0.0) {
            err = meDelenDoorNul;
            return;
        }
        result = field / x;
        break;
    }
    if (!std::isfinite(result)) {
        err = meAttribuutBereik;
        return;
    }
    field = result;
}

void OpText(std::string &field, std::int32_t op, const std::string &s, std::int32_t &err)
{
    switch (op) {
    case opSet:
        field = s;
        return;
    case opAdd:
        // The length is tested on a temporary joined text, so a text that would become too long
        // leaves the field without a partial addition.
        if (IsMacroTextTooLong(field + s)) {
            err = meWaardeBuitenBereik;
            return;
        }
        field += s;
        return;
    case opSubtract:
        // Subtract removes the text only from the end: "Kabel-01" minus "-01" gives "Kabel", while
        // "Kabel-01" minus "Kabel" changes nothing and is no error.
        if (EndsWithStr(field, s)) {
            field.resize(field.size() - s.size());
        }
        return;
    default:
        err = meOperatieAttribuut;
        return;
    }
}

// Only the pointer is stored; the field does not take over ownership of the object.
void OpObject(ModelObject *&field, std::int32_t op, ModelObject *o, std::int32_t &err)
{
    if (op != opSet) {
        err = meOperatieAttribuut;
        return;
    }
    field = o;
}

// Sets an enumeration field from its keyword. The parser reports an unknown keyword through
// failed, and its return value is used only when failed is still false.
template <typename Enum, typename Parse>
void OpKeyword(Enum &field, std::int32_t op, const std::string &s, Parse parse, std::int32_t &err)
{
    if (op != opSet) {
        err = meOperatieAttribuut;
        return;
    }
    bool failed = false;
    const Enum v = parse(s, failed);
    if (failed) {
        err = meAttribuutBereik;
        return;
    }
    field = v;
}

bool IsBuriedLay(TLay lay)
{
    return lay == lBurriedNoDrying || lay == lBurriedPartialDrying || lay == lBurriedAvoidDrying;
}

bool IsAirLay(TLay lay)
{
    return lay == lSolar || lay == lNoSolar;
}

// Besides being a known keyword, the new lay has to stay in the group of the present one. From
// lSolar to lNoSolar is accepted; from lSolar to lBurriedNoDrying gives a range error, as does any
// change of a field that is in neither group. This matters because the lay is set without the
// validation that follows other environment attributes.
void OpLay(TLay &field, std::int32_t op, const std::string &s, std::int32_t &err)
{
    if (op != opSet) {
        err = meOperatieAttribuut;
        return;
    }
    bool failed = false;
    const TLay v = ParseLayKeyword(s, failed);
    if (failed || !((IsBuriedLay(field) && IsBuriedLay(v)) || (IsAirLay(field) && IsAirLay(v)))) {
        err = meAttribuutBereik;
        return;
    }
    field = v;
}

// The circuit attributes that are set without a scratch copy and validation.
bool IsUnvalidatedCircuitCode(std::int32_t code)
{
    return code >= 26060 && code <= 26062;
}

// Applies the operation to the field of the circuit named by the code.
void ApplyCircuit(MacroContext &context, TCircuit &c, std::int32_t code, std::int32_t op,
                  const TTypedValue &v, std::int32_t &err)
{
    switch (code) {
    case 26007:
        if (op != opSet) {
            err = meOperatieAttribuut;
        } else {
            SetBijzonderheid(c.Bijzonderheden, v.Txt);
        }
        return;
    case 26011:
        return OpReal(c.Xpos[0], op, v.Real, err);
    case 26012:
        return OpReal(c.Depth[0], op, v.Real, err);
    case 26013: {
        if (op != opSet) {
            err = meOperatieAttribuut;
            return;
        }
        // The name is looked up before anything in the circuit is touched, so an unknown type
        // leaves the circuit without a half-made change.
        const TKabeltype *type = FindKabeltypeByName(v.Txt);
        if (type == nullptr) {
            err = meObjecttype;
            return;
        }
        if (!c.Kabeltype) {
            c.Kabeltype = std::make_unique<TKabeltype>();
        }
        CopyKabeltype(*type, *c.Kabeltype);
        // Choosing a cable type also resets values that have attributes of their own: ThetaCondMax
        // when a maximum is found for the type's insulation material, and Distance to the outer
        // diameter. A macro that wants other values there has to assign 26014 and 26019 after
        // 26013; assigned before it, they are overwritten.
        if (const auto t = MaxCondTempFor(context.Calc.MaxCondTemp, type->InsMat)) {
            c.ThetaCondMax = *t;
        }
        c.Distance = type->D_ext;
        return;
    }
    case 26014:
        return OpInt32(c.ThetaCondMax, op, v.Real, err);
    case 26015:
        return OpKeyword(c.CableConfig, op, v.Txt, ParseCableConfigKeyword, err);
    case 26016:
        return OpKeyword(c.ConfigAir, op, v.Txt, ParseConfigAirKeyword, err);
    case 26017:
        return OpKeyword(c.Bonding, op, v.Txt, ParseBondingKeyword, err);
    case 26018:
        return OpKeyword(c.PhaseSequence, op, v.Txt, ParsePhaseSequenceKeyword, err);
    case 26019:
        return OpReal(c.Distance, op, v.Real, err);
    case 26020:
        return OpInt32(c.NhorizontalAir, op, v.Real, err);
    case 26021:
        return OpReal(c.ShorizontalAir, op, v.Real, err);
    case 26022:
        return OpInt32(c.NverticalAir, op, v.Real, err);
    case 26023:
        return OpReal(c.SverticalAir, op, v.Real, err);
    case 26024:
        return OpBool(c.Buis.CableInDuct, op, v.Bool, err);
    case 26025:
        return OpBool(c.Buis.CablesInOneDuct, op, v.Bool, err);
    case 26027:
        return OpReal(c.Buis.DductInt, op, v.Real, err);
    case 26028:
        return OpReal(c.Buis.DductExt, op, v.Real, err);
    case 26029:
        return OpReal(c.Stroom, op, v.Real, err);
    case 26030:
        return OpBool(c.CurrentLock, op, v.Bool, err);
    case 26031:
        return OpReal(c.T4_opdrukken, op, v.Real, err);
    case 26032:
        return OpBool(c.bWarmteBronWarmte, op, v.Bool, err);
    case 26033:
        return OpReal(c.WarmteBronWarmte, op, v.Real, err);
    case 26034:
        return OpReal(c.WarmteBronTemp, op, v.Real, err);
    case 26035:
    case 26036:
    case 26037:
        // The index runs from 1 to 3 here, so element 0 is not reached by these codes. The macro
        // fields further down count from 0: 26051 is MacroBool[0].
        return OpInt32(c.MinorSectiesLengte[code - 26034], op, v.Real, err);
    case 26043:
        return OpBool(c.Selected, op, v.Bool, err);
    case 26046:
        return OpBool(c.ForceDeleted, op, v.Bool, err);
    case 26051:
    case 26052:
    case 26053:
        return OpBool(c.MacroBool[code - 26051], op, v.Bool, err);
    case 26054:
    case 26055:
    case 26056:
        return OpReal(c.MacroReal[code - 26054], op, v.Real, err);
    case 26057:
    case 26058:
    case 26059:
        return OpText(c.MacroString[code - 26057], op, v.Txt, err);
    case 26060:
    case 26061:
    case 26062:
        return OpObject(c.MacroObject[code - 26060], op, v.xObject, err);
    default:
        err = meAttribuutOngeschikt;
        return;
    }
}

// Applies the operation to the environment field named by the code. A code without a case here
// gives the unsuitable attribute error, even when it lies within the range that the callers
// accept.
void ApplyEnvironment(TOmgeving &o, std::int32_t code, std::int32_t op, const TTypedValue &v,
                      std::int32_t &err)
{
    switch (code) {
    case 4001:
        return OpLay(o.Lay, op, v.Txt, err);
    case 4002:
        return OpReal(o.ThetaAmb_Ondergronds, op, v.Real, err);
    case 4003:
        return OpReal(o.RhoGround, op, v.Real, err);
    case 4004:
        return OpReal(o.RhoDry, op, v.Real, err);
    case 4005:
        return OpReal(o.RhoWet, op, v.Real, err);
    case 4006:
        return OpReal(o.ThetaX_Gedeeltelijk, op, v.Real, err);
    case 4007:
        return OpReal(o.ThetaX_Voorkomen, op, v.Real, err);
    case 4008:
        return OpInt32(o.HSol, op, v.Real, err);
    case 4009:
        return OpReal(o.ThetaAmb_Bovengronds, op, v.Real, err);
    case 4010:
        return OpReal(o.freq, op, v.Real, err);
    case 4011:
        return OpBool(o.GelijkbelasteCircuits, op, v.Bool, err);
    case 4012:
        return OpReal(o.Warmtediffusiviteit, op, v.Real, err);
    case 4021:
        return OpBool(o.Geul.CableInTrough, op, v.Bool, err);
    case 4023:
        return OpReal(o.Geul.RhoFilling, op, v.Real, err);
    case 4024:
        return OpReal(o.Geul.Perimeter, op, v.Real, err);
    default:
        err = meAttribuutOngeschikt;
        return;
    }
}

// The environment attributes set without a scratch copy and validation.
bool IsUnvalidatedEnvironmentCode(std::int32_t code)
{
    return code == 4001 || code == 4008 || code == 4011 || code == 4021;
}

// Compares addresses, not names: an object with the same name as a built-in one, or a copy of it,
// does not count as built in.
bool IsBuiltIn(const TGedrag *gedrag)
{
    const auto &list = BuiltInGedragen();
    return std::find(list.begin(), list.end(), gedrag) != list.end();
}

bool IsBuiltIn(const TGroei *groei)
{
    const auto &list = BuiltInGroeien();
    return std::find(list.begin(), list.end(), groei) != list.end();
}

// The attribute of a code with its setter checked against the value: null with err 122 (no
// setter) or 91 (wrong value type).
const TMacroAttribute *AssignableAttribute(std::int32_t code, const TTypedValue &value,
                                           std::int32_t &err)
{
    const TMacroAttribute *a = FindMacroAttribute(code);
    // An unknown code and an attribute without a setter give the same error.
    if (a == nullptr || a->Setter == asNone) {
        err = meAttribuutOngeschikt;
        return nullptr;
    }
    if (!SetterAccepts(a->Setter, value, err)) {
        return nullptr;
    }
    return a;
}

// AssignableAttribute for an object that has the attribute only when ofObject: null with err
// 122 when it does not.
const TMacroAttribute *AttributeOfObject(std::int32_t code, bool ofObject, const TTypedValue &value,
                                         std::int32_t &err)
{
    std::int32_t e = 0;
    const TMacroAttribute *a = AssignableAttribute(code, value, e);
    if (a != nullptr && ofObject) {
        return a;
    }
    // The local e keeps the more specific error: when the value has the wrong type as well, that
    // is reported rather than the attribute not belonging to the object.
    err = e != 0 ? e : meAttribuutOngeschikt;
    return nullptr;
}

// Makes a change of one object: apply(e) changes it in place and leaves e 0 or its error. A
// successful change of an input of the calculation sets changed; an error goes into err.
template <typename Apply>
void ApplyChange(const TMacroAttribute &a, Apply apply, bool &changed, std::int32_t &err)
{
    // A fresh error variable is needed because err may still hold the failure of an earlier object
    // in a loop; testing err itself would then keep changed from being set for this one.
    std::int32_t e = 0;
    apply(e);
    if (e == 0 && a.CalculationInput) {
        changed = true;
    }
    // Written only on failure, so a later object that succeeds does not wipe out an earlier error.
    if (e != 0) {
        err = e;
    }
}

// ApplyChange for a change that the object's validation has to accept: when accepted(report)
// refuses the object afterwards, restore() puts back what it was and the error is 111. changed
// stays set then: the results are dropped either way.
template <typename Apply, typename Accepted, typename Restore>
void ApplyValidatedChange(const TMacroAttribute &a, Apply apply, Accepted accepted, Restore restore,
                          bool &changed, std::int32_t &err)
{
    std::int32_t e = 0;
    ApplyChange(a, apply, changed, e);
    std::string report;
    // The check also runs when the operation itself failed. The object is unchanged then, but if
    // it was already unacceptable, the range error takes the place of the operation's own error.
    if (!accepted(report)) {
        e = meAttribuutBereik;
        restore();
    }
    if (e != 0) {
        err = e;
    }
}

// Copies what a change of a circuit can touch: the branch and its macro fields, which copying a
// branch leaves out.
void CopyCircuitState(const TCircuit &source, TCircuit &target)
{
    CopyTak(source, target, false);
    // MacroObject is left out: its codes 26060 to 26062 take the path without a scratch copy, so
    // it never needs restoring. A field that becomes assignable with validation has to be covered
    // by this function or by CopyTak, or a refused change would stay in the circuit.
    target.MacroBool = source.MacroBool;
    target.MacroReal = source.MacroReal;
    target.MacroString = source.MacroString;
}

// Picks the assign function by the actual type of the object. Objects of another type, and null,
// for which every cast gives null, end in the unsuitable attribute error. Built-in TGedrag and
// TGroei objects are refused here, before their assign function could change them.
void AssignToObject(MacroContext &context, ModelObject *object, std::int32_t code, std::int32_t op,
                    const TTypedValue &value, bool &changed, std::int32_t &err)
{
    if (auto *c = dynamic_cast<TCircuit *>(object)) {
        AssignCircuitAttribute(context, *c, code, op, value, changed, err);
    } else if (auto *o = dynamic_cast<TOmgeving *>(object)) {
        AssignEnvironmentAttribute(*o, code, op, value, changed, err);
    } else if (auto *g = dynamic_cast<TGedrag *>(object)) {
        if (IsBuiltIn(g)) {
            err = meAttribuutOngeschikt;
            return;
        }
        AssignGedragAttribute(*g, code, op, value, changed, err);
    } else if (auto *g = dynamic_cast<TGroei *>(object)) {
        if (IsBuiltIn(g)) {
            err = meAttribuutOngeschikt;
            return;
        }
        AssignGroeiAttribute(*g, code, op, value, changed, err);
    } else {
        err = meAttribuutOngeschikt;
    }
}

} // namespace

// Changes one circuit. Each assignment is validated by itself, so a macro that changes several
// attributes has to pass through an acceptable circuit after every step; the order of its
// assignments can decide whether they succeed.
void AssignCircuitAttribute(MacroContext &context, TCircuit &circuit, std::int32_t code,
                            std::int32_t op, const TTypedValue &value, bool &changed,
                            std::int32_t &err)
{
    const TMacroAttribute *a = AttributeOfObject(code, code >= 26001 && code <= 27999, value, err);
    if (a == nullptr) {
        return;
    }
    auto apply = [&](std::int32_t &e) { ApplyCircuit(context, circuit, code, op, value, e); };
    if (IsUnvalidatedCircuitCode(code)) {
        ApplyChange(*a, apply, changed, err);
        return;
    }
    // A scratch copy outside any location, to restore a change that the validation refuses.
    auto scratchTak = CreateTak(nullptr, tsCircuit);
    auto &scratch = static_cast<TCircuit &>(*scratchTak);
    CopyCircuitState(circuit, scratch);
    ApplyValidatedChange(
        *a, apply,
        [&](std::string &report) {
            const TOmgeving *omgeving = context.Netwerk ? context.Netwerk->Omgeving.get() : nullptr;
            // A circuit is checked against the environment of the network. Without a network or
            // environment nothing can be accepted, and the change is put back.
            return omgeving != nullptr && CheckTak(&circuit, *omgeving, report, false);
        },
        [&] { CopyCircuitState(scratch, circuit); }, changed, err);
    // The scratch circuit may go only now, since the restore step above reads from it.
    FreeTak(scratchTak);
}

// Follows the same course as a circuit: codes on the unvalidated list are applied directly, the
// others are checked against the whole environment afterwards and put back when refused.
void AssignEnvironmentAttribute(TOmgeving &omgeving, std::int32_t code, std::int32_t op,
                                const TTypedValue &value, bool &changed, std::int32_t &err)
{
    const TMacroAttribute *a = AttributeOfObject(code, code >= 4001 && code <= 4999, value, err);
    if (a == nullptr) {
        return;
    }
    auto apply = [&](std::int32_t &e) { ApplyEnvironment(omgeving, code, op, value, e); };
    if (IsUnvalidatedEnvironmentCode(code)) {
        ApplyChange(*a, apply, changed, err);
        return;
    }
    auto scratch = CreateOmgeving();
    CopyOmgeving(omgeving, *scratch);
    ApplyValidatedChange(
        *a, apply, [&](std::string &report) { return CheckOmgeving(&omgeving, report, false); },
        [&] { CopyOmgeving(*scratch, omgeving); }, changed, err);
    FreeOmgeving(scratch);
}

void AssignGedragAttribute(TGedrag &gedrag, std::int32_t code, std::int32_t op,
                           const TTypedValue &value, bool &changed, std::int32_t &err)
{
    const TMacroAttribute *a = AttributeOfObject(code, code == 60011 || code == 60012, value, err);
    if (a == nullptr) {
        return;
    }
    auto scratch = CreateGedrag(nullptr);
    CopyGedrag(gedrag, *scratch);
    ApplyValidatedChange(
        *a,
        [&](std::int32_t &e) {
            // Only 60011 and 60012 get this far, so everything that is not 60011 means ConstQ. The
            // 8-bit limits apply before CheckGedrag sees the value.
            OpInt8(code == 60011 ? gedrag.ConstP : gedrag.ConstQ, op, value.Real, e);
        },
        [&](std::string &report) { return CheckGedrag(&gedrag, report, false); },
        [&] { CopyGedrag(*scratch, gedrag); }, changed, err);
    FreeGedrag(scratch);
}

void AssignGroeiAttribute(TGroei &groei, std::int32_t code, std::int32_t op,
                          const TTypedValue &value, bool &changed, std::int32_t &err)
{
    const bool scaling = code >= 61020 && code <= 61050;
    const bool growth = code >= 61061 && code <= 61090;
    const TMacroAttribute *a = AttributeOfObject(code, scaling || growth, value, err);
    if (a == nullptr) {
        return;
    }
    auto scratch = CreateGroei(nullptr);
    CopyGroei(groei, *scratch);
    ApplyValidatedChange(
        *a,
        [&](std::int32_t &e) {
            // The two arrays count from different bases: 61020 to 61050 are Schaling[0] to [30],
            // while 61061 to 61090 are Groei[1] to [30]. Code 61060 falls outside both ranges, so
            // Groei[0] cannot be assigned.
            OpReal(scaling ? groei.Schaling[code - 61020] : groei.Groei[code - 61060], op,
                   value.Real, e);
        },
        [&](std::string &report) { return CheckGroei(&groei, report, false, true); },
        [&] { CopyGroei(*scratch, groei); }, changed, err);
    FreeGroei(scratch);
}

// Changes every circuit of the name that passes the mode test, not just the first. An error in one
// does not stop the others, and a name that matches nothing is no error. The network has to be
// present.
void AssignNamedCircuits(MacroContext &context, std::string_view name, std::int32_t code,
                         std::int32_t op, const TTypedValue &value, bool &changed,
                         std::int32_t &err)
{
    for (const auto &tak : context.Netwerk->TakLijst) {
        auto *c = dynamic_cast<TCircuit *>(tak.get());
        if (c != nullptr && c->Naam == name && IsTakInModeNoSheet(*c, smNietVerwijderd2)) {
            AssignCircuitAttribute(context, *c, code, op, value, changed, err);
        }
    }
}

// Applies the change to the circuits in each undeleted selection of the name; members that are no
// circuit are passed over silently. A circuit that is in two selections of the same name gets the
// operation twice: adding 5 then raises it by 10.
void AssignCircuitsInSelection(MacroContext &context, std::string_view selectionName,
                               std::int32_t code, std::int32_t op, const TTypedValue &value,
                               bool &changed, std::int32_t &err)
{
    for (const auto &selectie : context.Netwerk->SelectieLijst) {
        if (!selectie || selectie->Deleted || selectie->Naam != selectionName) {
            continue;
        }
        // The list may not change while it is walked; the circuits in it may.
        const std::vector<TZelmarObject *> objects = selectie->ZelmarObjecten;
        for (TZelmarObject *object : objects) {
            // Both tests have to come before the static_cast below, which does not check the type
            // itself.
            if (ObjectSoort(object) != osTak || TakSoort(object) != tsCircuit) {
                continue;
            }
            auto *c = static_cast<TCircuit *>(object);
            if (IsTakInModeNoSheet(*c, smNietVerwijderd2)) {
                AssignCircuitAttribute(context, *c, code, op, value, changed, err);
            }
        }
    }
}

void AssignMacroTarget(MacroContext &context, std::int32_t op, std::string_view target,
                       const TTypedValue &value, bool &changed, std::int32_t &err)
{
    std::uint8_t kind = 0;
    ClassifyOperand(target, kind, err);
    if (err != 0) {
        return;
    }
    switch (kind) {
    case okObjectAttribute: {
        std::int32_t code = 0;
        std::string name;
        if (!ResolveIndexedAttribute(context, target, code, name, err)) {
            return;
        }
        // Checked once ahead of the loops, so an unsuitable attribute or value is reported even
        // when no object has the name.
        if (AssignableAttribute(code, value, err) == nullptr) {
            return;
        }
        TNetwerk &n = *context.Netwerk;
        // The environment is addressed by the code alone, and the name plays no part. For the
        // other ranges every object with the name is changed.
        if (code >= 4001 && code <= 4999) {
            AssignEnvironmentAttribute(*n.Omgeving, code, op, value, changed, err);
        } else if (code >= 26001 && code <= 27999) {
            AssignNamedCircuits(context, name, code, op, value, changed, err);
        } else if (code >= 60001 && code <= 60999) {
            for (const auto &g : n.GedragLijst) {
                if (g && !g->Deleted && g->Naam == name) {
                    AssignGedragAttribute(*g, code, op, value, changed, err);
                }
            }
        } else if (code >= 61001 && code <= 61999) {
            for (const auto &g : n.GroeiLijst) {
                if (g && !g->Deleted && g->Naam == name) {
                    AssignGroeiAttribute(*g, code, op, value, changed, err);
                }
            }
        } else {
            err = meAttribuutOngeschikt;
        }
        return;
    }
    // A dotted name leads to one object, so its type and not the code range decides which function
    // runs; the code is then checked against that type.
    case okDottedName: {
        ModelObject *object = nullptr;
        std::int32_t code = 0;
        if (!ResolveDottedName(context, target, object, code, err)) {
            return;
        }
        if (AssignableAttribute(code, value, err) == nullptr) {
            return;
        }
        AssignToObject(context, object, code, op, value, changed, err);
        return;
    }
    // A variable is not part of the network: changed is not passed on, so assigning one does not
    // mark the results as outdated.
    case okVariable:
        SetMacroVariable(context.Variables, target, op, value, err);
        return;
    default:
        err = meEersteParametersoort;
        return;
    }
}

void ExecuteAssign(MacroContext &context, MacroStep &step)
{
    // A text macro hands the whole step to the variable assignment, so its target is not resolved
    // to a network object here.
    if (context.TextMacro) {
        ExecuteAssignVariable(context, step);
        return;
    }
    TTypedValue value;
    EvaluateMacroExpression(context, step.Params[1], value, step.Err);
    if (step.Err != 0) {
        return;
    }
    // The remainder turns the step code into the operation, as the codes run in groups of five in
    // the order of the op constants: mcSetSelection + 6 gives operation 1. Inserting a step code
    // or reordering the constants would break this.
    AssignMacroTarget(context, (step.Code - mcSetSelection) % 5, step.Params[0], value,
                      step.Changed, step.Err);
}

// Here the name in the target is that of a selection, not of a circuit, so only the indexed form
// is accepted and only circuit attributes can be assigned. The expression is evaluated first, so
// its error comes before one about the target.
void ExecuteAssignSelection(MacroContext &context, MacroStep &step)
{
    TTypedValue value;
    EvaluateMacroExpression(context, step.Params[1], value, step.Err);
    if (step.Err != 0) {
        return;
    }
    if (!IsOperandOfKind(step.Params[0], okObjectAttribute)) {
        step.Err = meEersteParametersoort;
        return;
    }
    std::int32_t code = 0;
    std::string selectionName;
    if (!ResolveIndexedAttribute(context, step.Params[0], code, selectionName, step.Err)) {
        return;
    }
    if (code < 26001 || code > 27999 || AssignableAttribute(code, value, step.Err) == nullptr) {
        // A code outside the circuit range skips AssignableAttribute and leaves no error yet, so
        // it is set here; an error that the check did give is kept.
        if (step.Err == 0) {
            step.Err = meAttribuutOngeschikt;
        }
        return;
    }
    AssignCircuitsInSelection(context, selectionName, code, step.Code % 5, value, step.Changed,
                              step.Err);
}

} // namespace kelvo
