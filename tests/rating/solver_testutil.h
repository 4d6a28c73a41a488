#pragma once

// Building small locations in code for the solver and location-level calculation tests. The
// cable types are rows of the shipped type library (data/typelib).

#include "cabletypes.h"
#include "model/calcutils.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "rating/reken.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvo::solvertest {

// The cable types of these tests; rows of the shipped type library.
inline TKabeltype Cable150kV()
{
    return testcables::Xlpe150kV1200AlPb();
}

inline TKabeltype Cable10kV()
{
    return testcables::Xlpe10kV240Al();
}

// A three-core cable without metal sheath or armour.
inline TKabeltype CableLv()
{
    return testcables::Pvc1kV4x95Cu();
}

// A belted three-core paper cable with lead sheath and steel tape armour.
inline TKabeltype CablePaper()
{
    return testcables::PaperBelted10kV3x95Cu();
}

// A 64 kV oil-pressure paper pipe-type cable, 3 x 500 mm2 Cu with skid wires over each core, in
// a steel pipe of 219/230 mm with a PE coating to 240 mm.
inline TKabeltype PipeTypeCable()
{
    TKabeltype pipe;
    pipe.Naam = "Pijpkabel 64kV 3x500Cu";
    pipe.Unom = 64000.0;
    pipe.n_cond = 3;
    pipe.CondConfig = ccRound;
    pipe.CondType = ctCompact;
    pipe.CondMat = cmCu;
    pipe.InsMat = imPaperOilPressure;
    pipe.ScreenMat = scrNone;
    pipe.SheMat = samCopper;
    pipe.SheConfig = scPipeType;
    pipe.BedMat = imNone;
    // Skid wires over each core.
    pipe.ArmMat = samBronze;
    pipe.ArmConfig = acSeparate;
    pipe.ArmType = atWire;
    pipe.ArmLay = alLongLay;
    pipe.n_wireOrTape = 2;
    pipe.d_wire = 2.0;
    pipe.D_arm_int = 50.0;
    pipe.D_arm_ext = 54.0;
    pipe.ServMat = pcPE;
    pipe.OilDuct = odNone;
    pipe.PipeMat = pmSteel;
    pipe.A_cond = 500;
    pipe.d_cond = 26.6;
    pipe.Eigen_Rdc = 0.0366;
    pipe.t_1 = 11.0;
    pipe.A_she = 10.0;
    pipe.D_she_ext = 50.0;
    pipe.t_she = 0.2;
    pipe.D_pipe_int = 219.0;
    pipe.D_pipe_ext = 230.0;
    pipe.D_ext = 240.0;
    return pipe;
}

// A heat source of the given diameter (mm).
inline TKabeltype HeatSourceType(double diameter)
{
    TKabeltype c;
    c.Naam = "Warmtebron " + std::to_string(static_cast<int>(diameter)) + "mm";
    c.n_cond = 0;
    c.InsMat = imNone;
    c.SheMat = samNone;
    c.ArmMat = samNone;
    c.ArmConfig = acNone;
    c.ServMat = pcPE;
    c.D_ext = diameter;
    return c;
}

// A new location with one sheet and the given laying.
inline std::unique_ptr<TNetwerk> NewLocation(TLay lay)
{
    auto net = NieuwNetwerk();
    net->SheetLijst.push_back(CreateSheet(net.get()));
    net->Omgeving->Lay = lay;
    return net;
}

// Adds a circuit of the type at reference point (x, depth) with its phase positions.
inline TCircuit &AddCircuit(TNetwerk &net, const TKabeltype &type, TCableConfig config, double x,
                            double depth, double current, std::int32_t thetaMax = 90)
{
    auto c = CreateCircuit(&net);
    c->Naam = "Circuit " + std::to_string(c->Nr);
    *c->Kabeltype = type;
    c->CableConfig = config;
    c->ConfigAir = caNone;
    c->Bonding = type.n_cond == 1 ? bSinglePoint : bNone;
    c->PhaseSequence = psRight;
    c->Xpos[0] = x;
    c->Depth[0] = depth;
    c->D_ext_ast = type.D_ext;
    c->Distance = 0.0;
    CalcPhasePositions(*c);
    c->Stroom = current;
    c->Current_runtime = current;
    c->ThetaCondMax = thetaMax;
    c->bWarmteBronWarmte = false;
    AddTakPresentatie(*c, net.SheetLijst.front().get());
    TCircuit &ref = *c;
    net.TakLijst.push_back(std::move(c));
    return ref;
}

// Adds a heat source of the diameter at (x, depth) giving `output` W/m in all.
inline TCircuit &AddHeatSource(TNetwerk &net, double diameter, double x, double depth,
                               double output)
{
    TCircuit &c = AddCircuit(net, HeatSourceType(diameter), cNone, x, depth, 0.0, 0);
    c.bWarmteBronWarmte = true;
    c.WarmteBronWarmte = output;
    return c;
}

// Puts each cable of the circuit in a duct of its own of the material and diameters (mm).
inline void InOwnDucts(TCircuit &c, TDuctMat material, double outer, double inner)
{
    c.Buis = {true, false, material, outer, inner};
    c.D_ext_ast = outer;
    CalcPhasePositions(c);
}

// Makes the air at the location 95 degrees, above the 90 the cable may reach, and adds a circuit
// of Cable10kV in air, in two groups side by side `spacing` mm apart: a circuit that cannot be
// calculated.
inline TCircuit &AddOverheatedAirGroups(TNetwerk &net, double spacing)
{
    net.Omgeving->ThetaAmb_Bovengronds = 95.0;
    TCircuit &c = AddCircuit(net, Cable10kV(), cSingleTrefoil, 0.0, -500.0, 0.0);
    c.ConfigAir = caGroups;
    c.NhorizontalAir = 2;
    c.NverticalAir = 1;
    c.ShorizontalAir = spacing;
    return c;
}

// Every circuit of the location, in order.
inline std::vector<TCircuit *> Circuits(TNetwerk &net)
{
    std::vector<TCircuit *> list;
    for (auto &t : net.TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(t.get())) {
            list.push_back(c);
        }
    }
    return list;
}

// Puts every circuit of the location into the environment's list, in order.
inline void ListAll(TNetwerk &net)
{
    net.Omgeving->CircuitList = Circuits(net);
}

// One 10 kV circuit 1000 mm deep in ground of 1.0 K.m/W that dries to 2.5 K.m/W past the
// isotherm thetaX (with lay lBurriedPartialDrying): buried, or each cable in its own PE duct
// 110/125 mm, perhaps in a duct bank of 0.8 K.m/W. The layings the transient tests of drying use.
struct DryingLaying {
    const char *name;
    TCableConfig config;
    bool ducts;
    bool bank;
};
inline std::unique_ptr<TNetwerk> DryingLocation(const DryingLaying &l, TLay lay, double thetaX)
{
    auto net = NewLocation(lay);
    TOmgeving &o = *net->Omgeving;
    o.RhoGround = 1.0;
    o.RhoWet = 1.0;
    o.RhoDry = 2.5;
    o.ThetaX_Gedeeltelijk = thetaX;
    TCircuit &c = AddCircuit(*net, Cable10kV(), l.config, 0.0, 1000.0, 100.0);
    if (l.ducts) {
        c.Buis.CableInDuct = true;
        c.Buis.DuctMat = dmPE;
        c.Buis.DductExt = 125.0;
        c.Buis.DductInt = 110.0;
        c.Distance = 125.0;
        CalcPhasePositions(c);
    }
    if (l.bank) {
        o.Buisbank = {true, 1000, 800, 500, 0.8};
    }
    ListAll(*net);
    return net;
}
inline constexpr DryingLaying DryingLayings[] = {
    {"buried trefoil", cSingleTrefoil, false, false},
    {"trefoil in own ducts", cSingleTrefoil, true, false},
    {"flat in own ducts", cSingleFlat, true, false},
    {"trefoil in a duct bank", cSingleTrefoil, true, true}};

// A context whose messages are kept for inspection.
struct Capture {
    std::vector<std::string> messages;
    SolverContext context{[this](const std::string &text) { messages.push_back(text); }};
};

} // namespace kelvo::solvertest
