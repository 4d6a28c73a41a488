#include "macro/macroerrors.h"

#include "base/vertaal.h"

#include <string>

namespace kelvo {

namespace {

struct ErrorEntry {
    std::int32_t code;
    std::string_view text;
};

// The message of every code, in code order.
constexpr ErrorEntry ErrorTable[] = {
    {10, VERTAAL_NOOP("macro", "onbekend commando")},
    {11, VERTAAL_NOOP("macro", "fout met haakjes")},
    {12, VERTAAL_NOOP("macro", "onjuist aantal parameters")},
    {13, VERTAAL_NOOP("macro", "vreemde tekst")},
    {21, VERTAAL_NOOP("macro", "geen conditie of procedure bij end")},
    {22, VERTAAL_NOOP("macro", "onjuiste afsluiting")},
    {23, VERTAAL_NOOP("macro", "conditie of procedure niet afgesloten")},
    {24, VERTAAL_NOOP("macro", "geen if bij else")},
    {25, VERTAAL_NOOP("macro", "tweede else")},
    {27, VERTAAL_NOOP("macro", "proceduredefinitie in loop of genest")},
    {28, VERTAAL_NOOP("macro", "aangeroepen procedure bestaat niet")},
    {31, VERTAAL_NOOP("macro", "onbekende parametersoort")},
    {41, VERTAAL_NOOP("macro", "onbekend attribuut")},
    {42, VERTAAL_NOOP("macro", "onbekend objectsoort")},
    {45, VERTAAL_NOOP("macro", "object niet gevonden")},
    {51, VERTAAL_NOOP("macro", "onjuiste tekst-naar-waarde-conversie")},
    {61, VERTAAL_NOOP("macro", "onjuist vergelijkingsteken")},
    {71, VERTAAL_NOOP("macro", "onbekende variabele")},
    {81, VERTAAL_NOOP("macro", "object niet gevonden")},
    {82, VERTAAL_NOOP("macro", "attribuutwaarde niet beschikbaar")},
    {91, VERTAAL_NOOP("macro", "onjuiste waardesoort")},
    {92, VERTAAL_NOOP("macro", "ongeschikte operatie voor variabele")},
    {93, VERTAAL_NOOP("macro", "delen door nul")},
    {94, VERTAAL_NOOP("macro", "ongeschikte operatie voor attribuut")},
    {95, VERTAAL_NOOP("macro", "objecttype onbekend")},
    {101, VERTAAL_NOOP("macro", "fout met attribuuthaakjes")},
    {102, VERTAAL_NOOP("macro", "onjuiste naamsoort")},
    {103, VERTAAL_NOOP("macro", "onjuist aantal parameters in functie")},
    {104, VERTAAL_NOOP("macro", "waarde buiten bereik")},
    {111, VERTAAL_NOOP("macro", "attribuutwaarde buiten bereik")},
    {121, VERTAAL_NOOP("macro", "onjuiste eerste parametersoort")},
    {122, VERTAAL_NOOP("macro", "attribuut ongeschikt voor operatie")},
    {131, VERTAAL_NOOP("macro", "onjuiste parametersoort")},
    {141, VERTAAL_NOOP("macro", "fout in berekening")},
    {161, VERTAAL_NOOP("macro", "fout bij opslaan netwerk")},
    {162, VERTAAL_NOOP("macro", "fout bij openen netwerk")},
    {171, VERTAAL_NOOP("macro", "nummer buiten bereik")},
    {181, VERTAAL_NOOP("macro", "geen stored netwerk")},
    {190, VERTAAL_NOOP("macro", "fout bij openen van bestand")},
    {191, VERTAAL_NOOP("macro", "bestand bestaat niet")},
    {192, VERTAAL_NOOP("macro", "fout bij openen van Excel-bestand")},
    {193, VERTAAL_NOOP("macro", "index bezet")},
    {194, VERTAAL_NOOP("macro", "bestand niet geopend")},
    {195, VERTAAL_NOOP("macro", "onjuist werkblad, rij of kolom")},
    {196, VERTAAL_NOOP("macro", "fout bij opslaan van Excel-bestand")},
    {197, VERTAAL_NOOP("macro", "fout; één niveau maken")},
    {201, VERTAAL_NOOP("macro", "ongeldig format")},
    {210, VERTAAL_NOOP("macro", "procedure bestaat niet")},
    {211, VERTAAL_NOOP("macro", "maximale aanroepdiepte (1000) bereikt")},
    {220, VERTAAL_NOOP("macro", "fout bij opstarten van Excel")},
    {230, VERTAAL_NOOP("macro", "nog niet beschikbaar")},
    {240, VERTAAL_NOOP("macro", "maximale uitvoeringstijd bereikt")},
};

std::string T(std::string_view text)
{
    return vertaal("macro", text);
}

} // namespace

std::string MacroErrorText(std::int32_t code)
{
    if (code == 0) {
        return {};
    }
    for (const ErrorEntry &e : ErrorTable) {
        if (e.code == code) {
            return T(e.text);
        }
    }
    return vertaal("macro", "onbekende fout");
}

std::string RaiseFirstLetter(std::string_view text)
{
    std::string s(text);
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') {
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    }
    return s;
}

std::string MacroLineMessage(std::int32_t code, std::string_view phrase, std::int32_t lineIndex,
                             std::string_view line)
{
    std::string s = RaiseFirstLetter(MacroErrorText(code));
    s += ' ';
    s += T(phrase);
    s += ' ';
    s += std::to_string(static_cast<long long>(lineIndex) + 1);
    s += ": ";
    s += line;
    return s;
}

} // namespace kelvo
