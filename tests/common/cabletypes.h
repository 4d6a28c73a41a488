#pragma once

// Realistic cable types built in code, for tests and benchmarks that need a type without reading
// a type library. The values are those of the same rows in the shipped library (data/typelib);
// tests compare results against them, so change none of them.

#include "model/data.h"

namespace kelvo::testcables {

// The construction shared by the single-core XLPE types below: round conductor, separate metal
// sheath, PE serving, no bedding, armour, oil duct or pipe.
inline TKabeltype SingleCoreXlpe()
{
    TKabeltype c;
    c.n_cond = 1;
    c.CondConfig = ccRound;
    c.InsMat = imXLPEUnfilled;
    c.ScreenMat = scrNone;
    c.SheConfig = scSeparate;
    c.BedMat = imNone;
    c.ArmMat = samNone;
    c.ArmConfig = acNone;
    c.ArmType = atNone;
    c.ArmLay = alNone;
    c.ServMat = pcPE;
    c.OilDuct = odNone;
    c.PipeMat = pmNone;
    return c;
}

// XLPE 87/150kV 1x1200Al/Pb.
inline TKabeltype Xlpe150kV1200AlPb()
{
    TKabeltype c = SingleCoreXlpe();
    c.Naam = "XLPE 87/150kV 1x1200Al/Pb";
    c.Unom = 87000.0;
    c.CondType = ctMilliken;
    c.CondMat = cmAl;
    c.SheMat = samLead;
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

// A single-core 240 mm2 compacted aluminium XLPE cable with a 25 mm2 copper sheath; the voltage
// class sets the insulation thickness and the diameters over it.
inline TKabeltype Xlpe240AlCu25(const char *naam, double unom, double t1, double dSheExt,
                                double dExt)
{
    TKabeltype c = SingleCoreXlpe();
    c.Naam = naam;
    c.Unom = unom;
    c.CondType = ctCompact;
    c.CondMat = cmAl;
    c.SheMat = samCopper;
    c.A_cond = 240;
    c.d_cond = 18.2;
    c.Eigen_Rdc = 0.125;
    c.t_1 = t1;
    c.A_she = 25.0;
    c.D_she_ext = dSheExt;
    c.t_she = 0.8;
    c.D_ext = dExt;
    return c;
}

// XLPE 6/10kV 1x240Al/25Cu.
inline TKabeltype Xlpe10kV240Al()
{
    return Xlpe240AlCu25("XLPE 6/10kV 1x240Al/25Cu", 6000.0, 3.4, 29.0, 34.0);
}

// XLPE 12/20kV 1x240Al/25Cu.
inline TKabeltype Xlpe20kV240Al()
{
    return Xlpe240AlCu25("XLPE 12/20kV 1x240Al/25Cu", 12000.0, 5.5, 33.4, 38.8);
}

// PVC 0.6/1kV 4x95Cu: a three-core cable without metal sheath or armour.
inline TKabeltype Pvc1kV4x95Cu()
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

// The construction shared by the belted three-core paper types below: sector conductors of
// 6/10 kV under a common lead sheath, bitumen-jute bedding and serving, two steel tapes.
inline TKabeltype BeltedPaper10kV()
{
    TKabeltype c;
    c.Unom = 6000.0;
    c.n_cond = 3;
    c.CondConfig = ccSector;
    c.CondType = ctStranded;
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
    c.t_1 = 4.2;
    c.t_2 = 1.5;
    c.n_wireOrTape = 2;
    return c;
}

// Papier gordel 6/10kV 3x95Cu.
inline TKabeltype PaperBelted10kV3x95Cu()
{
    TKabeltype c = BeltedPaper10kV();
    c.Naam = "Papier gordel 6/10kV 3x95Cu";
    c.CondMat = cmCu;
    c.A_cond = 95;
    c.Eigen_Rdc = 0.193;
    c.A_she = 204.0;
    c.D_she_ext = 37.9;
    c.t_she = 1.8;
    c.D_arm_int = 40.9;
    c.D_arm_ext = 42.9;
    c.A_tape = 132.0;
    c.D_ext = 47.9;
    c.Doga = 31.5;
    return c;
}

// Papier gordel 6/10kV 3x240Al.
inline TKabeltype PaperBelted10kV3x240Al()
{
    TKabeltype c = BeltedPaper10kV();
    c.Naam = "Papier gordel 6/10kV 3x240Al";
    c.CondMat = cmAl;
    c.A_cond = 240;
    c.Eigen_Rdc = 0.125;
    c.A_she = 319.0;
    c.D_she_ext = 50.5;
    c.t_she = 2.1;
    c.D_arm_int = 53.5;
    c.D_arm_ext = 55.5;
    c.A_tape = 171.0;
    c.D_ext = 60.5;
    c.Doga = 43.5;
    return c;
}

} // namespace kelvo::testcables
