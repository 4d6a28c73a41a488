#include "rating/ductbankterm.h"

#include "rating/iec2_1.h"
#include "rating/solverparts.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// The share of the way from the larger of the formula's and the soil's term to the bank's
// material everywhere that a term between circuits in a bank that conducts worse than the soil
// takes. The field of the ground lies at most about 0.14 of that way above the larger for one
// source and one target (most where the formula's and the soil's terms meet, less where either
// holds), and at most about 0.11 at a cable heated by other circuits, in banks 600 to 2400 mm
// wide and 400 to 1300 mm high of 1.05 to 4 times the soil's resistivity, whatever that ratio
// (tests/rating/duct_bank_field_test.cpp).
constexpr double WorseBankShare = 0.15;

// In a duct bank the heat of a source in the bank reaches a target in the bank through the
// bank's material to its equivalent cylinder and through the soil beyond (IEC 60287-2-1's duct
// bank): rho_c / 2 pi ln(d'/d) + (rho_e - rho_c) / 2 pi ln(u + sqrt(u^2 - 1)) per watt, where
// the soil alone gives rho_e / 2 pi ln(d'/d). The terms are taken per unit of the soil's
// rho_e / 2 pi. With every cable's own thermal resistance holding the correction for its own
// heat once, the N loaded cables of the bank each add it for theirs: N times in all.
//
// That correction is the soil's as a source at the bank's centre sees it. A bank that conducts
// better than the soil spreads the heat of a source near one of its sides along that side, where
// the soil holds it back: a plane boundary between the two answers a line source with an image
// mirrored in it, of strength (rho_e - rho_c) / (rho_e + rho_c) in the bank's resistivity. The
// image's term at a target, counted from the distance at which a source at the centre would see
// it (the bank's width for the sides, its height for the top and bottom), adds what the centre's
// correction leaves out for two circuits side by side near an edge. Between circuits the rise
// lies at or above that of the lower resistivity everywhere, and below the larger of the
// formula's and that of the soil everywhere: far apart in a bank that conducts better than the
// soil, the bank carries a circuit's heat to the other at more than the soil everywhere would,
// as far as the formula gives.
//
// In a bank that conducts worse than the soil the formula holds for cables close together, the
// soil everywhere for cables far apart in a wide bank, and between the two the bank's material
// holds in heat that neither gives: the rise of the ground's field there lies above the larger of
// the two, by up to about a tenth of the way from it to the bank's material everywhere (the
// upper bound: the soil beyond the bank can only take heat away). Between circuits the rise is
// taken the larger of the formula's and the soil's plus WorseBankShare of that way, at or above
// the field and never above the bank's material everywhere; where the two resistivities meet it
// is the soil's.
//
// Between the cables of one circuit the formula's term stands, as in each cable's own thermal
// resistance (no less than the lower resistivity everywhere gives).

// The images of a source at (xs, ys) in the bank's four sides at (xt, yt), each counted from the
// distance at which a source at the bank's centre would see it.
double BankSideImages(const RBuisbank &bank, double xt, double yt, double xs, double ys)
{
    const double width = bank.Width;
    const double height = bank.Height;
    const double top = bank.Y - height / 2.0;
    const double bottom = bank.Y + height / 2.0;
    const struct {
        double x, y, reach;
    } images[] = {{width - xs, ys, width},
                  {-width - xs, ys, width},
                  {xs, 2.0 * top - ys, height},
                  {xs, 2.0 * bottom - ys, height}};
    double sum = 0.0;
    for (const auto &image : images) {
        const double distance = std::hypot(xt - image.x, yt - image.y);
        if (distance > 0.0 && distance < image.reach) {
            sum += std::log(image.reach / distance);
        }
    }
    return sum;
}

} // namespace

bool DuctBankCouplingOf(const TOmgeving &environment, DuctBankCoupling &coupling)
{
    const RBuisbank &bank = environment.Buisbank;
    const double rhoSoil = solverparts::TargetRho(environment);
    if (!bank.Aanwezig || !(rhoSoil > 0.0)) {
        return false;
    }
    coupling.Bank = &bank;
    coupling.RhoSoil = rhoSoil;
    coupling.Near = bank.Rho / rhoSoil;
    coupling.Beyond = (1.0 - coupling.Near) * DuctBankLog(bank);
    coupling.Low = std::min(coupling.Near, 1.0);
    coupling.High = std::max(coupling.Near, 1.0);
    return true;
}

double DuctBankTerm(const DuctBankCoupling &coupling, double plain, double xt, double yt, double xs,
                    double ys, bool betweenCircuits)
{
    const double near = coupling.Near;
    // The side images, in the soil's unit: rho_c times the image's strength.
    const double sides = betweenCircuits && near < 1.0 ? near * (1.0 - near) / (1.0 + near) : 0.0;
    const double heldIn = betweenCircuits && near > 1.0 ? WorseBankShare : 0.0;
    const double formula = near * plain + coupling.Beyond;
    double side = 0.0;
    if (sides > 0.0) {
        side = sides * BankSideImages(*coupling.Bank, xt, yt, xs, ys);
    }
    const double term =
        std::clamp(formula + side, coupling.Low * plain, std::max(formula, coupling.High * plain));
    return term + heldIn * (coupling.High * plain - term);
}

double ImageBodyRadius(const TCircuit &circuit, bool asTarget)
{
    if (circuit.Kabeltype == nullptr) {
        return 0.0;
    }
    const RBuis &duct = circuit.Buis;
    const bool ownOrShared = duct.CableInDuct && !(asTarget && solverparts::SharesOneDuct(duct));
    return (ownOrShared ? duct.DductExt : circuit.Kabeltype->D_ext) / 2.0;
}

} // namespace kelvo
