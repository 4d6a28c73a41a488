#include "model/calc.h"

namespace kelvo {

TCalculationOptions DefaultCalculationOptions()
{
    TCalculationOptions c;
    TMaxCondTemp &t = c.MaxCondTemp;
    t.PaperOilPressure = 85;
    t.PaperOFSelfContained = 85;
    t.PaperMassIntGasPressure = 50;
    t.PaperMassImpregnated = 50;
    t.PaperPreIntGasPressure = 75;
    t.PaperExternalGasPressure = 75;
    t.Rubber = 60;
    t.ButylRubber = 85;
    t.EPR = 90;
    t.PVC = 70;
    t.PE = 70;
    t.XLPEUnfilled = 90;
    t.XLPEFilled = 90;
    t.PPL = 90;
    t.Polychloroprene = 70;
    t.HTPE = 110;
    c.ThetaAmb_Bovengronds = 25.0;
    c.ThetaAmb_Ondergronds = 15.0;
    return c;
}

std::optional<std::int32_t> MaxCondTempFor(const TMaxCondTemp &temps, TInsMat mat)
{
    switch (mat) {
    case TInsMat::imPaperOilPressure:
        return temps.PaperOilPressure;
    case TInsMat::imPaperOFSelfContained:
        return temps.PaperOFSelfContained;
    case TInsMat::imPaperMassIntGasPressure:
        return temps.PaperMassIntGasPressure;
    case TInsMat::imPaperMassImpregnated:
        return temps.PaperMassImpregnated;
    case TInsMat::imPaperPreIntGasPressure:
        return temps.PaperPreIntGasPressure;
    case TInsMat::imPaperExternalGasPressure:
        return temps.PaperExternalGasPressure;
    case TInsMat::imRubber:
        return temps.Rubber;
    case TInsMat::imButylRubber:
        return temps.ButylRubber;
    case TInsMat::imEPR:
        return temps.EPR;
    case TInsMat::imPVC:
        return temps.PVC;
    case TInsMat::imPE:
        return temps.PE;
    case TInsMat::imXLPEUnfilled:
        return temps.XLPEUnfilled;
    case TInsMat::imXLPEFilled:
        return temps.XLPEFilled;
    case TInsMat::imPPL:
        return temps.PPL;
    case TInsMat::imPolychloroprene:
        return temps.Polychloroprene;
    case TInsMat::imHTPE:
        return temps.HTPE;
    case TInsMat::imBitumenJute:
    case TInsMat::imNone:
        break;
    }
    return std::nullopt;
}

} // namespace kelvo
