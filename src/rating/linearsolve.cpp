/*
 * Forward elimination reduces the matrix to upper triangular form, applying each row step to b as
 * well, and back substitution then turns b into the solution.
 */
#include "rating/linearsolve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace kelvo {

// Needs at least n * n entries in a and n in b; n = 0 returns true.
bool SolveDense(std::vector<double> &a, std::vector<double> &b, std::int32_t n)
{
    const auto at = [&](std::int32_t r, std::int32_t c) -> double & {
        return a[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) +
                 static_cast<std::size_t>(c)];
    };
    for (std::int32_t col = 0; col < n; ++col) {
        std::int32_t pivot = col;
        for (std::int32_t r = col + 1; r < n; ++r) {
            if (std::abs(at(r, col)) > std::abs(at(pivot, col))) {
                pivot = r;
            }
        }
        // Written as a negated comparison so that a NaN pivot also fails.
        if (!(std::abs(at(pivot, col)) > 1e-12)) {
            return false;
        }
        if (pivot != col) {
            for (std::int32_t c = 0; c < n; ++c) {
                std::swap(at(pivot, c), at(col, c));
            }
            // The right-hand side moves with its row: rows (0 2), (4 0) with b = (6, 8) become (4
            // 0), (0 2) with (8, 6), giving x = (2, 3).
            std::swap(b[static_cast<std::size_t>(pivot)], b[static_cast<std::size_t>(col)]);
        }
        const double diag = at(col, col);
        for (std::int32_t r = col + 1; r < n; ++r) {
            const double f = at(r, col) / diag;
            if (f == 0.0) {
                continue;
            }
            for (std::int32_t c = col; c < n; ++c) {
                at(r, c) -= f * at(col, c);
            }
            b[static_cast<std::size_t>(r)] -= f * b[static_cast<std::size_t>(col)];
        }
    }
    // Runs upwards because row r needs the unknowns after it, already stored in b.
    for (std::int32_t r = n - 1; r >= 0; --r) {
        double sum = b[static_cast<std::size_t>(r)];
        for (std::int32_t c = r + 1; c < n; ++c) {
            sum -= at(r, c) * b[static_cast<std::size_t>(c)];
        }
        b[static_cast<std::size_t>(r)] = sum / at(r, r);
    }
    return std::all_of(b.begin(), b.begin() + n, [](double v) { return std::isfinite(v); });
}

} // namespace kelvo
