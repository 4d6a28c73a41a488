#include "rating/dailycycle.h"
#include "rating/linearsolve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// The loads of the daily cycle at the limit: the hourly rises of every target, the common load
// of every source, the loads at which every target peaks at its own limit, and the loads raised
// from the common one as far as the neighbours let them.

namespace kelvo {

HourlyRises::HourlyRises(const CycleModel &m, const TUurTabel &Y, double mu, std::int32_t D)
    : m_n(m.sources.size()), m_D(static_cast<std::size_t>(D))
{
    m_kept.assign(m_n, false);
    for (std::size_t s = 0; s < m_n; ++s) {
        m_kept[s] = m.Kept(s);
    }
    m_H.resize(m.targets.size() * m_n * m_D * 2);
    m_dry.assign(m.targets.size(), DryPart{});
    for (std::size_t c = 0; c < m.targets.size(); ++c) {
        const CycleTarget &target = m.targets[c];
        const double rise = target.ThetaCR - target.ThetaC0;
        if (target.Dry.On && rise > 0.0) {
            DryPart &dry = m_dry[c];
            dry.On = true;
            dry.Moist = (target.Dry.ThetaCR - target.Dry.ThetaC0) / rise;
            dry.Dry = target.Dry.Ground.DryRisePerExcess() / rise;
            dry.Excess0 = target.Dry.Excess0;
            dry.ExcessR = target.Dry.ExcessR;
            for (const ResponseTable &S : target.S) {
                dry.Settled += S[SteadyIndex];
            }
        }
        for (std::size_t s = 0; s < m_n; ++s) {
            for (std::int32_t i = 0; i < D; ++i) {
                const auto ii = static_cast<std::size_t>(i);
                // A source that keeps its current has given off the same heat for ever.
                m_H[Index(c, s, ii, 0)] = m_kept[s] ? m.targets[c].R[s][SteadyIndex]
                                                    : HourValue(m.targets[c].R[s], Y, mu, i, D);
                m_H[Index(c, s, ii, 1)] = m_kept[s] ? m.targets[c].S[s][SteadyIndex]
                                                    : HourValue(m.targets[c].S[s], Y, mu, i, D);
            }
        }
    }
}

double HourlyRises::Conductor(std::size_t c, const std::vector<double> &x, std::size_t i) const
{
    double sum = 0.0;
    for (std::size_t s = 0; s < m_n; ++s) {
        sum += x[s] * m_H[Index(c, s, i, 0)];
    }
    const DryPart &dry = m_dry[c];
    if (!dry.On) {
        return sum;
    }
    // The dry zone of the hour beside the one without currents (in the temperatures at zero
    // current already).
    const double excess = DryExcess(c, x, i);
    return dry.Moist * sum + dry.Dry * (std::max(excess, 0.0) - std::max(dry.Excess0, 0.0));
}

double HourlyRises::DryExcess(std::size_t c, const std::vector<double> &x, std::size_t i) const
{
    const DryPart &dry = m_dry[c];
    if (!dry.On) {
        return 0.0;
    }
    // The boundary follows the part of the rise outside the cable, per unit of its steady value.
    double surface = 0.0;
    for (std::size_t s = 0; s < m_n; ++s) {
        surface += x[s] * m_H[Index(c, s, i, 1)];
    }
    const double shape = dry.Settled > 0.0 ? surface / dry.Settled : 0.0;
    return dry.Excess0 + (dry.ExcessR - dry.Excess0) * shape;
}

double HourlyRises::Part(std::size_t c, std::size_t s, std::size_t i) const
{
    return m_dry[c].Moist * m_H[Index(c, s, i, 0)];
}

double HourlyRises::ScaleToLimit(std::size_t c, const std::vector<double> &x, double limit,
                                 std::size_t first, std::size_t last) const
{
    const auto peakAt = [&](double t) {
        std::vector<double> scaled = x;
        for (std::size_t s = 0; s < scaled.size(); ++s) {
            scaled[s] *= Kept(s) ? 1.0 : t;
        }
        double peak = -std::numeric_limits<double>::infinity();
        for (std::size_t i = first; i <= last; ++i) {
            peak = std::max(peak, Conductor(c, scaled, i));
        }
        return peak;
    };
    const double one = peakAt(1.0);
    bool anyKept = false;
    for (std::size_t s = 0; s < x.size(); ++s) {
        anyKept = anyKept || (Kept(s) && x[s] != 0.0);
    }
    if (!m_dry[c].On && !anyKept) {
        return one > 0.0 ? limit / one : std::numeric_limits<double>::infinity();
    }
    // The rises grow with the scale, faster once the dry zone forms, from what the sources that
    // keep their currents give: bracket the limit, then halve the bracket.
    double low = 0.0;
    double high = 1.0;
    for (int k = 0; k < 200 && !(peakAt(high) > limit); ++k) {
        low = high;
        high *= 2.0;
    }
    if (!(peakAt(high) > limit)) {
        return std::numeric_limits<double>::infinity();
    }
    for (int k = 0; k < 200 && high - low > 1e-15 * high; ++k) {
        const double mid = 0.5 * (low + high);
        (peakAt(mid) > limit ? high : low) = mid;
    }
    return low;
}

double HourlyRises::Surface(std::size_t c, std::size_t s, std::size_t i) const
{
    return m_H[Index(c, s, i, 1)];
}

double HourlyRises::Peak(std::size_t c, const std::vector<double> &x, std::size_t &hour) const
{
    hour = 0;
    double peak = Conductor(c, x, 0);
    for (std::size_t i = 1; i < m_D; ++i) {
        const double v = Conductor(c, x, i);
        if (v > peak) {
            peak = v;
            hour = i;
        }
    }
    return peak;
}

double HourlyRises::HourValue(const ResponseTable &T, const TUurTabel &Y, double mu, std::int32_t i,
                              std::int32_t D)
{
    double s = 0.0;
    for (std::int32_t j = 0; j < HistorieUren; ++j) {
        const auto ij = static_cast<std::size_t>((i - j + D) % D);
        const auto jj = static_cast<std::size_t>(j);
        s += Y[ij] * (T[jj + 1] - T[jj]);
    }
    return s + mu * (T[SteadyIndex] - T[static_cast<std::size_t>(HistorieUren)]);
}

namespace {

// The one load for every source at which the first target reaches its limit.
bool CommonLoad(const CycleModel &m, const HourlyRises &u, std::vector<double> &x)
{
    x.assign(m.sources.size(), 1.0);
    double t = std::numeric_limits<double>::infinity();
    for (std::size_t c = 0; c < m.targets.size(); ++c) {
        if (m.targets[c].Limited && u.Hours() > 0) {
            t = std::min(t, u.ScaleToLimit(c, x, m.targets[c].Limit, 0, u.Hours() - 1));
        }
    }
    if (!(t > 0.0) || !std::isfinite(t)) {
        return false;
    }
    for (std::size_t s = 0; s < x.size(); ++s) {
        x[s] = u.Kept(s) ? 1.0 : t;
    }
    return true;
}

// The loads at which every target with a limit peaks exactly at it: with each target's hottest
// hour fixed the peaks are linear in the loads; the hours are found again until they stay.
bool OwnLoads(const CycleModel &m, const HourlyRises &u, std::vector<double> &x)
{
    const std::size_t n = m.sources.size();
    std::vector<std::size_t> targetOf(n, m.targets.size());
    for (std::size_t c = 0; c < m.targets.size(); ++c) {
        targetOf[m.targets[c].source] = c;
    }
    // Sources whose load is found: circuits carrying a current, with a limit.
    std::vector<std::size_t> free;
    for (std::size_t s = 0; s < n; ++s) {
        if (targetOf[s] < m.targets.size() && m.targets[targetOf[s]].Limited && m.Iref[s] > 0.0 &&
            !u.Kept(s)) {
            free.push_back(s);
        }
    }
    if (free.empty()) {
        return false;
    }
    std::vector<std::size_t> hours(n, 0);
    for (const std::size_t s : free) {
        u.Peak(targetOf[s], x, hours[s]);
    }
    const std::size_t k = free.size();
    for (std::int32_t round = 0; round < 100; ++round) {
        std::vector<double> a(k * k);
        std::vector<double> b(k);
        for (std::size_t r = 0; r < k; ++r) {
            const std::size_t c = targetOf[free[r]];
            const std::size_t hour = hours[free[r]];
            b[r] = m.targets[c].Limit;
            for (std::size_t s = 0; s < n; ++s) {
                const double h = u.Part(c, s, hour);
                const auto q = std::find(free.begin(), free.end(), s);
                if (q == free.end()) {
                    b[r] -= x[s] * h;
                } else {
                    a[r * k + static_cast<std::size_t>(q - free.begin())] = h;
                }
            }
        }
        if (!SolveDense(a, b, static_cast<std::int32_t>(k))) {
            return false;
        }
        for (std::size_t q = 0; q < k; ++q) {
            if (!(b[q] > 0.0) || !std::isfinite(b[q])) {
                return false;
            }
            x[free[q]] = b[q];
        }
        bool same = true;
        for (const std::size_t s : free) {
            std::size_t hour = 0;
            u.Peak(targetOf[s], x, hour);
            same = same && hour == hours[s];
            hours[s] = hour;
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// From loads at which no target exceeds its limit, raises the load of each source whose own
// target has a limit in turn, as far as that target and every other one let it (the rises only
// grow with a load), until none can rise further: each source then is at its own limit or held
// by another target at its limit.
void RaiseLoads(const CycleModel &m, const HourlyRises &u, std::vector<double> &x)
{
    const std::size_t n = m.sources.size();
    const std::size_t D = u.Hours();
    std::vector<bool> raisable(n, false);
    for (const CycleTarget &target : m.targets) {
        raisable[target.source] =
            target.Limited && m.Iref[target.source] > 0.0 && !u.Kept(target.source);
    }
    // The rise of every target in every hour at the loads x, kept as they grow.
    std::vector<double> T(m.targets.size() * D);
    for (std::size_t c = 0; c < m.targets.size(); ++c) {
        for (std::size_t i = 0; i < D; ++i) {
            T[c * D + i] = u.Conductor(c, x, i);
        }
    }
    for (std::int32_t round = 0; round < 1000; ++round) {
        double largest = 0.0;
        for (std::size_t s = 0; s < n; ++s) {
            if (!raisable[s]) {
                continue;
            }
            double delta = std::numeric_limits<double>::infinity();
            for (std::size_t c = 0; c < m.targets.size(); ++c) {
                if (!m.targets[c].Limited) {
                    continue;
                }
                for (std::size_t i = 0; i < D; ++i) {
                    const double h = u.Part(c, s, i);
                    if (h > 0.0) {
                        delta = std::min(delta, (m.targets[c].Limit - T[c * D + i]) / h);
                    }
                }
            }
            if (!(delta > 0.0) || !std::isfinite(delta)) {
                continue;
            }
            x[s] += delta;
            largest = std::max(largest, delta / x[s]);
            for (std::size_t c = 0; c < m.targets.size(); ++c) {
                for (std::size_t i = 0; i < D; ++i) {
                    T[c * D + i] += delta * u.Part(c, s, i);
                }
            }
        }
        if (largest < 1e-12) {
            break;
        }
    }
}

} // namespace

bool LimitLoads(const CycleModel &m, const HourlyRises &u, std::vector<double> &x)
{
    if (!CommonLoad(m, u, x)) {
        return false;
    }
    if (m.equal) {
        return true;
    }
    std::vector<double> own = x;
    bool alone = OwnLoads(m, u, own);
    for (std::size_t s = 0; alone && s < own.size(); ++s) {
        alone = own[s] >= 1.0;
    }
    for (std::size_t c = 0; alone && c < m.targets.size(); ++c) {
        std::size_t hour = 0;
        alone = !m.targets[c].Limited || u.Peak(c, own, hour) <= m.targets[c].Limit * (1.0 + 1e-9);
    }
    if (alone) {
        x = std::move(own);
    } else {
        RaiseLoads(m, u, x);
    }
    return true;
}

} // namespace kelvo
