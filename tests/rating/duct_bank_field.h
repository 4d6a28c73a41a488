#pragma once

// An independent numerical solution of the steady heat equation in the ground with a duct bank in
// it: a finite-volume field of the ground's cross-section (the bank's resistivity inside its
// rectangle, the soil's outside), the ground surface and the ground 40 m away at the ambient
// temperature, every cable or heat source a line source of the heat it is given, in the bank or
// outside it. The duct-bank tests hold the calculation's rises against it.

#include <cstddef>
#include <vector>

namespace kelvo::testref {

// A line source: position (mm, y the depth) and heat (W/m).
struct LineSource {
    double x = 0.0;
    double y = 0.0;
    double W = 0.0;
};

// The bank: centred on x = 0 at depth `depth` (mm), width and height (mm), resistivity in soil
// of another (K.m/W).
struct Bank {
    double depth = 0.0;
    double width = 0.0;
    double height = 0.0;
    double rho = 0.0;
    double rhoSoil = 0.0;
};

// The rise of the ground above the ambient temperature: each source through the material it lies
// in everywhere (line sources with their images in the ground surface, exact) plus a smooth
// correction for the other material, which the finite volumes give (cell-centred, harmonic means
// across the bank's edges, the surface and the far edges of the ground at the ambient
// temperature). Cells of about h (mm) in and above the bank, growing by 30 % a cell beyond.
class BankFieldSolution {
public:
    BankFieldSolution(const Bank &bank, std::vector<LineSource> sources, double h);

    // The field's rise (K) at the mean of the outline of a duct of diameter Dd round source k,
    // its own heat included.
    double DuctRise(std::size_t k, double Dd) const;

    bool InBank(double x, double y) const;

private:
    // The rise at (x, y) of source s through the material it lies in everywhere.
    double Through(const LineSource &s, double x, double y) const;
    double AllThrough(double x, double y, bool inBank) const;
    void Solve();
    double Correction(double x, double y) const;

    Bank m_bank;
    std::vector<LineSource> m_sources;
    std::vector<double> m_x, m_y;   // cell edges
    std::vector<double> m_xc, m_yc; // cell centres
    std::vector<double> m_v;        // the correction at the cell centres
};

} // namespace kelvo::testref
