// The heating of cables in a duct bank beside an independent numerical solution of the steady
// heat equation in the ground: a finite-volume field of the ground's cross-section with the bank
// in it (the bank's resistivity inside its rectangle, the soil's outside), the ground surface and
// the ground 40 m away at the ambient temperature, every cable a line source of the heat the
// calculation gives it.
//
// IEC 60287-2-1 lumps what the soil beyond the bank adds into one correction per loaded cable,
// (rho_e - rho_c) / 2 pi ln(u + sqrt(u^2 - 1)) per watt, wherever in the bank the cable lies. In
// a bank that conducts better than the soil the field shows the heat of circuits far apart
// carried across the bank above what the soil everywhere would give, and that of circuits side by
// side near an edge held in by the soil beyond above what the formula gives. In a bank that
// conducts worse than the soil the field lies above both the formula and the soil everywhere
// where the two meet, below the bank's material everywhere. The calculation's rises between
// circuits lie at or above the field's.
//
// Equally loaded circuits rated in banks below, at and above the soil's resistivity and in the
// soil alone: a better bank never rates below no bank, the rating never rises with the bank's
// resistivity, and at the rating every duct surface lies at or above the field's, in wide banks
// (outside the shapes IEC 60287-2-1 gives the equivalent radius for) as in nearly square ones.
//
#include "rating/ductbankterm.h"
#include "rating/iec2_1.h"
#include "rating/solverparts.h"
#include "sanitized.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

constexpr double Pi = std::numbers::pi;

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

// Cell edges: uniform cells of about h from a to b, then cells growing by `growth` outward to
// `far` beyond each end (below 0 only when `twoSided`).
std::vector<double> Edges(const std::vector<double> &fixed, double h, double far, double growth,
                          bool twoSided)
{
    std::vector<double> edges{fixed.front()};
    for (std::size_t s = 0; s + 1 < fixed.size(); ++s) {
        const double a = fixed[s];
        const double b = fixed[s + 1];
        const int n = std::max(1, static_cast<int>(std::ceil((b - a) / h)));
        for (int i = 1; i <= n; ++i) {
            edges.push_back(a + (b - a) * i / n);
        }
    }
    for (double step = h; edges.back() < far;) {
        step *= growth;
        edges.push_back(edges.back() + step);
    }
    if (twoSided) {
        for (double step = h; edges.front() > -far;) {
            step *= growth;
            edges.insert(edges.begin(), edges.front() - step);
        }
    }
    return edges;
}

// The rise of the ground above the ambient temperature, as the field of the sources in the bank
// with the bank's and the soil's resistivities: the bank's material everywhere (line sources
// with their images in the ground surface, exact) plus a smooth correction for the soil beyond
// the bank, which the finite volumes give (cell-centred, harmonic means across the bank's
// edges, the surface and the far edges of the ground at the ambient temperature).
class BankFieldSolution {
public:
    BankFieldSolution(const Bank &bank, std::vector<LineSource> sources, double h)
        : m_bank(bank), m_sources(std::move(sources))
    {
        const double far = 40000.0;
        const double growth = 1.3;
        m_x = Edges({-bank.width / 2.0, bank.width / 2.0}, h, far, growth, true);
        m_y = Edges({0.0, bank.depth - bank.height / 2.0, bank.depth + bank.height / 2.0}, h, far,
                    growth, false);
        Solve();
    }

    // The field's rise (K) at the mean of the outline of a duct of diameter Dd round source k.
    double DuctRise(std::size_t k, double Dd) const
    {
        const LineSource &s = m_sources[k];
        double rise = s.W * m_bank.rho / (2.0 * Pi) * std::acosh(2.0 * s.y / Dd);
        for (std::size_t m = 0; m < m_sources.size(); ++m) {
            if (m != k) {
                rise += BankEverywhere(m_sources[m], s.x, s.y);
            }
        }
        // The correction has no source in the bank: its mean over the outline is its value at
        // the centre.
        return rise + Correction(s.x, s.y);
    }

private:
    double BankEverywhere(const LineSource &s, double x, double y) const
    {
        const double d = std::hypot(x - s.x, y - s.y);
        const double dImage = std::hypot(x - s.x, y + s.y);
        return s.W * m_bank.rho / (2.0 * Pi) * std::log(dImage / d);
    }

    double AllBankEverywhere(double x, double y) const
    {
        double t = 0.0;
        for (const LineSource &s : m_sources) {
            t += BankEverywhere(s, x, y);
        }
        return t;
    }

    bool InBank(double x, double y) const
    {
        return std::abs(x) < m_bank.width / 2.0 && std::abs(y - m_bank.depth) < m_bank.height / 2.0;
    }

    void Solve()
    {
        const std::size_t nx = m_x.size() - 1;
        const std::size_t ny = m_y.size() - 1;
        const auto at = [nx](std::size_t i, std::size_t j) { return j * nx + i; };
        std::vector<double> xc(nx), dx(nx), yc(ny), dy(ny);
        for (std::size_t i = 0; i < nx; ++i) {
            xc[i] = (m_x[i] + m_x[i + 1]) / 2.0;
            dx[i] = m_x[i + 1] - m_x[i];
        }
        for (std::size_t j = 0; j < ny; ++j) {
            yc[j] = (m_y[j] + m_y[j + 1]) / 2.0;
            dy[j] = m_y[j + 1] - m_y[j];
        }
        const double kc = 1.0 / m_bank.rho;
        const double ke = 1.0 / m_bank.rhoSoil;
        std::vector<double> k(nx * ny), t0(nx * ny);
        for (std::size_t j = 0; j < ny; ++j) {
            for (std::size_t i = 0; i < nx; ++i) {
                k[at(i, j)] = InBank(xc[i], yc[j]) ? kc : ke;
                t0[at(i, j)] = AllBankEverywhere(xc[i], yc[j]);
            }
        }
        // Conductance between two half cells of widths a and b, conductivities ka and kb, across a
        // face of length `len`.
        const auto G = [](double len, double a, double ka, double b, double kb) {
            return len / (a / (2.0 * ka) + b / (2.0 * kb));
        };
        // The system -div(k grad v) = div((k - kc) grad t0), v the correction, with v = -t0 at
        // the far edges and v = 0 = t0 at the surface.
        std::vector<double> diag(nx * ny, 0.0), east(nx * ny, 0.0), south(nx * ny, 0.0),
            rhs(nx * ny, 0.0);
        for (std::size_t j = 0; j < ny; ++j) {
            for (std::size_t i = 0; i < nx; ++i) {
                const std::size_t c = at(i, j);
                if (i + 1 < nx) {
                    const std::size_t e = at(i + 1, j);
                    const double g = G(dy[j], dx[i], k[c], dx[i + 1], k[e]);
                    const double gd = g - G(dy[j], dx[i], kc, dx[i + 1], kc);
                    east[c] = g;
                    diag[c] += g;
                    diag[e] += g;
                    rhs[c] += gd * (t0[e] - t0[c]);
                    rhs[e] += gd * (t0[c] - t0[e]);
                }
                if (j + 1 < ny) {
                    const std::size_t s = at(i, j + 1);
                    const double g = G(dx[i], dy[j], k[c], dy[j + 1], k[s]);
                    const double gd = g - G(dx[i], dy[j], kc, dy[j + 1], kc);
                    south[c] = g;
                    diag[c] += g;
                    diag[s] += g;
                    rhs[c] += gd * (t0[s] - t0[c]);
                    rhs[s] += gd * (t0[c] - t0[s]);
                }
                // The edges of the ground: the surface above (t0 = 0 there), the far sides and
                // the far bottom (the ambient: v = -t0).
                const auto edge = [&](double len, double half, double xb, double yb) {
                    const double g = len / (half / k[c]);
                    const double gd = g - len / (half / kc);
                    const double tb = yb == 0.0 ? 0.0 : AllBankEverywhere(xb, yb);
                    diag[c] += g;
                    rhs[c] += gd * (tb - t0[c]) + g * -tb;
                };
                if (j == 0) {
                    edge(dx[i], dy[j] / 2.0, xc[i], 0.0);
                }
                if (j + 1 == ny) {
                    edge(dx[i], dy[j] / 2.0, xc[i], m_y[ny]);
                }
                if (i == 0) {
                    edge(dy[j], dx[i] / 2.0, m_x[0], yc[j]);
                }
                if (i + 1 == nx) {
                    edge(dy[j], dx[i] / 2.0, m_x[nx], yc[j]);
                }
            }
        }
        // Conjugate gradients with the diagonal as preconditioner.
        const auto multiply = [&](const std::vector<double> &p, std::vector<double> &q) {
            for (std::size_t c = 0; c < p.size(); ++c) {
                q[c] = diag[c] * p[c];
            }
            for (std::size_t j = 0; j < ny; ++j) {
                for (std::size_t i = 0; i < nx; ++i) {
                    const std::size_t c = at(i, j);
                    if (i + 1 < nx) {
                        q[c] -= east[c] * p[c + 1];
                        q[c + 1] -= east[c] * p[c];
                    }
                    if (j + 1 < ny) {
                        q[c] -= south[c] * p[c + nx];
                        q[c + nx] -= south[c] * p[c];
                    }
                }
            }
        };
        const std::size_t n = nx * ny;
        std::vector<double> v(n, 0.0), r = rhs, z(n), p(n), q(n);
        double rhsNorm = 0.0;
        for (std::size_t c = 0; c < n; ++c) {
            z[c] = r[c] / diag[c];
            rhsNorm += r[c] * r[c];
        }
        p = z;
        if (!(rhsNorm > 0.0)) {
            m_xc = std::move(xc);
            m_yc = std::move(yc);
            m_v = std::move(v);
            return;
        }
        double rz = 0.0;
        for (std::size_t c = 0; c < n; ++c) {
            rz += r[c] * z[c];
        }
        for (int iteration = 0; iteration < 20000; ++iteration) {
            multiply(p, q);
            double pq = 0.0;
            for (std::size_t c = 0; c < n; ++c) {
                pq += p[c] * q[c];
            }
            const double alpha = rz / pq;
            double rr = 0.0;
            for (std::size_t c = 0; c < n; ++c) {
                v[c] += alpha * p[c];
                r[c] -= alpha * q[c];
                rr += r[c] * r[c];
            }
            if (rr <= 1e-16 * rhsNorm) {
                break;
            }
            double rzNext = 0.0;
            for (std::size_t c = 0; c < n; ++c) {
                z[c] = r[c] / diag[c];
                rzNext += r[c] * z[c];
            }
            const double beta = rzNext / rz;
            rz = rzNext;
            for (std::size_t c = 0; c < n; ++c) {
                p[c] = z[c] + beta * p[c];
            }
        }
        m_xc = std::move(xc);
        m_yc = std::move(yc);
        m_v = std::move(v);
    }

    // The correction at (x, y), bilinear between the cell centres.
    double Correction(double x, double y) const
    {
        const auto lower = [](const std::vector<double> &c, double value) {
            const auto it = std::upper_bound(c.begin(), c.end(), value);
            return static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
                it - c.begin() - 1, 0, static_cast<std::ptrdiff_t>(c.size()) - 2));
        };
        const std::size_t i = lower(m_xc, x);
        const std::size_t j = lower(m_yc, y);
        const double tx = (x - m_xc[i]) / (m_xc[i + 1] - m_xc[i]);
        const double ty = (y - m_yc[j]) / (m_yc[j + 1] - m_yc[j]);
        const std::size_t nx = m_xc.size();
        const auto v = [&](std::size_t a, std::size_t b) { return m_v[b * nx + a]; };
        return (1.0 - tx) * (1.0 - ty) * v(i, j) + tx * (1.0 - ty) * v(i + 1, j) +
               (1.0 - tx) * ty * v(i, j + 1) + tx * ty * v(i + 1, j + 1);
    }

    Bank m_bank;
    std::vector<LineSource> m_sources;
    std::vector<double> m_x, m_y;   // cell edges
    std::vector<double> m_xc, m_yc; // cell centres
    std::vector<double> m_v;        // the correction at the cell centres
};

// IEC 60287-2-1's geometric factor of the bank, ln(u + sqrt(u^2 - 1)), u its depth over the
// radius of its equivalent cylinder.
double BankLog(const Bank &bank)
{
    const double x = std::min(bank.width, bank.height);
    const double y = std::max(bank.width, bank.height);
    const double rb = std::exp(
        0.5 * (x / y) * (4.0 / Pi - x / y) * std::log(1.0 + y * y / (x * x)) + std::log(x / 2.0));
    return std::acosh(bank.depth / rb);
}

// The image term ln(d'/d) of a target and a source.
double Plain(const LineSource &t, const LineSource &s)
{
    return std::log(std::hypot(t.x - s.x, t.y + s.y) / std::hypot(t.x - s.x, t.y - s.y));
}

// IEC 60287-2-1's rise of the duct surface round source k: every cable through the bank's
// material by the image method, and the soil's correction for every cable's heat.
double FormulaDuctRise(const Bank &bank, const std::vector<LineSource> &sources, std::size_t k,
                       double Dd)
{
    const double correction = (bank.rhoSoil - bank.rho) / (2.0 * Pi) * BankLog(bank);
    const LineSource &t = sources[k];
    double rise = t.W * bank.rho / (2.0 * Pi) * std::acosh(2.0 * t.y / Dd);
    for (std::size_t m = 0; m < sources.size(); ++m) {
        const LineSource &s = sources[m];
        rise += s.W * correction;
        if (m != k) {
            rise += s.W * bank.rho / (2.0 * Pi) * Plain(t, s);
        }
    }
    return rise;
}

// A circuit of the tests: its formation, the place of its centre (mm) and its current (A).
// Every cable lies in a PE duct of 110/125 mm of its own; a flat circuit's ducts touch.
struct BankCircuit {
    TCableConfig config = cSingleTrefoil;
    double x = 0.0;
    double y = 0.0;
    double current = 0.0;
};

struct BankCase {
    std::string name;
    Bank bank;
    std::vector<BankCircuit> circuits;
};

constexpr double Dd = 125.0;

// A rectangle (mm) that holds a circuit's ducts whichever way its trefoil points.
struct Box {
    double x0, x1, y0, y1;
};

Box Footprint(const BankCircuit &c)
{
    const double r = Dd / 2.0;
    if (c.config == cSingleTrefoil) {
        const double h = std::sqrt(3.0) / 2.0 * Dd;
        return {c.x - Dd / 2.0 - r, c.x + Dd / 2.0 + r, c.y - h - r, c.y + h + r};
    }
    return {c.x - Dd - r, c.x + Dd + r, c.y - r, c.y + r};
}

// Banks drawn at random, the bank's resistivity `low` to `high` times the soil's: 2 to 4
// circuits, trefoil or flat, anywhere in the bank 60 mm clear of its edges and of each other, a
// quarter of them without a load.
std::vector<BankCase> GeneratedBanks(int count, unsigned seed, double low, double high)
{
    std::mt19937 engine(seed);
    const auto unit = [&engine] { return (engine() + 0.5) / 4294967296.0; };
    const auto in = [&unit](double a, double b) { return a + (b - a) * unit(); };
    std::vector<BankCase> cases;
    while (static_cast<int>(cases.size()) < count) {
        BankCase g;
        g.name = "generated bank " + std::to_string(cases.size() + 1);
        g.bank.width = std::round(in(600.0, 2400.0) / 10.0) * 10.0;
        g.bank.height = std::round(in(400.0, 1300.0) / 10.0) * 10.0;
        g.bank.depth = std::round(in(900.0, 1500.0) / 10.0) * 10.0 + g.bank.height / 2.0;
        g.bank.rhoSoil = std::round(in(0.7, 2.5) * 100.0) / 100.0;
        g.bank.rho = std::round(g.bank.rhoSoil * in(low, high) * 100.0) / 100.0;
        const int wanted = 2 + static_cast<int>(unit() * 3.0);
        const double clear = 60.0;
        for (int attempt = 0; attempt < 400 && static_cast<int>(g.circuits.size()) < wanted;
             ++attempt) {
            BankCircuit c{unit() < 0.7 ? cSingleTrefoil : cSingleFlat, 0.0, 0.0, 0.0};
            c.x = std::round(in(-g.bank.width / 2.0, g.bank.width / 2.0));
            c.y = std::round(
                in(g.bank.depth - g.bank.height / 2.0, g.bank.depth + g.bank.height / 2.0));
            const Box b = Footprint(c);
            const bool inside = b.x0 >= -g.bank.width / 2.0 + clear &&
                                b.x1 <= g.bank.width / 2.0 - clear &&
                                b.y0 >= g.bank.depth - g.bank.height / 2.0 + clear &&
                                b.y1 <= g.bank.depth + g.bank.height / 2.0 - clear;
            const bool apart =
                std::none_of(g.circuits.begin(), g.circuits.end(), [&](const BankCircuit &o) {
                    const Box a = Footprint(o);
                    return b.x0 < a.x1 + clear && a.x0 < b.x1 + clear && b.y0 < a.y1 + clear &&
                           a.y0 < b.y1 + clear;
                });
            if (inside && apart) {
                c.current = unit() < 0.25 ? 0.0 : std::round(in(60.0, 300.0));
                g.circuits.push_back(c);
            }
        }
        const auto loaded = std::count_if(g.circuits.begin(), g.circuits.end(),
                                          [](const BankCircuit &c) { return c.current > 0.0; });
        if (g.circuits.size() >= 2 && loaded >= 1) {
            cases.push_back(std::move(g));
        }
    }
    return cases;
}

// The rise (K) of every cable's duct surface that the heat of the other circuits causes, as the
// calculation gives it, beside the field's, IEC's formula's and that of the soil everywhere for
// the same heat.
struct RisesFromOthers {
    std::vector<double> calculated;
    std::vector<double> field;
    std::vector<double> formula;
    std::vector<double> soil;
    // Each source's term as the larger of the formula's and the soil's.
    std::vector<double> larger;
    // The bank's material everywhere.
    std::vector<double> bankEverywhere;
};

RisesFromOthers Rises(const BankCase &bc)
{
    RisesFromOthers out;
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TOmgeving &o = *net->Omgeving;
    o.ThetaAmb_Ondergronds = 15.0;
    o.RhoGround = bc.bank.rhoSoil;
    o.freq = 50.0;
    o.Buisbank.Aanwezig = true;
    o.Buisbank.Y = static_cast<std::int32_t>(bc.bank.depth);
    o.Buisbank.Width = static_cast<std::int32_t>(bc.bank.width);
    o.Buisbank.Height = static_cast<std::int32_t>(bc.bank.height);
    o.Buisbank.Rho = bc.bank.rho;
    for (const BankCircuit &bcc : bc.circuits) {
        TCircuit &c = AddCircuit(*net, Cable10kV(), bcc.config, bcc.x, bcc.y, bcc.current);
        if (bcc.config == cSingleFlat) {
            c.Distance = Dd;
        }
        InOwnDucts(c, dmPE, Dd, 110.0);
    }
    ListAll(*net);
    EXPECT_EQ(CalculateEnvironment(cap.context, *o.CircuitList.front(), o, true, 1.0, false, false,
                                   false, 1),
              RekenOk)
        << (cap.messages.empty() ? std::string("?") : cap.messages.front());
    const std::size_t n = o.CircuitList.size();
    const double K = bc.bank.rhoSoil / (2.0 * Pi);
    std::vector<LineSource> sources;
    for (const TCircuit *c : o.CircuitList) {
        for (int m = 1; m <= 3; ++m) {
            sources.push_back({c->Xpos[m], c->Depth[m], c->Wtot[m]});
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const TCircuit &target = *o.CircuitList[i];
        std::vector<LineSource> others = sources;
        for (int m = 0; m < 3; ++m) {
            others[3 * i + static_cast<std::size_t>(m)].W = 0.0;
        }
        const BankFieldSolution field(bc.bank, others, 25.0);
        for (int j = 1; j <= 3; ++j) {
            double calculated = 0.0;
            for (std::size_t s = 0; s < n; ++s) {
                if (s == i) {
                    continue;
                }
                const TCircuit &source = *o.CircuitList[s];
                const ImagePair p = solverparts::ComputeImagePair(o, target, source, false);
                for (int m = 1; m <= 3; ++m) {
                    calculated += K * source.Wtot[m] * p.L[j - 1][m - 1];
                }
            }
            const std::size_t k = 3 * i + static_cast<std::size_t>(j - 1);
            double soil = 0.0;
            double larger = 0.0;
            double bankEverywhere = 0.0;
            const double near = bc.bank.rho / bc.bank.rhoSoil;
            for (const LineSource &s : others) {
                const LineSource &t = others[k];
                if (&s != &t) {
                    const double plain = Plain(t, s);
                    soil += s.W * K * plain;
                    bankEverywhere += s.W * K * near * plain;
                    larger +=
                        s.W * K * std::max(near * plain + (1.0 - near) * BankLog(bc.bank), plain);
                }
            }
            out.calculated.push_back(calculated);
            out.field.push_back(field.DuctRise(k, Dd));
            out.formula.push_back(FormulaDuctRise(bc.bank, others, k, Dd));
            out.soil.push_back(soil);
            out.larger.push_back(larger);
            out.bankEverywhere.push_back(bankEverywhere);
        }
    }
    return out;
}

// The field's grid: 25 mm in the bank and above it, growing by 30 % a cell beyond. A grid of
// 12.5 mm, or cells growing by 15 %, moves no rise by more than 0.02 K; the field is held to the
// calculation within this.
constexpr double FieldTolerance = 0.05; // K

// Trefoils side by side at depth y (mm), centred at xs and carrying the currents.
std::vector<BankCircuit> Trefoils(const std::vector<double> &xs, double y,
                                  const std::vector<double> &currents)
{
    std::vector<BankCircuit> cs;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        cs.push_back({cSingleTrefoil, xs[i], y, currents[i]});
    }
    return cs;
}

// Every cable of every case is heated by the other circuits at least as much as the field shows
// (within the field's own error), and no more than `bound` (named `boundName`) gives.
void ExpectAtLeastTheField(const std::vector<BankCase> &cases,
                           std::vector<double> RisesFromOthers::*bound, const char *boundName)
{
    for (const BankCase &bc : cases) {
        SCOPED_TRACE(bc.name);
        const RisesFromOthers r = Rises(bc);
        for (std::size_t k = 0; k < r.calculated.size(); ++k) {
            EXPECT_GE(r.calculated[k] + FieldTolerance, r.field[k])
                << "cable " << k << ": the calculation " << r.calculated[k] << " K, the field "
                << r.field[k] << " K, IEC's formula " << r.formula[k] << " K, the soil "
                << r.soil[k] << " K";
            EXPECT_LE(r.calculated[k], (r.*bound)[k] + 1e-9)
                << "cable " << k << ": the calculation " << r.calculated[k] << " K, " << boundName
                << " " << (r.*bound)[k] << " K, IEC's formula " << r.formula[k] << " K, the soil "
                << r.soil[k] << " K";
        }
    }
}

std::vector<BankCase> NamedBanks()
{
    const Bank bank{1100.0, 1200.0, 500.0, 0.7, 1.8};
    const auto trefoils = [](const std::vector<double> &xs, const std::vector<double> &currents) {
        return Trefoils(xs, 1100.0, currents);
    };
    return {
        {"two trefoils, bank 0.7 in soil 1.8", bank, trefoils({-300.0, 300.0}, {300.0, 300.0})},
        {"three trefoils, bank 0.7 in soil 1.8", bank,
         trefoils({-400.0, 0.0, 400.0}, {300.0, 300.0, 300.0})},
        {"three trefoils, the outer ones loaded", bank,
         trefoils({-400.0, 0.0, 400.0}, {350.0, 100.0, 350.0})},
        {"two trefoils far apart in a wide bank 0.5 in soil 2.5",
         {1100.0, 2000.0, 500.0, 0.5, 2.5},
         trefoils({-700.0, 700.0}, {300.0, 300.0})},
        {"two trefoils side by side near the edge of a bank 0.33 in soil 0.76",
         {1080.0, 1800.0, 1140.0, 0.33, 0.76},
         {{cSingleTrefoil, 430.0, 1100.0, 300.0}, {cSingleTrefoil, 720.0, 1100.0, 300.0}}},
        {"two trefoils side by side under the top of a bank 0.33 in soil 0.76",
         {1100.0, 1800.0, 1140.0, 0.33, 0.76},
         {{cSingleTrefoil, -150.0, 720.0, 300.0}, {cSingleTrefoil, 150.0, 720.0, 300.0}}},
        {"two trefoils side by side above the bottom of a bank 0.33 in soil 0.76",
         {1100.0, 1800.0, 1140.0, 0.33, 0.76},
         {{cSingleTrefoil, -150.0, 1480.0, 300.0}, {cSingleTrefoil, 150.0, 1480.0, 300.0}}},
    };
}

// Circuits in a bank that conducts better than the soil: the heat of the other circuits raises
// every cable's duct surface at least as much as the field shows (within the field's own error),
// and no more than the larger of IEC's formula and the soil everywhere for each cable's heat. Where
// the bank carries the heat of circuits far apart, it raises them above what the soil everywhere
// would (the three trefoils whose outer ones carry the load); two circuits side by side near an
// edge of the bank heat each other above what IEC's formula gives, where the soil beyond holds the
// heat in.
TEST(DuctBankBetweenCircuits, TheOthersHeatACableAtLeastAsTheFieldShows)
{
    std::vector<BankCase> cases = NamedBanks();
    for (BankCase &g : GeneratedBanks(8, 20250601, 0.25, 0.95)) {
        cases.push_back(std::move(g));
    }
    ExpectAtLeastTheField(cases, &RisesFromOthers::larger,
                          "the larger of the formula's and the soil's");
}

// Banks that conduct worse than the soil (poor backfill, a dry bank): drawn at random, 1.05 to 4
// times the soil's resistivity, and named ones where the formula and the soil everywhere meet
// (circuits a few hundred millimetres apart in a wide bank), where the field lies above both. The
// heat of the other circuits raises every cable's duct surface at least as much as the field
// shows, and no more than the bank's material everywhere would.
TEST(DuctBankBetweenCircuits, AWorseBankHeatsACableAtLeastAsTheFieldShows)
{
    std::vector<BankCase> cases = {
        {"two trefoils 900 mm apart in a wide bank 2.6 in soil 1.3",
         {1500.0, 2400.0, 800.0, 2.6, 1.3},
         Trefoils({-450.0, 450.0}, 1500.0, {300.0, 300.0})},
        {"three trefoils in a dry bank 4.9 in soil 1.3",
         {1500.0, 2400.0, 750.0, 4.9, 1.3},
         Trefoils({-800.0, 0.0, 800.0}, 1500.0, {250.0, 250.0, 250.0})},
        {"two trefoils side by side in a bank 1.2 in soil 1.0",
         {1200.0, 1000.0, 600.0, 1.2, 1.0},
         Trefoils({-250.0, 250.0}, 1200.0, {300.0, 300.0})},
    };
#if defined(KELVO_TEST_SANITIZED)
    constexpr int generated = 4;
#else
    constexpr int generated = 16;
#endif
    for (BankCase &g : GeneratedBanks(generated, 20261217, 1.05, 4.0)) {
        cases.push_back(std::move(g));
    }
    ExpectAtLeastTheField(cases, &RisesFromOthers::bankEverywhere,
                          "the bank's material everywhere");
}

// Two trefoils in a bank that conducts worse than the soil: the heat of the other raises the duct
// surfaces nearer the field's rise than IEC's formula does (the formula, with the soil's lower
// resistivity taken off for every watt, gives far less).
TEST(DuctBankBetweenCircuits, AWorseBankHeatsBetweenTheSoilAndTheFormula)
{
    const BankCase bc{
        "two trefoils, bank 1.2 in soil 0.8",
        {1300.0, 1000.0, 600.0, 1.2, 0.8},
        {{cSingleTrefoil, -250.0, 1300.0, 300.0}, {cSingleTrefoil, 250.0, 1300.0, 300.0}}};
    const RisesFromOthers r = Rises(bc);
    for (std::size_t k = 0; k < r.calculated.size(); ++k) {
        EXPECT_LT(std::abs(r.calculated[k] - r.field[k]) + FieldTolerance,
                  std::abs(r.formula[k] - r.field[k]))
            << "cable " << k;
    }
}

// The four sides of a bank that conducts better than the soil answer a source as alike as the
// bank is: a target and a source near one side take the same term from the bank (for the same
// term of the soil) as their mirror images near the opposite side, left and right as well as top
// and bottom, wherever in the bank they lie.
TEST(DuctBankBetweenCircuits, OppositeSidesOfTheBankAnswerAlike)
{
    RBuisbank bank;
    bank.Aanwezig = true;
    bank.Y = 1200;
    bank.Width = 1600;
    bank.Height = 600;
    bank.Rho = 0.4;
    DuctBankCoupling coupling;
    coupling.Bank = &bank;
    coupling.RhoSoil = 1.0;
    coupling.Near = 0.4;
    coupling.Beyond = 0.6 * 1.5;
    coupling.Low = 0.4;
    coupling.High = 1.0;
    const double top = bank.Y - bank.Height / 2.0;
    const double bottom = bank.Y + bank.Height / 2.0;
    // Target and source (x, depth), mm: near the top, near a side, in a corner, at the middle.
    const struct {
        double xt, yt, xs, ys;
    } pairs[] = {
        {-150.0, top + 80.0, 150.0, top + 80.0}, {-100.0, top + 60.0, 200.0, top + 140.0},
        {650.0, 1150.0, 720.0, 1300.0},          {600.0, top + 70.0, 720.0, top + 150.0},
        {-300.0, 1200.0, 300.0, 1200.0},         {0.0, top + 200.0, 0.0, top + 40.0},
    };
    for (const auto &p : pairs) {
        for (const double plain : {1.2, 2.5, 4.0}) {
            const double term = DuctBankTerm(coupling, plain, p.xt, p.yt, p.xs, p.ys, true);
            const double upsideDown = DuctBankTerm(coupling, plain, p.xt, top + bottom - p.yt, p.xs,
                                                   top + bottom - p.ys, true);
            const double leftRight = DuctBankTerm(coupling, plain, -p.xt, p.yt, -p.xs, p.ys, true);
            SCOPED_TRACE("target (" + std::to_string(p.xt) + ", " + std::to_string(p.yt) +
                         "), source (" + std::to_string(p.xs) + ", " + std::to_string(p.ys) +
                         "), soil's term " + std::to_string(plain));
            EXPECT_NEAR(term, upsideDown, 1e-12);
            EXPECT_NEAR(term, leftRight, 1e-12);
        }
    }
}

// The common permissible current of equally loaded circuits in the bank (or, without it, in the
// soil alone), with every cable's place, heat and duct surface rise at that current.
struct EquallyRated {
    double current = 0.0;
    std::vector<LineSource> sources;
    std::vector<double> ductRise;
};

EquallyRated RateEqually(const BankCase &bc, bool withBank)
{
    EquallyRated out;
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TOmgeving &o = *net->Omgeving;
    o.ThetaAmb_Ondergronds = 15.0;
    o.RhoGround = bc.bank.rhoSoil;
    o.freq = 50.0;
    o.GelijkbelasteCircuits = true;
    o.Buisbank.Aanwezig = withBank;
    o.Buisbank.Y = static_cast<std::int32_t>(bc.bank.depth);
    o.Buisbank.Width = static_cast<std::int32_t>(bc.bank.width);
    o.Buisbank.Height = static_cast<std::int32_t>(bc.bank.height);
    o.Buisbank.Rho = bc.bank.rho;
    for (const BankCircuit &bcc : bc.circuits) {
        TCircuit &c = AddCircuit(*net, Cable10kV(), bcc.config, bcc.x, bcc.y, 100.0);
        if (bcc.config == cSingleFlat) {
            c.Distance = Dd;
        }
        InOwnDucts(c, dmPE, Dd, 110.0);
    }
    ListAll(*net);
    EXPECT_EQ(CalculateEnvironment(cap.context, *o.CircuitList.front(), o, false, 1.0, false, false,
                                   false, 1),
              RekenOk)
        << (cap.messages.empty() ? std::string("?") : cap.messages.front());
    out.current = o.CircuitList.front()->Current_runtime;
    for (const TCircuit *c : o.CircuitList) {
        for (int m = 1; m <= 3; ++m) {
            out.sources.push_back({c->Xpos[m], c->Depth[m], c->Wtot[m]});
            out.ductRise.push_back(c->ThetaDuct[m] - o.ThetaAmb_Ondergronds);
        }
    }
    return out;
}

// Banks of 2 to 4 trefoils side by side in one row, drawn at random: wide banks (the longer side 3
// to 7 times the shorter, outside the shapes for which IEC 60287-2-1 gives the equivalent radius)
// or nearly square ones (up to 1.8 times), in soil of 0.7 to 2.5 K.m/W.
std::vector<BankCase> RowsOfTrefoils(int count, unsigned seed, bool wide)
{
    std::mt19937 engine(seed);
    const auto unit = [&engine] { return (engine() + 0.5) / 4294967296.0; };
    const auto in = [&unit](double a, double b) { return a + (b - a) * unit(); };
    std::vector<BankCase> cases;
    while (static_cast<int>(cases.size()) < count) {
        BankCase g;
        g.name =
            std::string(wide ? "wide" : "square") + " bank " + std::to_string(cases.size() + 1);
        const int n = 2 + static_cast<int>(unit() * 3.0);
        const double gap = std::round(in(60.0, 500.0) / 10.0) * 10.0;
        const double pitch = 3.0 * Dd + gap;
        const double row = n * pitch;
        if (wide) {
            g.bank.height = std::round(in(350.0, 700.0) / 10.0) * 10.0;
            g.bank.width = std::round(std::max(row, g.bank.height * in(3.0, 7.0)) / 10.0) * 10.0;
        } else {
            g.bank.width = std::round(row / 10.0) * 10.0;
            g.bank.height = std::round(g.bank.width * in(0.55, 1.0) / 10.0) * 10.0;
        }
        g.bank.depth = std::round(in(800.0, 1500.0) / 10.0) * 10.0 + g.bank.height / 2.0;
        g.bank.rhoSoil = std::round(in(0.7, 2.5) * 100.0) / 100.0;
        const double y = g.bank.depth + std::round(in(-0.2, 0.2) * (g.bank.height - 300.0));
        for (int i = 0; i < n; ++i) {
            g.circuits.push_back({cSingleTrefoil, std::round((i - (n - 1) / 2.0) * pitch), y, 0.0});
        }
        cases.push_back(std::move(g));
    }
    return cases;
}

// Equally loaded circuits in banks of a resistivity below, at and above the soil's, and in the
// soil alone: a bank that conducts better than the soil never rates below the soil alone, one that
// conducts worse never above, and the permissible current never rises with the bank's
// resistivity. Three trefoils 800 mm apart in a bank of 2400 x 400 mm (six times as wide as high)
// are the case where IEC 60287-2-1's correction with its equivalent cylinder rated a better bank
// below no bank; banks drawn at random, wide and nearly square, besides.
TEST(DuctBankRating, ABetterBankNeverRatesBelowNoBankAndTheRatingFallsAsItsResistivityRises)
{
    std::vector<BankCase> cases = {
        {"three trefoils 800 mm apart in a bank of 2400 x 400 mm in soil 1.0",
         {1200.0, 2400.0, 400.0, 1.0, 1.0},
         Trefoils({-800.0, 0.0, 800.0}, 1200.0, {0.0, 0.0, 0.0})},
        {"four trefoils 500 mm apart in a bank of 2400 x 500 mm in soil 1.5",
         {1100.0, 2400.0, 500.0, 1.5, 1.5},
         Trefoils({-750.0, -250.0, 250.0, 750.0}, 1100.0, {0.0, 0.0, 0.0, 0.0})},
    };
    for (bool wide : {true, false}) {
        for (BankCase &g : RowsOfTrefoils(4, wide ? 20261218 : 20261219, wide)) {
            cases.push_back(std::move(g));
        }
    }
    // The bank's resistivity over the soil's, rising.
    const double ratios[] = {0.4, 0.6, 0.8, 1.0, 1.25, 1.6};
    constexpr double Tolerance = 0.01; // A: the common current's search
    for (BankCase bc : cases) {
        SCOPED_TRACE(bc.name);
        const double alone = RateEqually(bc, false).current;
        double previous = 0.0;
        for (const double ratio : ratios) {
            bc.bank.rho = bc.bank.rhoSoil * ratio;
            const double rated = RateEqually(bc, true).current;
            SCOPED_TRACE("bank " + std::to_string(bc.bank.rho) + " in soil " +
                         std::to_string(bc.bank.rhoSoil));
            if (ratio < 1.0) {
                EXPECT_GE(rated, alone - Tolerance) << "a better bank rates below no bank";
            } else if (ratio > 1.0) {
                EXPECT_LE(rated, alone + Tolerance) << "a worse bank rates above no bank";
            } else {
                EXPECT_NEAR(rated, alone, Tolerance) << "a bank of the soil's resistivity";
            }
            if (previous > 0.0) {
                EXPECT_LE(rated, previous + Tolerance) << "the rating rose with the bank's rho";
            }
            previous = rated;
        }
    }
}

// At the common permissible current of the same banks, a bank that conducts better than the soil
// and one that conducts worse: no cable's duct surface lies below the field's rise for the heat
// the calculation gives every cable (within the field's own error), so the rating never stands
// above what the ground allows.
TEST(DuctBankRating, EveryDuctSurfaceLiesAtOrAboveTheField)
{
    std::vector<BankCase> cases = {
        {"three trefoils 800 mm apart in a bank of 2400 x 400 mm in soil 1.0",
         {1200.0, 2400.0, 400.0, 0.6, 1.0},
         Trefoils({-800.0, 0.0, 800.0}, 1200.0, {0.0, 0.0, 0.0})},
    };
    for (bool wide : {true, false}) {
        for (BankCase &g : RowsOfTrefoils(2, wide ? 20261218 : 20261219, wide)) {
            for (const double ratio : {0.5, 1.5}) {
                BankCase c = g;
                c.bank.rho = c.bank.rhoSoil * ratio;
                c.name += ratio < 1.0 ? ", a better bank" : ", a worse bank";
                cases.push_back(std::move(c));
            }
        }
    }
    for (const BankCase &bc : cases) {
        SCOPED_TRACE(bc.name);
        const EquallyRated r = RateEqually(bc, true);
        const BankFieldSolution field(bc.bank, r.sources, 25.0);
        for (std::size_t k = 0; k < r.sources.size(); ++k) {
            EXPECT_GE(r.ductRise[k] + FieldTolerance, field.DuctRise(k, Dd))
                << "cable " << k << " at " << r.current << " A";
        }
    }
}

} // namespace
} // namespace kelvo
