/*
 * Solves the steady temperature rise in a vertical cut through the ground holding a rectangular
 * bank of another resistivity. The rise is split in two: logarithmic terms of the line sources and
 * their images, which carry the peaks at the sources, and a correction v that a grid can follow.
 * The constructor lays out the cell edges and runs Solve, which assembles the balance of v per
 * cell, solves it by conjugate gradients and stores the cell centres with v. DuctRise then adds
 * the logarithmic terms to v interpolated at the source, so it depends on Solve having run.
 */
#include "duct_bank_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace kelvo::testref {

namespace {

constexpr double Pi = std::numbers::pi;

// Cell edges: uniform cells of about h from a to b, then cells growing by `growth` outward to
// `far` beyond each end (below 0 only when `twoSided`).
std::vector<double> Edges(const std::vector<double> &fixed, double h, double far, double growth,
                          bool twoSided)
{
    // The values of `fixed` must ascend. Each becomes an edge, so the bank's outline falls on cell
    // faces and no cell mixes two materials.
    std::vector<double> edges{fixed.front()};
    for (std::size_t s = 0; s + 1 < fixed.size(); ++s) {
        const double a = fixed[s];
        const double b = fixed[s + 1];
        // Rounding up keeps cells no wider than h: a bank 1200 mm wide at h = 25 gets 48 cells,
        // and an interval shorter than h still gets one.
        const int n = std::max(1, static_cast<int>(std::ceil((b - a) / h)));
        for (int i = 1; i <= n; ++i) {
            edges.push_back(a + (b - a) * i / n);
        }
    }
    // The step grows before it is used, so with h = 25 and growth 1.3 the first outer cell is 32.5
    // mm and the next 42.25. The last edge lies at or past `far`. Growth must exceed 1, or the
    // edge may never get there.
    for (double step = h; edges.back() < far;) {
        step *= growth;
        edges.push_back(edges.back() + step);
    }
    if (twoSided) {
        // Inserting at the front keeps the edges ascending, which the cell widths and the search
        // in Correction rely on.
        for (double step = h; edges.front() > -far;) {
            step *= growth;
            edges.insert(edges.begin(), edges.front() - step);
        }
    }
    return edges;
}

} // namespace

BankFieldSolution::BankFieldSolution(const Bank &bank, std::vector<LineSource> sources, double h)
    : m_bank(bank), m_sources(std::move(sources))
{
    const double far = 40000.0;
    const double growth = 1.3;
    m_x = Edges({-bank.width / 2.0, bank.width / 2.0}, h, far, growth, true);
    // Depth starts at the ground surface, y = 0, and grows only downward; the bank's top and
    // bottom are fixed edges, as its sides are in x.
    m_y = Edges({0.0, bank.depth - bank.height / 2.0, bank.depth + bank.height / 2.0}, h, far,
                growth, false);
    Solve();
}

double BankFieldSolution::DuctRise(std::size_t k, double Dd) const
{
    // The source's own term uses the duct's radius, as the logarithm has no finite value at the
    // source itself. For y = 1100 and Dd = 125 it is acosh(17.6) = 3.56. The duct must lie below
    // the surface, as acosh needs 2y / Dd of at least 1. A source with W = 0 gives just the rise
    // the others cause there.
    const LineSource &s = m_sources[k];
    const double rho = InBank(s.x, s.y) ? m_bank.rho : m_bank.rhoSoil;
    double rise = s.W * rho / (2.0 * Pi) * std::acosh(2.0 * s.y / Dd);
    for (std::size_t m = 0; m < m_sources.size(); ++m) {
        if (m != k) {
            rise += Through(m_sources[m], s.x, s.y);
        }
    }
    // The correction has no source in the bank: its mean over the outline is its value at the
    // centre.
    return rise + Correction(s.x, s.y);
}

bool BankFieldSolution::InBank(double x, double y) const
{
    // Strict comparisons: a point exactly on the outline counts as soil. Cell centres do not lie
    // there, since the outline runs along cell faces.
    return std::abs(x) < m_bank.width / 2.0 && std::abs(y - m_bank.depth) < m_bank.height / 2.0;
}

double BankFieldSolution::Through(const LineSource &s, double x, double y) const
{
    // At y = 0 both distances are equal and the logarithm is 0, which holds the surface at
    // ambient. At the source d is 0, so no point evaluated may coincide with one. The resistivity
    // follows the place of the source, not that of the point.
    const double d = std::hypot(x - s.x, y - s.y);
    const double dImage = std::hypot(x - s.x, y + s.y);
    const double rho = InBank(s.x, s.y) ? m_bank.rho : m_bank.rhoSoil;
    return s.W * rho / (2.0 * Pi) * std::log(dImage / d);
}

double BankFieldSolution::AllThrough(double x, double y, bool inBank) const
{
    double t = 0.0;
    for (const LineSource &s : m_sources) {
        if (InBank(s.x, s.y) == inBank) {
            t += Through(s, x, y);
        }
    }
    return t;
}

void BankFieldSolution::Solve()
{
    const std::size_t nx = m_x.size() - 1;
    const std::size_t ny = m_y.size() - 1;
    // Cells are numbered along x first: the right neighbour of c is c + 1 and the one below is c +
    // nx, which `multiply` relies on.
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
    // The sources in the bank through the bank's material everywhere (tc), those outside through
    // the soil everywhere (te).
    std::vector<double> k(nx * ny), tc(nx * ny), te(nx * ny);
    for (std::size_t j = 0; j < ny; ++j) {
        for (std::size_t i = 0; i < nx; ++i) {
            k[at(i, j)] = InBank(xc[i], yc[j]) ? kc : ke;
            tc[at(i, j)] = AllThrough(xc[i], yc[j], true);
            te[at(i, j)] = AllThrough(xc[i], yc[j], false);
        }
    }
    // Conductance between two half cells of widths a and b, conductivities ka and kb, across a
    // face of length `len`.
    const auto G = [](double len, double a, double ka, double b, double kb) {
        // The two halves are resistances in series. With len, a and b of 25 mm and resistivities
        // 0.7 and 1.8 they are 8.75 and 22.5, so G = 25 / 31.25 = 0.8.
        return len / (a / (2.0 * ka) + b / (2.0 * kb));
    };
    // The system -div(k grad v) = div((k - kc) grad tc) + div((k - ke) grad te), v the
    // correction, with v = -(tc + te) at the far edges and v = 0 = tc + te at the surface.
    std::vector<double> diag(nx * ny, 0.0), east(nx * ny, 0.0), south(nx * ny, 0.0),
        rhs(nx * ny, 0.0);
    for (std::size_t j = 0; j < ny; ++j) {
        for (std::size_t i = 0; i < nx; ++i) {
            const std::size_t c = at(i, j);
            if (i + 1 < nx) {
                const std::size_t e = at(i + 1, j);
                const double g = G(dy[j], dx[i], k[c], dx[i + 1], k[e]);
                // What the real face conducts beyond the material assumed for each group of
                // sources. Between two bank cells gc is exactly 0, between two soil cells ge is,
                // so the steep field round a source drops out in its own material. For the faces
                // of 0.7 and 1.8 above, gc = 0.8 - 1.429 = -0.629 and ge = 0.8 - 0.556 = 0.244.
                const double gc = g - G(dy[j], dx[i], kc, dx[i + 1], kc);
                const double ge = g - G(dy[j], dx[i], ke, dx[i + 1], ke);
                east[c] = g;
                diag[c] += g;
                diag[e] += g;
                // Added to one cell and taken from its neighbour, so the heat crossing a face is
                // conserved.
                const double flow = gc * (tc[e] - tc[c]) + ge * (te[e] - te[c]);
                rhs[c] += flow;
                rhs[e] -= flow;
            }
            if (j + 1 < ny) {
                const std::size_t s = at(i, j + 1);
                const double g = G(dx[i], dy[j], k[c], dy[j + 1], k[s]);
                const double gc = g - G(dx[i], dy[j], kc, dy[j + 1], kc);
                const double ge = g - G(dx[i], dy[j], ke, dy[j + 1], ke);
                south[c] = g;
                diag[c] += g;
                diag[s] += g;
                const double flow = gc * (tc[s] - tc[c]) + ge * (te[s] - te[c]);
                rhs[c] += flow;
                rhs[s] -= flow;
            }
            // The edges of the ground: the surface above (t0 = 0 there), the far sides and
            // the far bottom (the ambient: v = -(tc + te)).
            const auto edge = [&](double len, double half, double xb, double yb) {
                const double g = len / (half / k[c]);
                const double gc = g - len / (half / kc);
                const double ge = g - len / (half / ke);
                const double tbc = yb == 0.0 ? 0.0 : AllThrough(xb, yb, true);
                const double tbe = yb == 0.0 ? 0.0 : AllThrough(xb, yb, false);
                diag[c] += g;
                rhs[c] += gc * (tbc - tc[c]) + ge * (tbe - te[c]) - g * (tbc + tbe);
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
    // Without heat the right-hand side is 0 and so is the correction; going on would divide 0 by 0
    // in alpha.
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
        // These are squared norms: 1e-16 means the residual has fallen to 1e-8 of the right-hand
        // side.
        if (rr <= 1e-16 * rhsNorm) {
            break;
        }
        double rzNext = 0.0;
        for (std::size_t c = 0; c < n; ++c) {
            z[c] = r[c] / diag[c];
            rzNext += r[c] * z[c];
        }
        // Needs the old rz, so rz is replaced only afterwards; beta makes the next direction
        // conjugate to the last.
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
double BankFieldSolution::Correction(double x, double y) const
{
    const auto lower = [](const std::vector<double> &c, double value) {
        // Finds the last centre at or below the value, held to 0 .. size - 2 so that i + 1 exists.
        // Outside the outermost centres the weights leave 0 .. 1 and the value is extrapolated:
        // with centres at 12.5 and 37.5, y = 5 gives ty = -0.3.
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

} // namespace kelvo::testref
