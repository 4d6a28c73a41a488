#include "dialoglogic/groeiraster.h"

#include "base/numberformat.h"
#include "base/vertaal.h"
#include "model/netutils.h"

#include <algorithm>

namespace kelvo {

namespace {

// Reads one cell; an empty one is 0 without complaint.
double LeesCel(const WaardenRaster &raster, std::int32_t rij, std::int32_t kolom, bool &failed)
{
    const std::string &tekst = raster.Cel(rij, kolom);
    if (tekst.find_first_not_of(" \t") == std::string::npos) {
        return 0.0;
    }
    return StrToRealChecked(tekst, failed);
}

} // namespace

WaardenRaster GroeiRaster(const TGroei &groei)
{
    WaardenRaster raster;
    raster.HoekKop = vertaal("TGroeiForm", "Jaar");
    raster.Maak(GroeiRasterRijen,
                {vertaal("TGroeiForm", "Schaling"), vertaal("TGroeiForm", "Groei [%/jaar]")});
    for (std::int32_t jaar = 0; jaar <= 30; ++jaar) {
        raster.RijLabels[static_cast<std::size_t>(jaar)] =
            jaar == 30 ? std::string("30+") : std::to_string(jaar);
        raster.ZetCel(jaar, GroeiKolomSchaling, FloatToCompactStr(groei.Schaling[jaar]));
        if (jaar > 0) {
            raster.ZetCel(jaar, GroeiKolomGroei, FloatToCompactStr(groei.Groei[jaar]));
        }
    }
    return raster;
}

bool IsGroeiCelBewerkbaar(std::int32_t rij, std::int32_t kolom)
{
    return !(rij == 0 && kolom == GroeiKolomGroei);
}

void HerstelGroeiRaster(WaardenRaster &raster)
{
    raster.ZetRijen(GroeiRasterRijen);
    raster.KolomKoppen.resize(2);
    for (auto &rij : raster.Cellen) {
        rij.resize(2);
    }
    raster.ZetCel(0, GroeiKolomGroei, std::string());
}

std::vector<double> GroeiFactoren(const WaardenRaster &raster, TGroeiSoort soort)
{
    TGroei groei;
    groei.GroeiSoort = soort;
    for (std::int32_t jaar = 0; jaar <= 30; ++jaar) {
        groei.Schaling[jaar] = StrToRealOrZero(raster.Cel(jaar, GroeiKolomSchaling));
        if (jaar > 0) {
            groei.Groei[jaar] = StrToRealOrZero(raster.Cel(jaar, GroeiKolomGroei));
        }
    }
    std::vector<double> factoren;
    for (std::int32_t jaar = 0; jaar <= 30; ++jaar) {
        factoren.push_back(std::max(GetGroeiFactor(groei, jaar), 0.0));
    }
    return factoren;
}

bool LeesGroei(const WaardenRaster &raster, TGroei &groei, std::int32_t &rij, std::int32_t &kolom)
{
    rij = -1;
    kolom = -1;
    for (std::int32_t jaar = 0; jaar <= 30; ++jaar) {
        for (std::int32_t k = GroeiKolomSchaling; k <= GroeiKolomGroei; ++k) {
            if (!IsGroeiCelBewerkbaar(jaar, k)) {
                continue;
            }
            bool failed = false;
            const double waarde = LeesCel(raster, jaar, k, failed);
            if (k == GroeiKolomSchaling) {
                groei.Schaling[jaar] = waarde;
            } else {
                groei.Groei[jaar] = waarde;
            }
            if (failed && rij < 0) {
                rij = jaar;
                kolom = k;
            }
        }
    }
    return rij < 0;
}

} // namespace kelvo
