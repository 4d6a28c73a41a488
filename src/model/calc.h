#pragma once

#include "model/vocab.h"

#include <cstdint>
#include <optional>

namespace kelvo {

// Maximum permissible conductor temperature in °C per insulation material. When a cable type
// is applied to a circuit, the circuit's ThetaCondMax is taken from the field of the type's
// insulation material.
struct TMaxCondTemp {
    std::int32_t PaperOilPressure = 0;
    std::int32_t PaperOFSelfContained = 0;
    std::int32_t PaperMassIntGasPressure = 0;
    std::int32_t PaperMassImpregnated = 0;
    std::int32_t PaperPreIntGasPressure = 0;
    std::int32_t PaperExternalGasPressure = 0;
    std::int32_t Rubber = 0;
    std::int32_t ButylRubber = 0;
    std::int32_t EPR = 0;
    std::int32_t PVC = 0;
    std::int32_t PE = 0;
    std::int32_t XLPEUnfilled = 0;
    std::int32_t XLPEFilled = 0;
    std::int32_t PPL = 0;
    std::int32_t Polychloroprene = 0;
    std::int32_t HTPE = 0;

    bool operator==(const TMaxCondTemp &) const = default;
};

// Calculation options of the options object.
struct TCalculationOptions {
    TMaxCondTemp MaxCondTemp;
    double ThetaAmb_Bovengronds = 0.0; // °C
    double ThetaAmb_Ondergronds = 0.0; // °C

    bool operator==(const TCalculationOptions &) const = default;
};

// The heat-map request of a location temperature result.
struct TTemperatuurControl {
    std::uint8_t Heatmap = 0;

    bool operator==(const TTemperatuurControl &) const = default;
};

// The calculation options with their built-in defaults (25 °C above ground, 15 °C below, and
// the maximum conductor temperatures of the insulation materials).
TCalculationOptions DefaultCalculationOptions();

// The maximum conductor temperature for the insulation material; none for bitumen-jute and
// for no insulation, where the circuit's own value is kept.
std::optional<std::int32_t> MaxCondTempFor(const TMaxCondTemp &temps, TInsMat mat);

} // namespace kelvo
