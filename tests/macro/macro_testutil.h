#pragma once

// A small location built in code for the macro tests: sheet "Blad 1" with the circuits K1
// (100 A, selected), K2 (200 A) and K3 (300 A, deleted), all of a 10 kV cable in trefoil, and
// the line L1, buried without drying, and the selection "Alle" holding K1, L1 and K2.

#include "base/localesettings.h"
#include "cabletypes.h"
#include "macro/macrocontext.h"
#include "model/data.h"
#include "model/nieuw.h"

#include <memory>
#include <string>

namespace kelvo::macrotest {

// Locale settings with "." as the decimal separator.
inline LocaleSettings Point()
{
    LocaleSettings s;
    s.decimalSeparator = '.';
    return s;
}

struct Fixture {
    std::unique_ptr<TNetwerk> netwerk = NieuwNetwerk();
    TSheet *sheet = nullptr;
    TCircuit *k1 = nullptr;
    TCircuit *k2 = nullptr;
    TCircuit *k3 = nullptr;
    TVerbinding *l1 = nullptr;
    TSelectie *alle = nullptr;

    TCircuit *AddCircuit(const std::string &naam, double stroom, bool deleted)
    {
        auto c = CreateCircuit(netwerk.get());
        c->Naam = naam;
        c->Stroom = stroom;
        c->Current_runtime = stroom;
        *c->Kabeltype = testcables::Xlpe10kV240Al();
        c->CableConfig = cSingleTrefoil;
        c->ThetaCondMax = 90;
        c->Distance = c->Kabeltype->D_ext;
        AddTakPresentatie(*c, sheet)->Present = true;
        c->Presentaties.back()->Deleted = deleted;
        TCircuit *raw = c.get();
        netwerk->TakLijst.push_back(std::move(c));
        return raw;
    }

    Fixture()
    {
        netwerk->Omgeving->Lay = lBurriedNoDrying;
        auto s = CreateSheet(netwerk.get());
        s->Naam = "Blad 1";
        sheet = s.get();
        netwerk->SheetLijst.push_back(std::move(s));
        k1 = AddCircuit("K1", 100, false);
        k1->Selected = true;
        k2 = AddCircuit("K2", 200, false);
        k3 = AddCircuit("K3", 300, true);
        auto l = CreateVerbinding(netwerk.get());
        l->Naam = "L1";
        AddTakPresentatie(*l, sheet);
        l1 = l.get();
        netwerk->TakLijst.push_back(std::move(l));
        auto sel = CreateSelectie();
        sel->Naam = "Alle";
        sel->ZelmarObjecten = {k1, l1, k2};
        alle = sel.get();
        netwerk->SelectieLijst.push_back(std::move(sel));
    }

    // A second selection of the same name, holding K2 and K1.
    TSelectie *AddSecondAlle()
    {
        auto sel = CreateSelectie();
        sel->Naam = "Alle";
        sel->ZelmarObjecten = {k2, k1};
        TSelectie *raw = sel.get();
        netwerk->SelectieLijst.push_back(std::move(sel));
        return raw;
    }

    // A heat source "W1", a measuring point "M1" and a text object.
    void AddHeatSourceMeasuringPointText()
    {
        for (const char *naam : {"W1 warmtebron", "M1 meetpunt"}) {
            auto c = CreateCircuit(netwerk.get());
            c->Naam = naam;
            c->Kabeltype->D_ext = 100;
            c->bWarmteBronWarmte = std::string(naam).find("warmte") != std::string::npos;
            c->WarmteBronWarmte = c->bWarmteBronWarmte ? 10 : 0;
            AddTakPresentatie(*c, sheet);
            netwerk->TakLijst.push_back(std::move(c));
        }
        auto t = CreateTekst(netwerk.get());
        t->Tekst = {"Opmerking"};
        AddTekstPresentatie(*t, sheet, 0, 0);
        netwerk->TekstLijst.push_back(std::move(t));
    }
};

// A context of a run on the fixture's location, as a text object's macro sees it.
struct ContextOn {
    MacroHost host;
    MacroContext context{host};

    explicit ContextOn(TNetwerk &netwerk, TSheet *sheet = nullptr)
    {
        context.Netwerk = &netwerk;
        context.Sheet = sheet;
    }
};

} // namespace kelvo::macrotest
