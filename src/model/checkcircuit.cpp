#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/checkparts.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/objref.h"

#include <algorithm>
#include <array>

namespace kelvo {

using namespace checkparts;

namespace {

// ---------------------------------------------------------------------------------------------
// What follows from a circuit's own values

// The arrangement and grid in air that a configuration in air imposes.
void ApplyConfigAir(TCircuit &c, double d)
{
    const std::int32_t nCond = c.Kabeltype->n_cond;
    auto grid = [&c](std::int32_t nh, std::int32_t nv, double sh, double sv) {
        c.NhorizontalAir = nh;
        c.NverticalAir = nv;
        c.ShorizontalAir = sh;
        c.SverticalAir = sv;
    };
    // One conductor gives the first arrangement, three the second; other counts keep it.
    auto byConductors = [&c, nCond](TCableConfig single, TCableConfig threeCore) {
        if (nCond == 1) {
            c.CableConfig = single;
        } else if (nCond == 3) {
            c.CableConfig = threeCore;
        }
    };
    switch (c.ConfigAir) {
    case caSingle:
        c.CableConfig = cThreeCore;
        grid(1, 1, 0, 0);
        break;
    case caSingleCable:
        c.CableConfig = cSingleFlat;
        grid(3, 1, 0, 0);
        break;
    case ca2TouchingH:
        c.CableConfig = cThreeCore;
        grid(2, 1, d, 0);
        break;
    case ca3Trefoil:
        c.CableConfig = cSingleTrefoil;
        break;
    case ca3TouchingH:
        byConductors(cSingleFlat, cThreeCore);
        grid(3, 1, d, 0);
        break;
    case ca2TouchingV:
        c.CableConfig = cThreeCore;
        grid(1, 2, 0, d);
        break;
    case ca2SpacedV:
        c.CableConfig = cThreeCore;
        grid(1, 2, 0, 2 * d);
        break;
    case ca3TouchingV:
        byConductors(cSingleFlat, cThreeCore);
        grid(1, 3, 0, d);
        break;
    case ca3SpacedV:
        byConductors(cSingleFlat, cThreeCore);
        grid(1, 3, 0, 2 * d);
        break;
    case caSingleWall:
        c.CableConfig = cThreeCore;
        grid(1, 2, 0, 0);
        break;
    case caTrefoilWall:
        c.CableConfig = cSingleTrefoil;
        break;
    case caGroups:
        byConductors(cSingleTrefoil, cThreeCore);
        break;
    case caNone:
        break;
    }
}

// The outer diameter of one cable as the arrangement sees it, and the phase positions.
void DeriveDiameterAndPhases(TCircuit &c)
{
    c.D_ext_ast =
        (c.Buis.CableInDuct && !c.Buis.CablesInOneDuct) ? c.Buis.DductExt : c.Kabeltype->D_ext;
    CalcPhasePositions(c);
}

// The settings that follow from the circuit's own values, whatever the check finds.
void DeriveCircuitSettings(TCircuit &c, const TOmgeving &omgeving, bool meetpunt)
{
    switch (c.Kabeltype->n_cond) {
    case 0:
    case 3:
        c.CableConfig = cThreeCore;
        break;
    case 1:
        if (c.CableConfig != cSingleFlat) {
            c.CableConfig = cSingleTrefoil;
        }
        break;
    default:
        break;
    }
    for (std::int32_t i = 1; i <= 3; ++i) {
        if (c.MinorSectiesLengte[i] < 1) {
            c.MinorSectiesLengte[i] = 1;
        }
    }
    if (meetpunt) {
        c.bWarmteBronWarmte = true;
        c.WarmteBronWarmte = 0.0;
    }
    if (IsOmgevingInAir(omgeving)) {
        ApplyConfigAir(c, c.Kabeltype->D_ext);
    }
    c.Current_runtime = c.Stroom;
    DeriveDiameterAndPhases(c);
}

bool IsConfigAirAllowed(std::int32_t nCond, TConfigAir configAir)
{
    static constexpr std::array singleCore{caSingleCable, ca3Trefoil,    ca3TouchingH, ca3TouchingV,
                                           ca3SpacedV,    caTrefoilWall, caGroups};
    static constexpr std::array threeCore{caSingle,     ca2TouchingH, ca3TouchingH,
                                          ca2TouchingV, ca2SpacedV,   ca3TouchingV,
                                          ca3SpacedV,   caSingleWall, caGroups};
    if (nCond == 1) {
        return std::find(singleCore.begin(), singleCore.end(), configAir) != singleCore.end();
    }
    if (nCond == 3) {
        return std::find(threeCore.begin(), threeCore.end(), configAir) != threeCore.end();
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The tests

// The tests of a cable circuit, their phrases appended to the report.
bool CheckKabelCircuitTests(TCircuit &c, const TOmgeving &omgeving, std::string &report,
                            bool repair)
{
    TKabeltype &k = *c.Kabeltype;
    const double d = k.D_ext;

    // No cable type chosen yet (a new circuit): that is what to ask for, not its number of
    // conductors.
    if (IsBlank(k.Naam) && k.n_cond == 0) {
        report += vertaal("model", "geen kabeltype gekozen: kies een kabeltype") + "; ";
        return false;
    }
    // A type that has a name and nothing else: the library does not have it, and the location
    // file brought no description of its own. Its name is what to look for.
    if (k.n_cond == 0 && k.Unom == 0.0 && k.A_cond == 0 && k.D_ext == 0.0) {
        report += WithArg(vertaal("model", "kabeltype %1 niet gevonden in de typebibliotheek"),
                          "'" + k.Naam + "'") +
                  "; ";
        return false;
    }

    // The cable type and the position. A cable type without an outer diameter or a resistance
    // is refused by the dialogs; a file keeps it as read (the calculation refuses it).
    bool result =
        CheckQuote(k.Naam, Label(VERTAAL_NOOP("model", "Kabeltype")), report, repair) &&
        CheckIntOneOf(k.n_cond, 1, 3, Label(VERTAAL_NOOP("model", "Aantal geleiders")), report) &&
        CheckOrClampFloat(c.Depth[0], MinCircuitDepth, MaxCircuitDepth,
                          Label(VERTAAL_NOOP("model", "Diepte")), report, repair) &&
        CheckOrClampFloat(c.Xpos[0], MinCircuitX, MaxCircuitX, Label(VERTAAL_NOOP("model", "X")),
                          report, repair) &&
        (repair || CheckKabeltypeUsable(k, report));

    // Ducts.
    if (result) {
        RBuis &buis = c.Buis;
        if (buis.CableInDuct && buis.CablesInOneDuct) {
            if (c.CableConfig == cSingleTrefoil) {
                result = CheckOrClampFloat(buis.DductInt, 2.2 * d, 10000,
                                           Label(VERTAAL_NOOP("model", "Buisbinnendiameter")),
                                           report, repair) &&
                         CheckOrClampFloat(buis.DductExt, buis.DductInt + 2, 10000,
                                           Label(VERTAAL_NOOP("model", "Buisbuitendiameter")),
                                           report, repair);
            } else {
                AddFailure(
                    report,
                    vertaal("model", "Alle kabels in één buis uitsluitend toegestaan in driehoek"),
                    result);
            }
        } else if (buis.CableInDuct) {
            // A duct no wider than its cable does not exist: a repair would make up one of the
            // cable's own size, which still leaves it no room. It is kept as read, for the
            // calculation to refuse with the size that was entered.
            const bool noRoom = repair && !(buis.DductInt > d);
            result =
                (noRoom || CheckOrClampFloat(buis.DductInt, d, 10000,
                                             Label(VERTAAL_NOOP("model", "Buisbinnendiameter")),
                                             report, repair)) &&
                CheckOrClampFloat(buis.DductExt, buis.DductInt + 2, 10000,
                                  Label(VERTAAL_NOOP("model", "Buisbuitendiameter")), report,
                                  repair);
            if (result && c.CableConfig == cSingleFlat) {
                result =
                    CheckOrClampFloat(c.Distance, buis.DductExt, 10000,
                                      Label(VERTAAL_NOOP("model", "Kabelafstand")), report, repair);
            }
        } else {
            result = CheckOrAdjustBool(buis.CablesInOneDuct, false,
                                       Label(VERTAAL_NOOP("model", "Kabels in één buis")), report,
                                       repair, c.Notitie);
        }
    }

    // The duct bank of the environment. A circuit kept for the calculation to refuse its duct
    // stays where it was read: the duct's wall widens its rectangle, which then says nothing of
    // where it lies (a duct of -2147483648 mm reaches a thousand kilometres).
    if (result && IsOmgevingBuried(omgeving) && omgeving.Buisbank.Aanwezig &&
        (!repair || HasRoomInDuct(c))) {
        result = CheckCircuitInBuisbank(c, omgeving, report, repair);
    }

    const bool inAir = IsOmgevingInAir(omgeving);
    if (result && inAir && !IsConfigAirAllowed(k.n_cond, c.ConfigAir)) {
        AddFailure(report, vertaal("model", "onjuiste configuratie"), result);
    }
    if (result && omgeving.Lay == lSolar && c.ConfigAir == caGroups) {
        AddFailure(report, vertaal("model", "kabels in groepen niet toegestaan bij zoninstraling"),
                   result);
    }

    // Partial drying must stay below the maximum conductor temperature (refused by the dialogs;
    // a file keeps it as read).
    if (result && !repair) {
        result = CheckDryingBelowMaximum(c, omgeving, report) && CheckDuctRoom(c, report);
    }

    // Dimensions in air.
    if (result && inAir) {
        if (k.n_cond == 1 && c.ConfigAir == caTrefoilWall) {
            result = CheckFloatRange(
                k.D_ext, 0, 140,
                Label(VERTAAL_NOOP("model", "Kabeltypediameter bij deze configuratie")), report);
        } else if (k.n_cond == 1 && c.ConfigAir == caGroups) {
            result = CheckOrClampInt(c.NhorizontalAir, 1, 3,
                                     Label(VERTAAL_NOOP("model", "Aantal horizontale circuits")),
                                     report, false) &&
                     CheckOrClampInt(c.NverticalAir, 1, 2,
                                     Label(VERTAAL_NOOP("model", "Aantal verticale circuits")),
                                     report, false) &&
                     CheckOrClampFloat(c.ShorizontalAir, 2 * d, 10000,
                                       Label(VERTAAL_NOOP("model", "Horizontale afstand")), report,
                                       repair) &&
                     CheckOrClampFloat(c.SverticalAir, 2 * d + 10, 10000,
                                       Label(VERTAAL_NOOP("model", "Vertitale afstand")), report,
                                       repair);
        } else if (k.n_cond == 3 && c.ConfigAir == caSingleWall) {
            result = CheckFloatRange(
                k.D_ext, 0, 80,
                Label(VERTAAL_NOOP("model", "Kabeltypediameter bij deze configuratie")), report);
        } else if (k.n_cond == 3 && c.ConfigAir == caGroups) {
            result = CheckOrClampInt(c.NhorizontalAir, 1, 3,
                                     Label(VERTAAL_NOOP("model", "Aantal horizontale circuits")),
                                     report, false) &&
                     CheckOrClampInt(c.NverticalAir, 1, 3,
                                     Label(VERTAAL_NOOP("model", "Aantal verticale circuits")),
                                     report, false) &&
                     CheckOrClampFloat(c.ShorizontalAir, d, 10000,
                                       Label(VERTAAL_NOOP("model", "Horizontale afstand")), report,
                                       repair) &&
                     CheckOrClampFloat(c.SverticalAir, d + 10, 10000,
                                       Label(VERTAAL_NOOP("model", "Vertitale afstand")), report,
                                       repair);
        }
    }
    return result;
}

bool CheckKabelCircuit(TCircuit &c, const TOmgeving &omgeving, std::string &report, bool repair)
{
    return ReportUnder(
        report, false, [&c] { return DescribeObjectInMessage(&c); },
        [&] { return CheckKabelCircuitTests(c, omgeving, report, repair); });
}

// The check of a heat source or a measuring point, under its own heading.
bool CheckPseudoCircuit(TCircuit &c, std::string_view heading, std::string &report, bool repair)
{
    TKabeltype &k = *c.Kabeltype;
    return ReportUnder(
        report, false, [heading] { return T(heading); },
        [&] {
            return CheckQuote(k.Naam, Label(VERTAAL_NOOP("model", "Kabeltype")), report, repair) &&
                   CheckIntEqual(k.n_cond, 0, Label(VERTAAL_NOOP("model", "Aantal geleiders")),
                                 report) &&
                   CheckOrClampFloat(c.Depth[0], MinCircuitDepth, MaxCircuitDepth,
                                     Label(VERTAAL_NOOP("model", "Diepte")), report, repair) &&
                   CheckOrClampFloat(c.Xpos[0], MinCircuitX, MaxCircuitX,
                                     Label(VERTAAL_NOOP("model", "X")), report, repair) &&
                   CheckOrAdjustFloat(k.D_ext, 1, 10000, Label(VERTAAL_NOOP("model", "Diameter")),
                                      report, repair, c.Notitie);
        });
}

} // namespace

bool CheckCircuit(TCircuit *circuit, const TOmgeving &omgeving, std::int32_t kind,
                  std::string &report, bool repair)
{
    if (circuit == nullptr) {
        return NotAssigned(GetTakSoortNoun(tsCircuit), report);
    }
    TCircuit &c = *circuit;
    if (c.Kabeltype == nullptr) {
        report = DescribeObjectInMessage(&c) + ": " + vertaal("model", "Kabeltype") + " " +
                 vertaal("model", "niet toegekend;") + " ";
        return false;
    }

    const bool meetpuntVooraf = kind == ckMeetpunt || (kind == ckVanCircuit && IsMeetpunt(c));
    DeriveCircuitSettings(c, omgeving, meetpuntVooraf);

    bool result = true;
    const bool kabel = kind == ckKabelCircuit || (kind == ckVanCircuit && IsKabelCircuit(c));
    const bool warmtebron = kind == ckWarmtebron || (kind == ckVanCircuit && IsWarmtebron(c));
    const bool meetpunt = kind == ckMeetpunt || (kind == ckVanCircuit && IsMeetpunt(c));
    if (kabel) {
        result = CheckKabelCircuit(c, omgeving, report, repair);
    }
    if (warmtebron) {
        result = CheckPseudoCircuit(c, VERTAAL_NOOP("model", "Warmtebron"), report, repair);
    }
    if (meetpunt) {
        result = CheckPseudoCircuit(c, VERTAAL_NOOP("model", "Meetpunt"), report, repair);
    }

    // Repairs may have moved the circuit or changed its ducts: the derived diameter and the
    // phase positions follow.
    if (repair) {
        DeriveDiameterAndPhases(c);
    }
    return result;
}

bool CheckTak(TTak *tak, const TOmgeving &omgeving, std::string &report, bool repair)
{
    switch (TakSoort(tak)) {
    case tsVerbinding:
        return CheckVerbinding(static_cast<TVerbinding *>(tak), report);
    case tsCircuit:
        return CheckCircuit(static_cast<TCircuit *>(tak), omgeving, ckVanCircuit, report, repair);
    default:
        return false;
    }
}

bool CheckVerbinding(TVerbinding *verbinding, std::string &report)
{
    if (verbinding == nullptr) {
        return NotAssigned(GetTakSoortNoun(tsVerbinding), report);
    }
    // Nothing to test: nothing to say.
    report.clear();
    return true;
}

} // namespace kelvo
