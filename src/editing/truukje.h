#pragma once

// A listing of the raw calculation fields of a location's environment and circuits, one value
// per line and without labels, to be read against the field order of DumpOmgeving and
// DumpCircuit. Integers and enumerations (by position, from 0) are decimal numbers, reals in
// their compact form, Booleans -1 (true) and 0 (false), texts as they are; the elements of an
// array share one line, joined by " , ".

#include "model/data.h"

namespace kelvo {

// 22 lines: the number of circuits in CircuitList, Lay, ThetaAmb_Bovengronds,
// ThetaAmb_Ondergronds, ThetaX_Gedeeltelijk, ThetaX_Voorkomen, RhoGround, RhoDry, RhoWet, the
// trough's CableInTrough, TroughFilling, RhoFilling and Perimeter, GelijkbelasteCircuits, freq,
// HSol, the duct bank's Aanwezig, Y, Width, Height and Rho, and an empty line.
void DumpOmgeving(const TOmgeving &aOmgeving, TStringList &aList);

// 36 lines: Stroom, the cable type's name, CableConfig, ConfigAir, Bonding, Distance, the duct's
// CableInDuct, CablesInOneDuct, DuctMat, DductExt and DductInt, PhaseSequence,
// Current_runtime, CurrentLock, ThetaCondMax, NhorizontalAir, ShorizontalAir, NverticalAir,
// SverticalAir, Depth, Xpos, D_ext_ast, s, Wtot, ThetaCond, ThetaShe, ThetaArm, ThetaServ,
// ThetaDuct, lambda_1, T4_opdrukken, bWarmteBronWarmte, WarmteBronWarmte, WarmteBronTemp,
// CableToCalculate, and an empty line.
void DumpCircuit(const TCircuit &aCircuit, TStringList &aList);

// The environment, then every circuit of TakLijst in list order, deleted ones, heat sources and
// measuring points included. The sheet plays no part.
void DumpLocationFields(const TNetwerk &aNetwerk, const TSheet *aSheet, TStringList &aList);

} // namespace kelvo
