#pragma once

// Building small locations in code for the solver and location-level calculation tests. The
// cable types are rows of the shipped type library (data/typelib).

#include "model/calcutils.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "rating/reken.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvo::solvertest {

// XLPE 87/150kV 1x1200Al/Pb.
inline TKabeltype Cable150kV()
{
    TKabeltype c;
    c.Naam = "XLPE 87/150kV 1x1200Al/Pb";
    c.Unom = 87000.0;
    c.n_cond = 1;
    c.CondConfig = ccRound;
    c.CondType = ctMilliken;
    c.CondMat = cmAl;
    c.InsMat = imXLPEUnfilled;
    c.ScreenMat = scrNone;
    c.SheMat = samLead;
    c.SheConfig = scSeparate;
    c.BedMat = imNone;
    c.ArmMat = samNone;
    c.ArmConfig = acNone;
    c.ArmType = atNone;
    c.ArmLay = alNone;
    c.ServMat = pcPE;
    c.OilDuct = odNone;
    c.PipeMat = pmNone;
    c.A_cond = 1200;
    c.d_cond = 42.5;
    c.Eigen_Rdc = 0.0247;
    c.t_1 = 19.0;
    c.A_she = 833.0;
    c.D_she_ext = 94.3;
    c.t_she = 2.9;
    c.D_ext = 103.9;
    return c;
}

// XLPE 6/10kV 1x240Al/25Cu.
inline TKabeltype Cable10kV()
{
    TKabeltype c;
    c.Naam = "XLPE 6/10kV 1x240Al/25Cu";
    c.Unom = 6000.0;
    c.n_cond = 1;
    c.CondConfig = ccRound;
    c.CondType = ctCompact;
    c.CondMat = cmAl;
    c.InsMat = imXLPEUnfilled;
    c.ScreenMat = scrNone;
    c.SheMat = samCopper;
    c.SheConfig = scSeparate;
    c.BedMat = imNone;
    c.ArmMat = samNone;
    c.ArmConfig = acNone;
    c.ArmType = atNone;
    c.ArmLay = alNone;
    c.ServMat = pcPE;
    c.OilDuct = odNone;
    c.PipeMat = pmNone;
    c.A_cond = 240;
    c.d_cond = 18.2;
    c.Eigen_Rdc = 0.125;
    c.t_1 = 3.4;
    c.A_she = 25.0;
    c.D_she_ext = 29.0;
    c.t_she = 0.8;
    c.D_ext = 34.0;
    return c;
}

// PVC 0.6/1kV 4x95Cu: a three-core cable without metal sheath or armour.
inline TKabeltype CableLv()
{
    TKabeltype c;
    c.Naam = "PVC 0.6/1kV 4x95Cu";
    c.Unom = 600.0;
    c.n_cond = 3;
    c.CondConfig = ccSector;
    c.CondType = ctStranded;
    c.CondMat = cmCu;
    c.InsMat = imPVC;
    c.ScreenMat = scrNone;
    c.SheMat = samNone;
    c.SheConfig = scBelted;
    c.BedMat = imNone;
    c.ArmMat = samNone;
    c.ArmConfig = acNone;
    c.ArmType = atNone;
    c.ArmLay = alNone;
    c.ServMat = pcPVC;
    c.OilDuct = odNone;
    c.PipeMat = pmNone;
    c.A_cond = 95;
    c.Eigen_Rdc = 0.193;
    c.t_1 = 2.8;
    c.D_she_ext = 32.5;
    c.D_arm_int = 32.5;
    c.D_ext = 36.5;
    c.Doga = 30.1;
    return c;
}

// Papier gordel 6/10kV 3x95Cu: a belted three-core paper cable with lead sheath and steel tape
// armour.
inline TKabeltype CablePaper()
{
    TKabeltype c;
    c.Naam = "Papier gordel 6/10kV 3x95Cu";
    c.Unom = 6000.0;
    c.n_cond = 3;
    c.CondConfig = ccSector;
    c.CondType = ctStranded;
    c.CondMat = cmCu;
    c.InsMat = imPaperMassImpregnated;
    c.ScreenMat = scrNone;
    c.SheMat = samLead;
    c.SheConfig = scBelted;
    c.BedMat = imBitumenJute;
    c.ArmMat = samSteel;
    c.ArmConfig = acCommon;
    c.ArmType = atTape;
    c.ArmLay = alContactLay;
    c.ServMat = pcBitumenJute;
    c.OilDuct = odNone;
    c.PipeMat = pmNone;
    c.A_cond = 95;
    c.Eigen_Rdc = 0.193;
    c.t_1 = 4.2;
    c.A_she = 204.0;
    c.D_she_ext = 37.9;
    c.t_she = 1.8;
    c.t_2 = 1.5;
    c.D_arm_int = 40.9;
    c.D_arm_ext = 42.9;
    c.A_tape = 132.0;
    c.n_wireOrTape = 2;
    c.D_ext = 47.9;
    c.Doga = 31.5;
    return c;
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

// Puts every circuit of the location into the environment's list, in order.
inline void ListAll(TNetwerk &net)
{
    net.Omgeving->CircuitList.clear();
    for (auto &t : net.TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(t.get())) {
            net.Omgeving->CircuitList.push_back(c);
        }
    }
}

// A context whose messages are kept for inspection.
struct Capture {
    std::vector<std::string> messages;
    SolverContext context{[this](const std::string &text) { messages.push_back(text); }};
};

} // namespace kelvo::solvertest
