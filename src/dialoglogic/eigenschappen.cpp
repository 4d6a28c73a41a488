#include "dialoglogic/eigenschappen.h"

#include "base/utils.h"
#include "locationfile/leesutil.h"
#include "model/netutils.h"
#include "model/objref.h"
#include "model/statemode.h"

#include <algorithm>

namespace kelvo {

namespace {

bool IsBlank(const std::string &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// A cell as one field of a history line.
std::string Field(std::string text)
{
    for (char &c : text) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

} // namespace

std::vector<HistorieRegel> HistorieRegels(const TStringList &historie)
{
    std::vector<HistorieRegel> regels;
    regels.reserve(historie.size());
    for (std::string line : historie) {
        HistorieRegel regel;
        regel.Wanneer = TakeDelimitedField(line, '\t', '\0');
        regel.Wie = TakeDelimitedField(line, '\t', '\0');
        regel.Wat = TakeDelimitedField(line, '\t', '\0');
        regels.push_back(std::move(regel));
    }
    return regels;
}

TStringList HistorieUitRegels(const std::vector<HistorieRegel> &regels)
{
    TStringList historie;
    for (const HistorieRegel &regel : regels) {
        if (IsBlank(regel.Wie) && IsBlank(regel.Wat)) {
            continue;
        }
        historie.push_back(Field(regel.Wanneer) + '\t' + Field(regel.Wie) + '\t' +
                           Field(regel.Wat));
    }
    return historie;
}

TStringList BeschikbareKenmerken(const TNetwerk &netwerk)
{
    std::vector<TZelmarObject *> objects;
    CollectNetwerkObjects(netwerk, nullptr, smNietVerwijderd, false,
                          TTakSoortSet{tsVerbinding, tsCircuit}, true, true, true, objects);
    TCountedStringList keys;
    CollectBijzonderheidKeys(objects, keys, false, false);
    TStringList kenmerken;
    for (const auto &[key, length] : keys.Items) {
        kenmerken.push_back(key);
    }
    std::stable_sort(
        kenmerken.begin(), kenmerken.end(),
        [](const std::string &a, const std::string &b) { return CompareTextIgnoreCase(a, b) < 0; });
    return kenmerken;
}

} // namespace kelvo
