#include "model/naming.h"

#include "base/utils.h"
#include "base/vertaal.h"
#include "model/data.h"
#include "model/netutils.h"
#include "model/objref.h"

#include <string_view>

namespace kelvo {

namespace {

std::string FirstLine(const TStringList &lines)
{
    return lines.empty() ? std::string() : lines[0];
}

std::string NrInBrackets(std::int32_t nr)
{
    return "[" + std::to_string(nr) + "]";
}

// "<Noun> <name> [<nr>]" of the numbered load data and sheets.
std::string DescribeNumbered(const std::string &noun, const std::string &naam, std::int32_t nr)
{
    return UpperFirstChar(noun) + " " + naam + " " + NrInBrackets(nr);
}

std::string Join(const std::string &first, const std::string &second)
{
    return JoinTwoNonBlank(first, second, " ", "", "");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Section headers

std::string GetTakSectionHeader(std::uint8_t takSoort)
{
    switch (takSoort) {
    case tsVerbinding:
        return "[LINE]";
    case tsCircuit:
        return "[CIRCUIT]";
    default:
        return {};
    }
}

std::string GetTekstSectionHeader()
{
    return "[TEXT]";
}
std::string GetBuisbankSectionHeader()
{
    return "[DUCTBANK]";
}
std::string GetOmgevingSectionHeader()
{
    return "[ENVIRONMENT]";
}
std::string GetLegendaSectionHeader()
{
    return "[LEGEND]";
}
std::string GetGedragSectionHeader()
{
    return "[LOADBEHAVIOUR]";
}
std::string GetGroeiSectionHeader()
{
    return "[LOADGROWTH]";
}
std::string GetPatroonSectionHeader()
{
    return "[PROFILE]";
}
std::string GetSelectieSectionHeader()
{
    return "[SELECTION]";
}
std::string GetSheetSectionHeader()
{
    return "[SHEET]";
}

// ---------------------------------------------------------------------------------------------
// Nouns

std::string GetTakSoortNoun(std::uint8_t takSoort)
{
    switch (takSoort) {
    case tsVerbinding:
        return vertaal("model", "verbinding");
    case tsCircuit:
        return vertaal("model", "circuit");
    default:
        return {};
    }
}

std::string GetTakSoortNounPlural(std::uint8_t takSoort)
{
    switch (takSoort) {
    case tsVerbinding:
        return vertaal("model", "verbindingen");
    case tsCircuit:
        return vertaal("model", "circuits");
    default:
        return {};
    }
}

std::string GetTakNoun(const TTak *tak)
{
    return GetTakSoortNoun(TakSoort(tak));
}

std::string GetGedragNoun()
{
    return vertaal("model", "belastingsgedrag");
}
std::string GetGedragNounPlural()
{
    return vertaal("model", "belastingsgedragingen");
}
std::string GetGroeiNoun()
{
    return vertaal("model", "belastinggroei");
}
std::string GetGroeiNounPlural()
{
    return vertaal("model", "belastinggroeien");
}
std::string GetPatroonNoun()
{
    return vertaal("model", "profiel");
}
std::string GetPatroonNounPlural()
{
    return vertaal("model", "profielen");
}
std::string GetTekstNoun()
{
    return vertaal("model", "tekst");
}
std::string GetTekstNounPlural()
{
    return vertaal("model", "teksten");
}
std::string GetBuisbankNoun()
{
    return vertaal("model", "Buisbank");
}
std::string GetBuisbankNounPlural()
{
    return vertaal("model", "Buisbanken");
}
std::string GetOmgevingNoun()
{
    return vertaal("model", "Omgeving");
}
std::string GetLegendaNoun()
{
    return vertaal("model", "legenda");
}
std::string GetLegendaNounPlural()
{
    return vertaal("model", "legenda's");
}
std::string GetSelectieNoun()
{
    return vertaal("model", "selectie");
}
std::string GetSelectieNounPlural()
{
    return vertaal("model", "selecties");
}
std::string GetSheetNoun()
{
    return vertaal("model", "blad");
}
std::string GetSheetNounPlural()
{
    return vertaal("model", "bladen");
}

std::string GetObjectNoun(const TZelmarObject *object)
{
    switch (ObjectSoort(object)) {
    case osTak:
        return GetTakNoun(static_cast<const TTak *>(object));
    case osTekst:
        return GetTekstNoun();
    case osBuisbank:
        return GetBuisbankNoun();
    case osLegenda:
        return GetLegendaNoun();
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// Descriptions

std::string DescribeGedrag(const TGedrag &gedrag)
{
    return DescribeNumbered(GetGedragNoun(), gedrag.Naam, gedrag.Nr);
}

std::string DescribeGroei(const TGroei &groei)
{
    return DescribeNumbered(GetGroeiNoun(), groei.Naam, groei.Nr);
}

std::string DescribePatroon(const TPatroon &patroon)
{
    return DescribeNumbered(GetPatroonNoun(), patroon.Naam, patroon.Nr);
}

std::string DescribeSheet(const TSheet &sheet)
{
    return DescribeNumbered(GetSheetNoun(), sheet.Naam, sheet.Nr);
}

std::string DescribeSelectie(const TSelectie *selectie)
{
    std::string noun = UpperFirstChar(GetSelectieNoun());
    if (selectie == nullptr) {
        return noun;
    }
    return noun + " " + selectie->Naam;
}

std::string DescribeOmgeving(const TOmgeving * /*omgeving*/)
{
    return Capitalize(GetOmgevingNoun());
}

std::string DescribeTak(const TTak *tak)
{
    if (tak == nullptr) {
        return GetTakNoun(nullptr) + " ?";
    }
    return GetTakNoun(tak) + " " + tak->Naam + " [" + std::to_string(tak->Nr) + "]: " + " - ";
}

std::string DescribeTekst(const TTekst *tekst)
{
    if (tekst == nullptr) {
        return GetTekstNoun() + " ?";
    }
    return GetTekstNoun() + " " + FirstLine(tekst->Tekst) + " " + NrInBrackets(tekst->Nr);
}

std::string DescribeBuisbank(const TBuisbank *buisbank)
{
    if (buisbank == nullptr) {
        return GetBuisbankNoun() + " ?";
    }
    return GetBuisbankNoun() + " " + buisbank->Naam + " " + NrInBrackets(buisbank->Nr);
}

std::string DescribeLegenda(const TLegenda *legenda)
{
    if (legenda == nullptr) {
        return GetLegendaNoun() + " ?";
    }
    return GetLegendaNoun() + " " + NrInBrackets(legenda->Nr);
}

std::string DescribeObject(const TZelmarObject *object, std::int32_t style)
{
    const std::uint8_t soort = ObjectSoort(object);
    switch (style) {
    case 1:
    case 2:
        switch (soort) {
        case osTak:
            return static_cast<const TTak *>(object)->Naam;
        case osTekst:
            return FirstLine(static_cast<const TTekst *>(object)->Tekst);
        case osBuisbank:
            return static_cast<const TBuisbank *>(object)->Naam;
        default:
            return {};
        }
    case 3:
    case 5:
        switch (soort) {
        case osTak:
            return GetObjectNoun(object) + " " + static_cast<const TTak *>(object)->Naam;
        case osTekst:
            return GetObjectNoun(object) + " " +
                   FirstLine(static_cast<const TTekst *>(object)->Tekst);
        case osBuisbank:
            return GetObjectNoun(object) + " " + static_cast<const TBuisbank *>(object)->Naam;
        case osLegenda:
            return GetObjectNoun(object);
        default:
            return {};
        }
    case 4:
    case 6:
        return UpperFirstChar(DescribeObject(object, 3));
    case 7:
        switch (soort) {
        case osTak:
            return DescribeTak(static_cast<const TTak *>(object));
        case osTekst:
            return DescribeTekst(static_cast<const TTekst *>(object));
        case osBuisbank:
            return DescribeBuisbank(static_cast<const TBuisbank *>(object));
        case osLegenda:
            return DescribeLegenda(static_cast<const TLegenda *>(object));
        default:
            return {};
        }
    case 8:
        return UpperFirstChar(DescribeObject(object, 7));
    default:
        return {};
    }
}

std::string DescribeObjectFlags(const TZelmarObject *object, std::uint8_t flags, bool capitalise)
{
    std::string s;
    if ((flags & dfNoun) != 0) {
        s = GetObjectNoun(object);
    }
    if (object == nullptr) {
        return s + " ?";
    }
    switch (ObjectSoort(object)) {
    case osTak: {
        const auto *tak = static_cast<const TTak *>(object);
        if ((flags & dfNaam) != 0) {
            s = Join(s, tak->Naam);
        }
        if ((flags & dfID) != 0) {
            const std::string id = GetObjectID(tak);
            if (!IsBlank(id)) {
                s = Join(s, "(" + id + ")");
            }
        }
        if ((flags & dfNr) != 0) {
            s = Join(s, NrInBrackets(tak->Nr));
        }
        break;
    }
    case osTekst: {
        const auto *tekst = static_cast<const TTekst *>(object);
        s = Join(s, FirstLine(tekst->Tekst));
        if ((flags & dfNr) != 0) {
            s = Join(s, NrInBrackets(tekst->Nr));
        }
        break;
    }
    case osBuisbank: {
        const auto *buisbank = static_cast<const TBuisbank *>(object);
        s = Join(s, buisbank->Naam);
        if ((flags & dfNr) != 0) {
            s = Join(s, NrInBrackets(buisbank->Nr));
        }
        break;
    }
    case osLegenda:
        if ((flags & dfNr) != 0) {
            s = Join(s, NrInBrackets(static_cast<const TLegenda *>(object)->Nr));
        }
        break;
    default:
        break;
    }
    if (capitalise) {
        s = UpperFirstChar(s);
    }
    return s;
}

std::string DescribeObjectInMessage(const TZelmarObject *object)
{
    return DescribeObjectFlags(object, dfNoun | dfNaam | dfNr, true);
}

} // namespace kelvo
