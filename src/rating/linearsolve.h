#pragma once

// A small dense linear solve, shared by the coupled passes of the steady-state solver and the
// loads of the daily cycle. Both give it matrices of dimensionless entries of about one (a
// unit matrix plus image coefficients times responses, or hourly rises per unit of a steady rise),
// for which an absolute pivot limit tells a singular matrix from one that is merely small.

#include <cstdint>
#include <vector>

namespace kelvo {

// Solves a x = b in place (a is n x n, row-major; x overwrites b) by Gaussian elimination with
// partial pivoting. False when the matrix is singular for practical purposes (a pivot of 1e-12 or
// less) or the solution is not finite; a and b are then spoilt.
bool SolveDense(std::vector<double> &a, std::vector<double> &b, std::int32_t n);

} // namespace kelvo
