#include "dialoglogic/patroonraster.h"

#include "base/numberformat.h"
#include "base/vertaal.h"

#include <algorithm>
#include <array>

namespace kelvo {

namespace {

constexpr const char *Context = "TPatroonForm";

constexpr std::array<PatroonSoortRegel, PatroonSoortAantal> Soorten{{
    {VERTAAL_NOOP("TPatroonForm", "Vrij"), 0, 0, 0, 0},
    {VERTAAL_NOOP("TPatroonForm", "Uren van één dag"), -24, 24, 24, 24},
    {VERTAAL_NOOP("TPatroonForm", "Halfuren van één dag"), -48, 48, 48, 48},
    {VERTAAL_NOOP("TPatroonForm", "Kwartieren van één dag"), -96, 96, 96, 96},
    {VERTAAL_NOOP("TPatroonForm", "Vijf-minuten van één dag"), -289, 288, 288, 288},
    {VERTAAL_NOOP("TPatroonForm", "Uren van werkdag, zaterdag en zondag"), -72, 72, 24, 72},
    {VERTAAL_NOOP("TPatroonForm", "Halfuren van werkdag, zaterdag en zondag"), -144, 144, 48, 144},
    {VERTAAL_NOOP("TPatroonForm", "Kwartieren van werkdag, zaterdag en zondag"), -288, 288, 96,
     288},
    {VERTAAL_NOOP("TPatroonForm", "Vijf-minuten van werkdag, zaterdag en zondag"), -865, 864, 288,
     288},
    {VERTAAL_NOOP("TPatroonForm", "Uren van één week"), -168, 168, 24, 168},
    {VERTAAL_NOOP("TPatroonForm", "Uren van één week + maandfactoren"), -180, 180, 24, 168},
    {VERTAAL_NOOP("TPatroonForm", "Uren van één week + weekfactoren"), -220, 220, 24, 168},
    {VERTAAL_NOOP("TPatroonForm", "Uren van werkdag, zaterdag en zondag voor alle maanden"), -864,
     864, 24, 72},
    {VERTAAL_NOOP("TPatroonForm", "Halfuren van werkdag, zaterdag en zondag voor alle maanden"),
     -1728, 1728, 48, 144},
    {VERTAAL_NOOP("TPatroonForm", "Kwartieren van werkdag, zaterdag en zondag voor alle maanden"),
     -3456, 3456, 96, 288},
}};

constexpr std::array<const char *, 12> MaandKort{
    VERTAAL_NOOP("TPatroonForm", "jan"), VERTAAL_NOOP("TPatroonForm", "feb"),
    VERTAAL_NOOP("TPatroonForm", "mrt"), VERTAAL_NOOP("TPatroonForm", "apr"),
    VERTAAL_NOOP("TPatroonForm", "mei"), VERTAAL_NOOP("TPatroonForm", "jun"),
    VERTAAL_NOOP("TPatroonForm", "jul"), VERTAAL_NOOP("TPatroonForm", "aug"),
    VERTAAL_NOOP("TPatroonForm", "sep"), VERTAAL_NOOP("TPatroonForm", "okt"),
    VERTAAL_NOOP("TPatroonForm", "nov"), VERTAAL_NOOP("TPatroonForm", "dec")};

constexpr std::array<const char *, 12> MaandLang{
    VERTAAL_NOOP("TPatroonForm", "januari"),   VERTAAL_NOOP("TPatroonForm", "februari"),
    VERTAAL_NOOP("TPatroonForm", "maart"),     VERTAAL_NOOP("TPatroonForm", "april"),
    VERTAAL_NOOP("TPatroonForm", "mei"),       VERTAAL_NOOP("TPatroonForm", "juni"),
    VERTAAL_NOOP("TPatroonForm", "juli"),      VERTAAL_NOOP("TPatroonForm", "augustus"),
    VERTAAL_NOOP("TPatroonForm", "september"), VERTAAL_NOOP("TPatroonForm", "oktober"),
    VERTAAL_NOOP("TPatroonForm", "november"),  VERTAAL_NOOP("TPatroonForm", "december")};

constexpr std::array<const char *, 7> Dagen{
    VERTAAL_NOOP("TPatroonForm", "maandag"),  VERTAAL_NOOP("TPatroonForm", "dinsdag"),
    VERTAAL_NOOP("TPatroonForm", "woensdag"), VERTAAL_NOOP("TPatroonForm", "donderdag"),
    VERTAAL_NOOP("TPatroonForm", "vrijdag"),  VERTAAL_NOOP("TPatroonForm", "zaterdag"),
    VERTAAL_NOOP("TPatroonForm", "zondag")};

constexpr std::array<const char *, 3> MaandDagen{VERTAAL_NOOP("TPatroonForm", "wd"),
                                                 VERTAAL_NOOP("TPatroonForm", "za"),
                                                 VERTAAL_NOOP("TPatroonForm", "zo")};

std::string T(const char *text)
{
    return vertaal(Context, text);
}

std::int32_t Geklemd(std::int32_t item)
{
    return std::clamp(item, 0, PatroonSoortAantal - 1);
}

// Values in one day column; for a free profile the whole column.
std::int32_t PerDag(std::int32_t item, std::int32_t aantal)
{
    return item == 0 ? std::max(PatroonWaardenAantal(0, aantal), 1) : PatroonSoortItem(item).PerDag;
}

// Values of grid 1 (the factors of items 10 and 11 lie in grid 2).
std::int32_t Raster1Aantal(std::int32_t item, std::int32_t aantal)
{
    return HeeftFactorRaster(item) ? 168 : PatroonWaardenAantal(item, aantal);
}

double CelWaarde(const WaardenRaster &raster, std::int32_t rij, std::int32_t kolom)
{
    return StrToRealOrZero(raster.Cel(rij, kolom));
}

double Waarde(std::int32_t item, std::int32_t aantal, const WaardenRaster &raster1,
              const WaardenRaster &raster2, std::int32_t k)
{
    const PatroonPlek plek = PatroonCelVan(item, aantal, k);
    return CelWaarde(plek.Raster == 1 ? raster1 : raster2, plek.Rij, plek.Kolom);
}

// One week of 7·d points from the workday, Saturday and Sunday columns (from 0) of grid 1.
PatroonLijn Week(const WaardenRaster &raster, std::int32_t d, std::int32_t werkdag)
{
    PatroonLijn lijn;
    lijn.reserve(static_cast<std::size_t>(7 * d));
    for (std::int32_t p = 1; p <= 7 * d; ++p) {
        std::int32_t kolom = werkdag;
        std::int32_t rij = (p - 1) % d;
        if (p > 6 * d) {
            kolom = werkdag + 2;
            rij = p - 6 * d - 1;
        } else if (p > 5 * d) {
            kolom = werkdag + 1;
            rij = p - 5 * d - 1;
        }
        lijn.emplace_back(p * 24.0 / d, CelWaarde(raster, rij, kolom));
    }
    return lijn;
}

} // namespace

const PatroonSoortRegel &PatroonSoortItem(std::int32_t item)
{
    return Soorten[static_cast<std::size_t>(Geklemd(item))];
}

std::int32_t PatroonSoortNaarItem(std::int32_t soort)
{
    if (soort >= 0) {
        return 0;
    }
    for (std::int32_t item = 1; item < PatroonSoortAantal; ++item) {
        if (Soorten[static_cast<std::size_t>(item)].Soort == soort) {
            return item;
        }
    }
    return 0;
}

std::int32_t AantalWaardenVanSoort(std::int32_t soort)
{
    const std::int32_t item = PatroonSoortNaarItem(soort);
    if (item != 0) {
        return PatroonSoortItem(item).AantalWaarden;
    }
    if (soort == 0) {
        return MaxVrijeWaarden;
    }
    return std::min(soort < 0 ? -soort : soort, MaxVrijeWaarden);
}

bool HeeftFactorRaster(std::int32_t item)
{
    return item == ItemMaandfactoren || item == ItemWeekfactoren;
}

std::int32_t PatroonWaardenAantal(std::int32_t item, std::int32_t aantal)
{
    if (Geklemd(item) == 0) {
        return std::clamp(aantal, 0, MaxVrijeWaarden);
    }
    return PatroonSoortItem(item).Waarden;
}

std::string PatroonRijLabel(std::int32_t perDag, std::int32_t r)
{
    const std::int32_t perUur = std::max(perDag / 24, 1);
    const std::int32_t minuten = 60 / perUur * (r % perUur);
    return std::to_string(r / perUur) + ":" + IntToStrZeroPad(minuten, 2);
}

PatroonPlek PatroonCelVan(std::int32_t item, std::int32_t aantal, std::int32_t k)
{
    if (HeeftFactorRaster(item) && k > 168) {
        return {2, 0, k - 169};
    }
    const std::int32_t d = PerDag(item, aantal);
    return {1, (k - 1) % d, (k - 1) / d};
}

WaardenRaster PatroonRaster1(std::int32_t item, std::int32_t aantal, const TPatroonType &type)
{
    item = Geklemd(item);
    WaardenRaster raster;
    std::vector<std::string> koppen;
    if (item == 0) {
        raster.HoekKop = vertaal("TPatroonForm", "item");
        koppen.push_back(vertaal("TPatroonForm", "factor"));
    } else {
        raster.HoekKop = vertaal("TPatroonForm", "tijd \\ dag");
        if (item <= 4) {
            koppen.push_back(vertaal("TPatroonForm", "elke dag"));
        } else if (item <= 8) {
            koppen = {vertaal("TPatroonForm", "werkdag"), vertaal("TPatroonForm", "zaterdag"),
                      vertaal("TPatroonForm", "zondag")};
        } else if (item <= 11) {
            for (const char *dag : Dagen) {
                koppen.push_back(T(dag));
            }
        } else {
            for (const char *maand : MaandKort) {
                for (const char *dag : MaandDagen) {
                    koppen.push_back(T(maand) + ", " + T(dag));
                }
            }
        }
    }
    const std::int32_t n = Raster1Aantal(item, aantal);
    const std::int32_t d = item == 0 ? n : PerDag(item, aantal);
    raster.Maak(d, std::move(koppen));
    for (std::int32_t r = 1; r <= d; ++r) {
        raster.RijLabels[static_cast<std::size_t>(r - 1)] =
            item == 0 ? std::to_string(r) : PatroonRijLabel(d, r);
    }
    for (std::int32_t k = 1; k <= n; ++k) {
        const PatroonPlek plek = PatroonCelVan(item, aantal, k);
        raster.ZetCel(plek.Rij, plek.Kolom, FloatToCompactStr(type.f[k]));
    }
    return raster;
}

WaardenRaster PatroonRaster2(std::int32_t item, const TPatroonType &type)
{
    WaardenRaster raster;
    if (!HeeftFactorRaster(item)) {
        return raster;
    }
    std::vector<std::string> koppen;
    if (item == ItemMaandfactoren) {
        raster.HoekKop = vertaal("TPatroonForm", "maand");
        for (const char *maand : MaandLang) {
            koppen.push_back(T(maand));
        }
    } else {
        raster.HoekKop = vertaal("TPatroonForm", "week");
        for (std::int32_t w = 1; w <= 52; ++w) {
            koppen.push_back(std::to_string(w));
        }
    }
    const auto n = static_cast<std::int32_t>(koppen.size());
    raster.Maak(1, std::move(koppen));
    raster.RijLabels[0] = vertaal("TPatroonForm", "factor");
    for (std::int32_t k = 0; k < n; ++k) {
        raster.ZetCel(0, k, FloatToCompactStr(type.f[169 + k]));
    }
    return raster;
}

void ZetPatroonRijen(WaardenRaster &raster, std::int32_t n, const TPatroonType &type)
{
    const std::int32_t oud = raster.Rijen();
    raster.ZetRijen(n);
    for (std::int32_t r = oud + 1; r <= n; ++r) {
        raster.RijLabels[static_cast<std::size_t>(r - 1)] = std::to_string(r);
        if (r <= TPatroonArray::high) {
            raster.ZetCel(r - 1, 0, FloatToCompactStr(type.f[r]));
        }
    }
}

std::vector<PatroonLijn> PatroonGrafiek(std::int32_t item, std::int32_t aantal,
                                        const WaardenRaster &raster1, const WaardenRaster &raster2)
{
    item = Geklemd(item);
    std::vector<PatroonLijn> lijnen;
    if (item == 0) {
        PatroonLijn lijn;
        for (std::int32_t r = 1; r <= std::min(raster1.Rijen(), MaxVrijeWaarden); ++r) {
            lijn.emplace_back(r, CelWaarde(raster1, r - 1, 0));
        }
        lijnen.push_back(std::move(lijn));
    } else if (item <= 4) {
        const std::int32_t d = PerDag(item, aantal);
        PatroonLijn lijn;
        for (std::int32_t r = 1; r <= d; ++r) {
            lijn.emplace_back(r * 24.0 / d, CelWaarde(raster1, r - 1, 0));
        }
        lijnen.push_back(std::move(lijn));
    } else if (item <= 8) {
        lijnen.push_back(Week(raster1, PerDag(item, aantal), 0));
    } else if (item <= 11) {
        PatroonLijn week;
        for (std::int32_t p = 1; p <= 168; ++p) {
            week.emplace_back(p, Waarde(item, aantal, raster1, raster2, p));
        }
        lijnen.push_back(std::move(week));
        if (item != 9) {
            PatroonLijn factoren;
            for (std::int32_t m = 1; m <= raster2.Kolommen(); ++m) {
                factoren.emplace_back(m, CelWaarde(raster2, 0, m - 1));
            }
            lijnen.push_back(std::move(factoren));
        }
    } else {
        for (std::int32_t m = 0; m < 12; ++m) {
            lijnen.push_back(Week(raster1, PerDag(item, aantal), 3 * m));
        }
    }
    return lijnen;
}

PatroonLezing LeesPatroon(std::int32_t item, std::int32_t aantal, const WaardenRaster &raster1,
                          const WaardenRaster &raster2, TPatroonType &type)
{
    item = Geklemd(item);
    PatroonLezing lezing;
    const std::int32_t n = PatroonWaardenAantal(item, aantal);
    type.Soort = static_cast<std::int16_t>(item == 0 ? n : PatroonSoortItem(item).Soort);
    for (std::int32_t k = 1; k <= n; ++k) {
        const PatroonPlek plek = PatroonCelVan(item, aantal, k);
        const WaardenRaster &raster = plek.Raster == 1 ? raster1 : raster2;
        bool failed = false;
        type.f[k] = StrToRealChecked(raster.Cel(plek.Rij, plek.Kolom), failed);
        PatroonPlek &ongeldig = plek.Raster == 1 ? lezing.Ongeldig1 : lezing.Ongeldig2;
        if (failed && ongeldig.Rij < 0) {
            ongeldig = plek;
        }
    }
    return lezing;
}

bool DeelDoor100(WaardenRaster &raster, RasterBlok blok)
{
    bool changed = false;
    for (std::int32_t r = blok.Rij0; r <= blok.Rij1; ++r) {
        for (std::int32_t k = blok.Kolom0; k <= blok.Kolom1; ++k) {
            bool failed = false;
            const double x = StrToRealChecked(raster.Cel(r, k), failed);
            if (!failed && raster.Binnen(r, k)) {
                raster.ZetCel(r, k, FloatToCompactStr(x / 100.0));
                raster.Gewijzigd[static_cast<std::size_t>(r)] = true;
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace kelvo
