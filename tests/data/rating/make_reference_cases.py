#!/usr/bin/env python3
"""End-to-end reference values of realistic circuits, computed by hand after IEC 60287.

This script is independent of the program: it shares no code with it and reads none of its
files. For every case it writes a small location file into reference/ (the input) and the
expected results into reference_cases.csv (one row per checked quantity), both beside it:

    python3 tests/data/rating/make_reference_cases.py

The formulas are those of IEC 60287-1-1 (a.c. resistance, sheath losses) and IEC 60287-2-1
(thermal resistances T1, T3, T4 of buried cables, ducts, duct banks, cables in air with and
without solar radiation, partial drying) with the program's documented choices where they differ
from a plain reading of the standard:

  * buried circuits are calculated together: every cable gets the external thermal resistance of
    a single buried cable at its own depth (its duct's outer diameter when it lies in one), and
    the heating by every other cable, those of its own circuit included, by the image method in
    soil of the ground's resistivity; in a duct bank two cables heat each other through the bank's
    resistivity to its equivalent cylinder and the soil's beyond (IEC 60287-2-1's duct bank, whose
    correction every cable's own T4 holds once for its own heat); each cable gives off the heat of
    its own losses, at its own temperatures;
  * with partial drying too the cables of a circuit heat each other by the image method (in soil
    of the moist resistivity); the ground dries where the rise with moist ground at its inner
    boundary (the cable's surface, its duct's outer surface, or around a duct bank the bank's,
    which all the circuit's heat crosses) passes the critical isotherm's rise above the ground,
    and beyond it that rise grows by (nu - 1) times its excess (IEC 60287-1-1's two zones; the
    medium and the wall of a duct, and the bank itself, do not dry); the rating is the smaller of
    the two-zone current and the moist-ground current, and the temperatures are those of moist
    ground plus what the drying adds;
  * the iteration on the surface temperature of a cable in air starts at x = 2 and stops when x
    changes by 0.001 or less, as the program's does;
  * a heat source is a line source of its diameter; one given by its temperature gives off what
    brings its surface there; its three pseudo-cables lie at one point and see the same mutual
    heating; the outline of one given by its temperature is an isotherm: the heat of every other
    line source reaches it through that line's images in the outline (-W at the line's inverse
    point, +W at the inverse point of the line's image above the ground, both with their own
    images above the ground), which heat the others and the line itself;
  * of a three-core cable only the first cable is calculated (the others read 0); the maxima at
    index 0 are those of the cables (of the pseudo-cables of a heat source too), and the armour
    maximum of a cable without armour reads -10;
  * sector conductors count, for the proximity effect and for T1 of the belted cable, as round
    ones of 1.1 sqrt(4 A / pi), their equivalent diameter with the compaction of a sector;
  * the eddy-current loss of a sheath leaves out the term (beta1 ts)^4 / 12e12 below m = 0.1 (the
    cases keep m below it; with the term lambda_1 of their 25 mm2 screens would be about 1e-4
    larger, which moves no temperature by a hundredth of a kelvin).

Solutions are iterated to 1e-10 K, far below the program's own tolerance of 0.001 K; the
tolerances written into the table allow for the difference.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "reference")
CSV = os.path.join(HERE, "reference_cases.csv")

PI = math.pi
FREQ = 50.0
OMEGA = 2.0 * PI * FREQ

# Conductor and sheath metals: resistivity at 20 degC (Ohm.m), temperature coefficient (1/K).
METALS = {"cu": (1.7241e-8, 0.00393), "al": (2.84e-8, 0.00403)}
COND_ALPHA = {"cu": 0.00393, "al": 0.00403}


class Cable:
    def __init__(self, **kw):
        self.__dict__.update(kw)


# XLPE 12/20 kV 1x630 Al with a 35 mm2 copper wire screen (compacted round conductor).
CABLE_630 = Cable(name="Ref XLPE 12/20kV 1x630Al/35Cu", unom=12000.0, n=1, shape="round",
                  cond="al", milliken=False, ins="xlpe", sheath="cu", serv="pe",
                  A=630, d_cond=29.8, rdc20=0.0469e-3, t1=5.5, A_she=35.0, D_she=45.2,
                  t_she=0.9, D=51.0, Doga=0.0)
# XLPE 6/10 kV 1x240 Al with a 25 mm2 copper wire screen.
CABLE_240 = Cable(name="Ref XLPE 6/10kV 1x240Al/25Cu", unom=6000.0, n=1, shape="round",
                  cond="al", milliken=False, ins="xlpe", sheath="cu", serv="pe",
                  A=240, d_cond=18.2, rdc20=0.125e-3, t1=3.4, A_she=25.0, D_she=29.0,
                  t_she=0.8, D=34.0, Doga=0.0)
# PVC 0.6/1 kV 4x95 Cu, belted sector conductors, no metal sheath or armour (three cores carry
# the load).
CABLE_LV = Cable(name="Ref PVC 0.6/1kV 4x95Cu", unom=600.0, n=3, shape="sector", cond="cu",
                 milliken=False, ins="pvc", sheath=None, serv="pvc", A=95, d_cond=0.0,
                 rdc20=0.193e-3, t1=2.8, A_she=0.0, D_she=32.5, t_she=0.0, D=36.5, Doga=30.1,
                 D_arm_int=32.5)

INS_RHO = {"xlpe": 3.5, "pvc_lv": 5.0}
SERV_RHO = {"pe": 3.5, "pvc_lv": 5.0}
SOLAR_ABSORPTION = {"pvc": 0.6, "pe": 0.4}


# ------------------------------------------------------------------------------------------
# Losses (IEC 60287-1-1)

def skin_proximity(cable):
    """ks, kp of the conductor."""
    if cable.cond == "al" and cable.shape == "round" and not cable.milliken:
        return 1.0, 0.8  # stranded or compacted aluminium
    return 1.0, 1.0


def conductor(cable, theta_c, s):
    """Rac (Ohm/m) at conductor temperature theta_c; s is the axial spacing (single-core)."""
    r = cable.rdc20 * (1.0 + COND_ALPHA[cable.cond] * (theta_c - 20.0))
    ks, kp = skin_proximity(cable)
    xs2 = 8.0 * PI * FREQ / r * 1e-7 * ks
    xs = math.sqrt(xs2)
    if xs <= 2.8:
        ys = xs ** 4 / (192.0 + 0.8 * xs ** 4)
    elif xs <= 3.8:
        ys = -0.136 - 0.0177 * xs + 0.0563 * xs * xs
    else:
        ys = 0.354 * xs - 0.733
    xp4 = (8.0 * PI * FREQ / r * 1e-7 * kp) ** 2
    fxp = xp4 / (192.0 + 0.8 * xp4)
    if cable.n == 1:
        dx, sp, factor = cable.d_cond, s, 1.0
    else:
        # Sector conductors of a belted cable: equivalent round diameter, 2/3 of the effect.
        dx = 1.1 * math.sqrt(cable.A / (PI / 4.0))
        sp = dx + (2.0 * cable.t1 - (cable.D_she - 2.0 * cable.t_she - cable.Doga))
        factor = 2.0 / 3.0
    q = dx / sp
    yp = fxp * q * q * (0.312 * q * q + 1.18 / (fxp + 0.27)) * factor
    return r * (1.0 + ys + yp)


def sheath_loss(cable, bonding, theta_s, s, R):
    """lambda_1 of a single-core cable in trefoil (the same for all three)."""
    if cable.sheath is None:
        return 0.0
    rho20, alpha = METALS[cable.sheath]
    Rs = rho20 / (cable.A_she * 1e-6) * (1.0 + alpha * (theta_s - 20.0))
    d = cable.D_she - cable.t_she
    if bonding == "bBothEnds":
        X = 2.0 * OMEGA * 1e-7 * math.log(2.0 * s / d)
        return (Rs / R) / (1.0 + (Rs / X) ** 2)
    # Single-point or cross-bonded: eddy currents only.
    m = OMEGA / Rs * 1e-7
    assert m < 0.1, "the cases keep the sheath factor m below 0.1"
    lam0 = 3.0 * (m * m / (1.0 + m * m)) * (d / (2.0 * s)) ** 2
    beta1 = math.sqrt(4.0 * PI * OMEGA / (rho20 * 1e7))
    Ds = cable.D_she
    gs = 1.0 + (cable.t_she / Ds) ** 1.74 * (beta1 * Ds * 1e-3 - 1.6)
    return (Rs / R) * (gs * lam0)


# ------------------------------------------------------------------------------------------
# Thermal resistances (IEC 60287-2-1)

def t1_t3(cable):
    if cable.n == 1:
        g = (cable.D_she - 2.0 * cable.t_she - 2.0 * cable.t1 - cable.d_cond) / 4.0
        t1 = cable.t1 + 2.0 * g
        T1 = INS_RHO["xlpe"] / (2.0 * PI) * math.log(1.0 + 2.0 * t1 / cable.d_cond)
        Da = cable.D_she
        T3 = SERV_RHO["pe"] / (2.0 * PI) * math.log(1.0 + (cable.D - Da) / Da)
        return T1, 0.0, T3
    # Belted cable with sector conductors (geometric factor of sector-shaped cores).
    rho_t = INS_RHO["pvc_lv"]
    t = 2.0 * cable.t1 - (cable.D_she - 2.0 * cable.t_she - cable.Doga)
    dc = 1.1 * math.sqrt(cable.A / (PI / 4.0))
    r1 = cable.D_she / 2.0 - cable.t_she - cable.t1
    Da = cable.D_arm_int  # no metal sheath: the enclosure is the inner armour diameter
    G = 3.0 * (1.0 + 3.0 * t / (2.0 * PI * (dc + t) - t)) * math.log(Da / (2.0 * r1))
    T1 = rho_t / (2.0 * PI) * G
    T3 = SERV_RHO["pvc_lv"] / (2.0 * PI) * math.log(1.0 + (cable.D - cable.D_she) / cable.D_she)
    return T1, 0.0, T3


def buried_log(u):
    return math.log(u + math.sqrt(u * u - 1.0))


def duct_bank_radius(W, H):
    x, y = min(W, H), max(W, H)
    return math.exp(0.5 * (x / y) * (4.0 / PI - x / y) * math.log(1.0 + y * y / (x * x)) +
                    math.log(x / 2.0))


def air_t4(config, De, dtheta, T1, T2, T3, lam1, n, solar_h=0.0, sigma=0.0):
    """T4 of a cable in free air; dtheta is the conductor rise above the air."""
    Z, E, g = {"ca3Trefoil": (0.96, 1.25, 0.20), "caSingle": (0.21, 3.94, 0.60)}[config]
    Dm = De * 0.001
    h = Z / Dm ** g + E
    inner = T1 / n + T2 * (1.0 + lam1) + T3 * (1.0 + lam1)
    KA = PI * Dm * h / (1.0 + lam1) * inner
    dds = sigma * Dm * solar_h / (1.0 + lam1) * inner
    D = dtheta + dds
    x = 2.0
    for _ in range(100):
        nxt = (D / (1.0 + KA * x)) ** 0.25
        done = abs(nxt - x) <= 0.001
        x = nxt
        if done:
            break
    return 1.0 / (PI * Dm * h * x)


# Buried ducts: constants U, V, Y of the medium between cable and duct and the thermal
# resistivity of the wall, by material (IEC 60287-2-1).
DUCTS = {"dmPE": (1.87, 0.312, 0.0037, 3.5), "dmAsbestos": (5.2, 1.1, 0.011, 2.0)}


def duct_medium(material, De_cable, theta_serv, theta_duct, T4dd, T4s):
    """T4' of the medium, iterated on its mean temperature from the duct temperature."""
    U, V, Y, _ = DUCTS[material]
    theta_m = theta_duct
    T4d = 0.0
    for _ in range(100):
        T4d = U / (1.0 + 0.1 * (V + Y * theta_m) * De_cable)
        rise = T4d / (T4d + T4dd) * (theta_serv - theta_duct)
        nxt = theta_serv - rise / 2.0
        if abs(nxt - theta_m) < 0.001:
            break
        theta_m = nxt
    return T4d


# ------------------------------------------------------------------------------------------
# Locations

class Env:
    def __init__(self, lay="lBurriedNoDrying", theta_air=25.0, theta_ground=15.0, tx_partial=30.0,
                 tx_avoid=40.0, rho=1.0, rho_dry=2.5, rho_wet=1.0, hsol=1000, bank=None):
        self.lay, self.theta_air, self.theta_ground = lay, theta_air, theta_ground
        self.tx_partial, self.tx_avoid = tx_partial, tx_avoid
        self.rho, self.rho_dry, self.rho_wet, self.hsol = rho, rho_dry, rho_wet, hsol
        self.bank = bank  # (Y, width, height, rho) or None

    def buried(self):
        return self.lay.startswith("lBurried")


class Circuit:
    def __init__(self, name, cable, x, depth, stroom, tmax=90, bonding="bBothEnds", duct=None,
                 air=None, source=None):
        self.name, self.cable, self.x, self.depth = name, cable, x, depth
        self.stroom, self.tmax, self.bonding = stroom, tmax, bonding
        self.duct = duct        # (outer, inner, material) of a duct of its own per cable, or None
        self.air = air          # ConfigAir keyword in air
        self.source = source    # heat source: dict(D=, output=) or dict(D=, temperature=)

    @property
    def is_source(self):
        return self.source is not None

    @property
    def n(self):
        return 0 if self.is_source else self.cable.n

    @property
    def cables(self):
        """Cables calculated: one three-core cable, else three (cables or pseudo-cables)."""
        return 1 if self.n == 3 else 3

    @property
    def de(self):
        """Outer diameter seen by the arrangement (D*e): the own duct when the cable has one."""
        if self.is_source:
            return self.source["D"]
        return self.duct[0] if self.duct else self.cable.D

    def positions(self):
        """(x, depth) of index 0 (reference point) and of cables 1..3."""
        s = self.de
        if self.n == 1:
            h = math.sqrt(3.0) / 2.0
            return [(self.x, self.depth), (self.x - s / 2, self.depth + 0.25 * s),
                    (self.x, self.depth - (h - 0.25) * s), (self.x + s / 2, self.depth + 0.25 * s)]
        return [(self.x, self.depth)] * 4


def image_log(p, q):
    """ln(d'/d) between points p and q below the ground; 0 where they coincide."""
    d = math.hypot(p[0] - q[0], p[1] - q[1])
    if d == 0.0:
        return 0.0
    return math.log(math.hypot(p[0] - q[0], p[1] + q[1]) / d)


def soil_rho(env):
    """Resistivity of the soil the heat crosses: the moist one with partial drying."""
    return env.rho_wet if env.lay == "lBurriedPartialDrying" else env.rho


def in_bank(env, circuit):
    """Whether the circuit's centre lies in the duct bank (centred at x = 0)."""
    if not env.bank:
        return False
    Y, W, H, _ = env.bank
    return abs(circuit.x) <= W / 2.0 and abs(circuit.depth - Y) <= H / 2.0


def held_outline(h, p, q):
    """What the isothermal outline of the held source h adds at p to the heat of a line at q
    (with its image), per unit of rho W / 2 pi: the line's images in the outline."""
    a = h.source["D"] / 2.0
    cx, cy = h.x, h.depth

    def inverse(x, y):
        f = a * a / ((x - cx) ** 2 + (y - cy) ** 2)
        return cx + f * (x - cx), cy + f * (y - cy)

    ax, ay = inverse(q[0], q[1])
    bx, by = inverse(q[0], -q[1])

    def dist(x, y):
        return math.hypot(p[0] - x, p[1] - y)

    return math.log(dist(ax, ay) / dist(bx, by)) + math.log(dist(bx, -by) / dist(ax, -ay))


def held_sources(circuits):
    return [c for c in circuits if c.is_source and "temperature" in c.source]


def rises(env, circuits, heat, i):
    """Mutual-heating rise at the cables of circuit i (index 1..3). Between two circuits in a
    duct bank (IEC 60287-2-1): rho_c / 2 pi ln(d'/d) + (rho_e - rho_c) / 2 pi ln(u + sqrt(u^2 - 1))
    per watt, the soil's rho_e / 2 pi ln(d'/d) elsewhere."""
    target = circuits[i]
    three = target.n == 1
    pos_t = target.positions()
    r = [0.0, 0.0, 0.0, 0.0]
    for s, src in enumerate(circuits):
        pos_s = src.positions()
        W = heat[s]
        K = soil_rho(env) / (2.0 * PI)
        log = image_log
        if in_bank(env, target) and in_bank(env, src):
            Y, BW, BH, rho_c = env.bank
            bank_log = buried_log(Y / duct_bank_radius(BW, BH))
            near = rho_c / soil_rho(env)

            def log(p, q):
                plain = image_log(p, q)
                return near * plain + (1.0 - near) * bank_log if plain != 0.0 else 0.0
        held = [h for h in held_sources(circuits) if h is not target and h is not src]
        plain_log = log

        def log(p, q, plain_log=plain_log, held=held):
            value = plain_log(p, q)
            if value == 0.0 and p == q:
                return value
            return value + sum(held_outline(h, p, q) for h in held)
        for j in (1, 2, 3) if three else (1,):
            pj = pos_t[j] if three else pos_t[0]
            if s == i:
                if three:
                    r[j] += sum(K * W[m] * log(pj, pos_s[m]) for m in (1, 2, 3) if m != j)
                    r[j] += K * W[j] * sum(held_outline(h, pj, pj) for h in held)
                else:
                    r[j] += K * (W[1] + W[2] + W[3]) * sum(held_outline(h, pj, pos_s[0])
                                                           for h in held)
                continue
            if src.n == 1:
                r[j] += sum(K * W[m] * log(pj, pos_s[m]) for m in (1, 2, 3))
            else:
                r[j] += K * (W[1] + W[2] + W[3]) * log(pj, pos_s[0])
    return r


class Solve:
    """The state of one cable after its iteration."""


def bank_soil_t4(env):
    """T4 of the soil around a duct bank, from its equivalent cylinder to the surface."""
    Y, W, H, _ = env.bank
    return soil_rho(env) / (2.0 * PI) * buried_log(Y / duct_bank_radius(W, H))


def soil_boundary(c, env, rise):
    """(rise, per unit I^2 R) of the rise with moist ground where the ground begins around the
    cable: its duct's outer surface or its own surface with the rise the other cables add there;
    around a duct bank the bank's surface, which all the heat of the circuit crosses."""
    n = c.cable.n
    if env.bank:
        return 0.0, lambda lam1, T4a, T4d, T4dd: bank_soil_t4(env) * 3.0 * (1.0 + lam1)
    return rise, lambda lam1, T4a, T4d, T4dd: n * (1.0 + lam1) * (T4a - T4d - T4dd)


def layer_temperatures(c, env, theta_a, I, R, lam1, T1, T2, T3, T4a, T4d=0.0, T4dd=0.0,
                       dts=0.0, dtx=0.0, nu=1.0):
    n = c.cable.n
    Wc = I * I * R
    Wl = Wc * (1.0 + lam1)
    t = {}
    t["serv"] = theta_a + n * Wl * T4a + dts
    t["duct"] = theta_a + n * Wl * (T4a - T4d - T4dd) + dts if c.duct else 0.0
    t["arm"] = t["serv"] + n * Wl * T3
    t["she"] = t["arm"] + n * Wc * (1.0 + lam1) * T2
    t["cond"] = t["she"] + Wc * T1
    if nu > 1.0:
        rise, per_loss = soil_boundary(c, env, theta_a - env.theta_ground)
        ground = rise + Wc * per_loss(lam1, T4a, T4d, T4dd)
        dried = (nu - 1.0) * max(ground - dtx, 0.0)
        for key in t:
            if key != "duct" or c.duct:
                t[key] += dried
    return t


def t4_of(c, env, k, temps, dtheta, lam1, T1, T2, T3):
    """(T4a, T4', T4'') of cable k at the temperatures of the previous step."""
    if not env.buried():
        sigma = SOLAR_ABSORPTION[c.cable.serv] if env.lay == "lSolar" else 0.0
        hsol = env.hsol if env.lay == "lSolar" else 0.0
        n = 1 if c.cable.n == 1 else 3
        return air_t4(c.air, c.de, dtheta, T1, T2, T3, lam1, n, hsol, sigma), 0.0, 0.0
    rho = soil_rho(env)
    correction = 0.0
    if env.bank:
        Y, W, H, rho_bank = env.bank
        correction = (rho - rho_bank) / (2.0 * PI) * buried_log(Y / duct_bank_radius(W, H))
        rho = rho_bank
    y = c.positions()[k][1]
    T4s = rho / (2.0 * PI) * buried_log(2.0 * y / c.de) + correction
    if not c.duct:
        return T4s, 0.0, 0.0
    outer, inner, material = c.duct
    T4dd = DUCTS[material][3] / (2.0 * PI) * math.log(outer / inner)
    T4d = duct_medium(material, c.cable.D, temps["serv"], temps["duct"], T4dd, T4s)
    return T4d + T4dd + T4s, T4d, T4dd


def losses(c, theta_c, theta_s):
    R = conductor(c.cable, theta_c, c.de)
    lam1 = sheath_loss(c.cable, c.bonding, theta_s, c.de, R) if c.cable.n == 1 else 0.0
    return R, lam1


def cable_temperatures(c, env, k, theta_a, I):
    """Temperatures of cable k at current I and ambient theta_a, with the losses of the last
    step (the program's per-cable iteration, run to convergence)."""
    T1, T2, T3 = t1_t3(c.cable)
    temps = {"cond": theta_a + 5.0, "she": theta_a, "arm": theta_a, "serv": theta_a, "duct": 0.0}
    partial = env.lay == "lBurriedPartialDrying"
    for _ in range(5000):
        R, lam1 = losses(c, temps["cond"], temps["she"])
        T4a, T4d, T4dd = t4_of(c, env, k, temps, temps["cond"] - theta_a, lam1, T1, T2, T3)
        dts = 0.0
        if env.lay == "lSolar":
            dts = SOLAR_ABSORPTION[c.cable.serv] * c.de * 0.001 * env.hsol * T4a
        if partial:
            new = layer_temperatures(c, env, theta_a, I, R, lam1, T1, T2, T3, T4a, T4d, T4dd,
                                     dts, env.tx_partial - env.theta_ground,
                                     env.rho_dry / env.rho_wet)
        else:
            new = layer_temperatures(c, env, theta_a, I, R, lam1, T1, T2, T3, T4a, T4d, T4dd, dts)
        change = max(abs(new[key] - temps[key]) for key in temps)
        temps = new
        if change < 1e-11:
            break
    out = Solve()
    out.temps, out.R, out.lam1, out.T1, out.T2, out.T3, out.T4 = temps, R, lam1, T1, T2, T3, T4a
    return out


def rating(c, env, k, theta_a):
    """Permissible current of cable k at ambient theta_a (the program's current iteration, run
    to convergence), for the laying of the environment."""
    T1, T2, T3 = t1_t3(c.cable)
    n = 1 if c.cable.n == 1 else 3
    tmax = float(c.tmax)
    dtheta = max(tmax - theta_a, 0.0)

    def passes(nu, dtx):
        serv = theta_a + dtheta / 2.0
        arm = serv + (tmax - serv) / 2.0
        temps = {"cond": tmax, "she": arm, "arm": arm, "serv": serv, "duct": 0.0}
        I = 0.0
        for _ in range(5000):
            R, lam1 = losses(c, tmax, temps["she"])
            T4a, T4d, T4dd = t4_of(c, env, k, temps, dtheta, lam1, T1, T2, T3)
            Lw = 1.0 + lam1
            rise, per_loss = soil_boundary(c, env, theta_a - env.theta_ground)
            num = dtheta + (nu - 1.0) * (dtx - rise)
            dts = 0.0
            if env.lay == "lSolar":
                dts = SOLAR_ABSORPTION[c.cable.serv] * c.de * 0.001 * env.hsol * T4a
                num -= dts
            den = R * (T1 + n * Lw * T2 + n * Lw * T3 + n * Lw * T4a +
                       (nu - 1.0) * per_loss(lam1, T4a, T4d, T4dd))
            I = math.sqrt(max(num / den, 0.0))
            new = layer_temperatures(c, env, theta_a, I, R, lam1, T1, T2, T3, T4a, T4d, T4dd,
                                     dts, dtx, nu)
            change = max(abs(new[key] - temps[key]) for key in ("she", "arm", "serv", "duct"))
            temps = new
            if change < 1e-11:
                break
        return I

    current = passes(1.0, 0.0)
    if env.lay == "lBurriedPartialDrying":
        two_zone = passes(env.rho_dry / env.rho_wet, env.tx_partial - env.theta_ground)
        current = min(current, two_zone)
    return current


def heat_of(c, per_cable, I):
    """Heat per cable (index 1..3), each single-core cable at its own losses."""
    if c.n == 3:
        only = per_cable[1]
        return [0.0, 3.0 * I * I * only.R * (1.0 + only.lam1), 0.0, 0.0]
    return [0.0] + [I * I * s.R * (1.0 + s.lam1) for s in per_cable[1:]]


def source_t4(c, env):
    return env.rho / (2.0 * PI) * buried_log(2.0 * c.depth / c.source["D"])


def solve_source(c, env, rise1):
    """Temperatures and heat of a heat source with rise1 at its pseudo-cables."""
    T4 = source_t4(c, env)
    if "output" in c.source:
        per_third = c.source["output"] / 3.0
        total = c.source["output"]
    else:
        per_third = (c.source["temperature"] - env.theta_ground - rise1) / (3.0 * T4)
        total = 3.0 * per_third
    base = env.theta_ground + 3.0 * per_third * T4
    hot = base + rise1
    return {"cond": [hot, hot, hot, hot], "T4": T4}, [0.0, total, 0.0, 0.0]


def solve_location(env, circuits, max_current):
    """Currents, per-cable states and heats of every circuit at the fixed point."""
    N = len(circuits)
    heat = [[0.0] * 4 for _ in range(N)]
    current = [c.stroom for c in circuits]
    state = [None] * N
    coupled = env.buried()
    for sweep in range(20000):
        before = [list(h) for h in heat]
        for i, c in enumerate(circuits):
            r = rises(env, circuits, heat, i) if coupled else [0.0] * 4
            theta0 = env.theta_ground if env.buried() else env.theta_air
            if c.is_source:
                state[i], heat[i] = solve_source(c, env, r[1])
                continue
            if max_current:
                rated = min(rating(c, env, k, theta0 + r[k]) for k in range(1, c.cables + 1))
                # Relaxed towards the rating: the fixed point is the same.
                current[i] = rated if sweep == 0 else 0.5 * (current[i] + rated)
            per_cable = [None] + [cable_temperatures(c, env, k, theta0 + r[k], current[i])
                                  for k in range(1, c.cables + 1)]
            state[i] = per_cable
            heat[i] = heat_of(c, per_cable, current[i])
        change = max(abs(heat[i][m] - before[i][m]) for i in range(N) for m in range(4))
        if sweep > 2 and change < 1e-10:
            break
    else:
        raise RuntimeError("no fixed point")
    return current, state, heat


# ------------------------------------------------------------------------------------------
# Cases

CASES = []


def case(name, title, env, circuits):
    CASES.append((name, title, env, circuits))


case("trefoil_buried", "trefoil of single-core cables buried at 1 m, bonded at both ends",
     Env(rho=1.0), [Circuit("Drieh. 20 kV", CABLE_630, 0.0, 1000.0, 600.0)])
case("three_core_buried", "three-core low-voltage cable buried at 0.7 m",
     Env(rho=1.0), [Circuit("LS 4x95", CABLE_LV, 0.0, 700.0, 200.0, tmax=70, bonding="bNone")])
case("ducts_trefoil", "trefoil of cables each in its own PE duct 110/94 mm, bonded at one point",
     Env(rho=1.2), [Circuit("In buizen", CABLE_240, 0.0, 1000.0, 300.0, bonding="bSinglePoint",
                            duct=(110.0, 94.0, "dmPE"))])
case("asbestos_ducts", "the same trefoil in asbestos-cement ducts 110/94 mm in soil of 2.0 K.m/W "
     "(the ducts heat each other through the soil)",
     Env(rho=2.0), [Circuit("In AC-buizen", CABLE_240, 0.0, 1000.0, 300.0,
                            bonding="bSinglePoint", duct=(110.0, 94.0, "dmAsbestos"))])
case("duct_bank", "trefoil in a duct bank of 0.8 K.m/W, 600 x 600 mm at 1 m, in soil of 1.5",
     Env(rho=1.5, bank=(1000, 600, 600, 0.8)),
     [Circuit("In buisbank", CABLE_630, 0.0, 1000.0, 550.0)])
case("air_no_sun", "trefoil in free air out of the sun, air at 30 degC",
     Env(lay="lNoSolar", theta_air=30.0),
     [Circuit("In lucht", CABLE_240, 0.0, 1000.0, 350.0, bonding="bSinglePoint",
              air="ca3Trefoil")])
case("air_sun", "three-core cable in free air in the sun (1000 W/m2), air at 30 degC",
     Env(lay="lSolar", theta_air=30.0, hsol=1000),
     [Circuit("In de zon", CABLE_LV, 0.0, 1000.0, 150.0, tmax=70, bonding="bNone",
              air="caSingle")])
case("partial_drying_two_zone", "trefoil with partial drying, critical isotherm at 35 degC",
     Env(lay="lBurriedPartialDrying", tx_partial=35.0, rho=1.0, rho_dry=2.5, rho_wet=1.0),
     [Circuit("Uitdroging", CABLE_630, 0.0, 1000.0, 500.0)])
case("partial_drying_moist", "trefoil with partial drying, critical isotherm at 60 degC "
     "(the moist ground governs)",
     Env(lay="lBurriedPartialDrying", tx_partial=60.0, rho=1.0, rho_dry=2.5, rho_wet=1.0),
     [Circuit("Uitdroging", CABLE_630, 0.0, 1000.0, 500.0)])
case("partial_drying_ducts", "trefoil of cables each in its own PE duct 110/94 mm with partial "
     "drying, critical isotherm at 40 degC: the ground beyond the ducts dries, their air and "
     "walls do not",
     Env(lay="lBurriedPartialDrying", tx_partial=40.0, rho=1.0, rho_dry=2.5, rho_wet=1.0),
     [Circuit("In buizen", CABLE_240, 0.0, 1000.0, 300.0, bonding="bSinglePoint",
              duct=(110.0, 94.0, "dmPE"))])
case("partial_drying_duct_bank", "trefoil in a duct bank of 0.8 K.m/W, 600 x 600 mm at 1 m, with "
     "partial drying of the soil around the bank, critical isotherm at 35 degC",
     Env(lay="lBurriedPartialDrying", tx_partial=35.0, rho=1.5, rho_dry=3.0, rho_wet=1.5,
         bank=(1000, 600, 600, 0.8)),
     [Circuit("In buisbank", CABLE_630, 0.0, 1000.0, 450.0)])
case("two_circuits", "two trefoils 300 mm apart heating each other, bonded at one point",
     Env(rho=1.0),
     [Circuit("Links", CABLE_240, -150.0, 800.0, 300.0, bonding="bSinglePoint"),
      Circuit("Rechts", CABLE_240, 150.0, 800.0, 250.0, bonding="bSinglePoint")])
case("heat_source", "three-core cable beside a heat source of 60 W/m and one held at 40 degC",
     Env(rho=1.0),
     [Circuit("LS 4x95", CABLE_LV, 0.0, 700.0, 200.0, tmax=70, bonding="bNone"),
      Circuit("Warmtebron", None, 600.0, 1200.0, 0.0, source={"D": 250.0, "output": 60.0}),
      Circuit("Stadsverwarming", None, -700.0, 1000.0, 0.0,
              source={"D": 300.0, "temperature": 40.0})])


# ------------------------------------------------------------------------------------------
# Output: the location files and the table

def num(v):
    text = repr(float(v))
    return text[:-2] if text.endswith(".0") else text


def write_location(path, title, env, circuits):
    bank = env.bank or (0, 0, 0, 1.0)
    lines = ["K2.4", "NETWORK", "", "[PROPERTIES]", "Description=" + title, "[]", "",
             "[SHEET]", "#1 1 'Blad 1' $00FFFFFF 20 20 ", "[]", "", "[ENVIRONMENT]",
             "#1 %s %s %s %s %s %s %s %s %d 50 0 5E-7 0 tfSandFilled 2.5 1 %d %d %d %d %s " % (
                 env.lay, num(env.theta_air), num(env.theta_ground), num(env.tx_partial),
                 num(env.tx_avoid), num(env.rho), num(env.rho_dry), num(env.rho_wet), env.hsol,
                 1 if env.bank else 0, bank[0], bank[1], bank[2], num(bank[3])),
             "[]", "", "[CIRCUIT]"]
    for nr, c in enumerate(circuits, start=1):
        if c.is_source:
            by_output = "output" in c.source
            lines.append("#1 %d '%s' %s %s 'Ref warmtebron' 90 cThreeCore caNone bNone psRight 0 "
                         "1000 1000 1000 0 0 0 0 0 0 dmNone 0 0 0 0 0 %d %s %s " % (
                             nr, c.name, num(c.x), num(c.depth), 1 if by_output else 0,
                             num(c.source.get("output", 0.0)),
                             num(c.source.get("temperature", 0.0))))
            lines.append("#3 0 0 ccRound ctSolid cmCu imNone scrNone samNone scSeparate imNone "
                         "samNone acNone atNone alNone pcPE odNone pmNone 0 0 0 0 0 0 0 0 0 0 0 0 "
                         "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 %s 0 0 " % num(c.source["D"]))
        else:
            k = c.cable
            config = "cSingleTrefoil" if k.n == 1 else "cThreeCore"
            duct = "1 0 %s %s %s" % (c.duct[2], num(c.duct[1]), num(c.duct[0])) if c.duct \
                else "0 0 dmNone 0 0"
            lines.append("#1 %d '%s' %s %s '%s' %d %s %s %s psRight 0 1000 1000 1000 0 0 0 0 %s "
                         "%s 0 0 0 0 0 " % (nr, c.name, num(c.x), num(c.depth), k.name, c.tmax,
                                            config, c.air or "caNone", c.bonding, duct,
                                            num(c.stroom)))
            if k.n == 1:
                lines.append(
                    "#3 %s 1 ccRound ctCompact cmAl imXLPEUnfilled scrNone samCopper scSeparate "
                    "imNone samNone acNone atNone alNone pcPE odNone pmNone %d %s 0 0 0 %s 0 0 "
                    "%s 0 %s %s 0 0 0 0 %s 0 0 0 0 0 0 0 0 0 0 %s 0 0 " % (
                        num(k.unom), k.A, num(k.d_cond), num(k.rdc20 * 1000.0), num(k.t1),
                        num(k.A_she), num(k.D_she), num(k.t_she), num(k.D)))
            else:
                lines.append(
                    "#3 %s 3 ccSector ctStranded cmCu imPVC scrNone samNone scBelted imNone "
                    "samNone acNone atNone alNone pcPVC odNone pmNone %d 0 0 0 0 %s 0 0 %s 0 0 "
                    "%s 0 0 0 0 0 0 %s 0 0 0 0 0 0 0 0 %s %s 0 " % (
                        num(k.unom), k.A, num(k.rdc20 * 1000.0), num(k.t1), num(k.D_she),
                        num(k.D_arm_int), num(k.D), num(k.Doga)))
        lines.append("#9 1 $00000080 1 1 0  $00000000 10 'Arial' 0 0 0 20 -20  -20 20  20 20  # ")
    lines += ["[]", ""]
    with open(path, "w", newline="", encoding="utf-8") as f:
        f.write("\r\n".join(lines))


def rows_of(name, env, circuits, mode):
    max_current = mode == "max-current"
    current, state, heat = solve_location(env, circuits, max_current)
    if max_current:
        # The program reports the temperatures at the currents found.
        for c, I in zip(circuits, current):
            c.saved, c.stroom = c.stroom, I
        current, state, heat = solve_location(env, circuits, False)
        for c in circuits:
            c.stroom = c.saved
    rows = []
    for i, c in enumerate(circuits):
        def add(quantity, value, tolerance):
            rows.append((name + ".kln", c.name, mode, quantity, value, tolerance))
        if c.is_source:
            add("ThetaCond[0]", state[i]["cond"][0], 0.02)
            add("ThetaCond[1]", state[i]["cond"][1], 0.02)
            add("ThetaCond[2]", state[i]["cond"][2], 0.02)
            add("Wtot[1]", heat[i][1], max(0.002 * abs(heat[i][1]), 0.01))
            add("T4[1]", state[i]["T4"], 1e-9)
            continue
        cables = state[i][1:]
        last = cables[-1]
        temps = [max(s.temps[key] for s in cables) for key in ("cond", "she", "arm", "serv",
                                                                 "duct")]
        add("Current_runtime", current[i], max(1e-3 * current[i], 0.05))
        add("ThetaCond[0]", temps[0], 0.02)
        for k in range(1, 4):
            # Only the first cable of a three-core cable is calculated.
            s = cables[k - 1] if k <= len(cables) else None
            add("ThetaCond[%d]" % k, s.temps["cond"] if s else 0.0, 0.02)
        add("ThetaShe[0]", temps[1], 0.02)
        add("ThetaArm[0]", -10.0, 0.0)  # no armour: the program's marker value
        add("ThetaServ[0]", temps[3], 0.02)
        add("ThetaDuct[0]", temps[4], 0.02)
        for m in range(1, 4):
            add("Wtot[%d]" % m, heat[i][m], max(2e-3 * heat[i][m], 1e-3))
        for m in range(1, 4):
            # Each cable's own factor, at its own temperatures (a three-core cable: the one).
            s = cables[m - 1] if m <= len(cables) else last
            add("lambda_1[%d]" % m, s.lam1, 2e-3 * s.lam1 + 1e-6)
        add("T1", last.T1, 1e-9)
        add("T2", last.T2, 1e-9)
        add("T3", last.T3, 1e-9)
        for k in range(1, 4):
            s = cables[k - 1] if k <= len(cables) else None
            if s is not None:
                add("T4[%d]" % k, s.T4, 1e-3 * s.T4)
        # The resistance the circuit reports is its governing (hottest) cable's.
        governing = max(cables, key=lambda s: s.temps["cond"])
        add("Rac", governing.R, 1e-4 * governing.R)
    return rows


HEADER = """\
# End-to-end reference results of realistic circuits, for the temperature calculation at the
# circuits' own currents (mode temperatures) and for the permissible currents (mode max-current).
# Source of every row: computed by make_reference_cases.py beside this table, by hand after
# IEC 60287-1-1 (a.c. resistance with skin and proximity effect, circulating and eddy sheath
# losses) and IEC 60287-2-1 (T1 and T3 of single-core and belted cables, T4 of buried cables by
# superposition of images, PE and asbestos-cement ducts with the medium iterated on its mean
# temperature, a duct bank, cables in free air with and without solar radiation, the two-zone
# model of partial drying, line heat sources), with the program's own choices where they differ
# (listed in the script), iterated to 1e-10 K. The input of each row is the location file of its
# first column, in the folder reference/; the rows of each file check this case:
%s
# Columns: location file, circuit name, mode, quantity (as the driver kelvo-rate names its
# columns), expected value, absolute tolerance of the comparison (temperatures 0.02 K, currents
# 0.1 %%, heat 0.2 %%, loss factors 0.2 %%, T4 0.1 %%, resistances 0.01 %%).
"""


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    rows = []
    titles = []
    for name, title, env, circuits in CASES:
        write_location(os.path.join(OUT_DIR, name + ".kln"), title, env, circuits)
        titles.append("#   %s.kln: %s" % (name, title))
        for mode in ("temperatures", "max-current"):
            rows += rows_of(name, env, circuits, mode)
    with open(CSV, "w", newline="", encoding="utf-8") as f:
        f.write(HEADER % "\n".join(titles))
        f.write("file,circuit,mode,quantity,expected,tolerance\n")
        for r in rows:
            f.write("%s,%s,%s,%s,%.12g,%.6g\n" % r)
    print("%d cases, %d rows" % (len(CASES), len(rows)))


if __name__ == "__main__":
    main()
