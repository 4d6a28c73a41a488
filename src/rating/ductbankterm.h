#pragma once

// The heating of one point by a line source when both lie in the environment's duct bank: the
// term of the image method as the bank gives it, per unit of the soil's rho / 2 pi. The solver
// takes it for every pair of cables in the bank (imagemethod.cpp), the heat map for every source
// in the bank at each point of the bank (heatmap.cpp), so the map reads at a cable what the
// rating gives there.

#include "model/data.h"

namespace kelvo {

// What the terms of one bank share: its resistivity over the soil's and the soil's correction
// beyond its equivalent cylinder.
struct DuctBankCoupling {
    const RBuisbank *Bank = nullptr;
    double RhoSoil = 0.0; // the soil's resistivity, of the unit the terms are taken in
    double Near = 0.0;    // rho_bank / rho_soil
    double Beyond = 0.0;  // (1 - Near) G of the terms between circuits
    double Within = 0.0;  // (1 - Near) G of the terms within one circuit (DuctBankCouplingWithin)
    double Low = 0.0;     // the smaller of Near and 1
    double High = 0.0;    // the larger of Near and 1
};

// The geometric factors of the bank's correction for the soil beyond it, per unit of the soil's
// rho / 2 pi of every watt in the bank: IEC 60287-2-1's ln(u + sqrt(u^2 - 1)) of the bank's
// equivalent cylinder, but no larger than keeps the cables of the bank, equally loaded, between
// the bank's material everywhere and the soil everywhere (the source file says why). The heat of
// one circuit at another takes the factor between circuits, a circuit's own heat a factor of its
// own, bounded by its own cables and never below the factor between circuits. 0 without a bank;
// `index` is the circuit's place in the environment's CircuitList (the factor between circuits
// for one not there).
double DuctBankOwnFactor(const TOmgeving &environment, std::size_t index);
double DuctBankBetweenFactor(const TOmgeving &environment);
// The circuit's place in the environment's CircuitList (its size when not there).
std::size_t CircuitIndexOf(const TOmgeving &environment, const TCircuit &circuit);

// IEC 60287-2-1's factor of the environment's bank, and whether DuctBankFactor takes less.
struct DuctBankFactors {
    double Standard = 0.0;
    double Taken = 0.0;    // the smallest factor taken
    bool Corrects = false; // the bank's resistivity differs from the soil's
    bool Bounded = false;  // the bound on the cables' rises holds the factor down
};
DuctBankFactors DuctBankFactorsOf(const TOmgeving &environment);

// Whether the bank's longer side is three times its shorter or more: outside the shapes for
// which IEC 60287-2-1 gives the bank's equivalent radius.
bool DuctBankOutsideShapes(const RBuisbank &bank);

// The coupling of the environment's bank in the soil the image terms take (TargetRho); false
// where there is no bank or that soil has no positive resistivity.
bool DuctBankCouplingOf(const TOmgeving &environment, DuctBankCoupling &coupling);

// Sets the coupling's terms within one circuit to those of `circuit`.
void DuctBankCouplingWithin(const TOmgeving &environment, const TCircuit &circuit,
                            DuctBankCoupling &coupling);

// The term at target (xt, yt) of a source at (xs, ys), both in the bank, from `plain`, the
// soil's term ln(d'/d) the image method gives the pair. `betweenCircuits`: target and source
// belong to different circuits (else the formula's term stands, see the source file).
double DuctBankTerm(const DuctBankCoupling &coupling, double plain, double xt, double yt, double xs,
                    double ys, bool betweenCircuits);

// The term at target (xt, yt) in the bank of a source at (xs, ys) outside it, from `plain`, the
// soil's term there (the source file says why): a bank that conducts better than the soil spreads
// the heat that reaches it, so that the side that faces the source lies cooler than the soil
// everywhere would have it. Elsewhere, and in a bank that conducts worse, the soil's term.
double DuctBankOutsideSourceTerm(const DuctBankCoupling &coupling, double plain, double xt,
                                 double yt, double xs, double ys);

// The radius of the body whose centre is a point of the image method: the cable (or its own
// duct) at a cable of the circuit; at a target's cable in a duct shared by three, the cable
// itself; the shared duct at a source's reference point; a heat source's outer diameter. 0 for
// a circuit without a type.
double ImageBodyRadius(const TCircuit &circuit, bool asTarget);

} // namespace kelvo
