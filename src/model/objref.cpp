#include "model/objref.h"

#include "model/data.h"

namespace kelvo {

namespace {

char32_t upperAscii(char32_t c)
{
    return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c;
}

} // namespace

std::uint8_t ObjectSoort(const ModelObject *object)
{
    if (dynamic_cast<const TTak *>(object) != nullptr) {
        return osTak;
    }
    if (dynamic_cast<const TTekst *>(object) != nullptr) {
        return osTekst;
    }
    if (dynamic_cast<const TBuisbank *>(object) != nullptr) {
        return osBuisbank;
    }
    if (dynamic_cast<const TLegenda *>(object) != nullptr) {
        return osLegenda;
    }
    return osGeen;
}

const TZelmarObject *AsZelmarObject(const ModelObject *object)
{
    return ObjectSoort(object) == osGeen ? nullptr : static_cast<const TZelmarObject *>(object);
}

std::uint8_t TakSoort(const ModelObject *object)
{
    if (dynamic_cast<const TVerbinding *>(object) != nullptr) {
        return tsVerbinding;
    }
    if (dynamic_cast<const TCircuit *>(object) != nullptr) {
        return tsCircuit;
    }
    return tsGeen;
}

char32_t ObjectRefLetter(const ModelObject *object)
{
    switch (ObjectSoort(object)) {
    case osTak:
        switch (TakSoort(object)) {
        case tsVerbinding:
            return U'L';
        case tsCircuit:
            return U'K';
        default:
            return U' ';
        }
    case osTekst:
        return U'X';
    case osBuisbank:
        return U'J';
    case osLegenda:
        return U'O';
    default:
        return U' ';
    }
}

std::uint8_t ParseObjectRefLetter(char32_t letter)
{
    switch (upperAscii(letter)) {
    case U'I':
    case U'K':
    case U'L':
    case U'S':
    case U'T':
    case U'W':
        return osTak;
    case U'X':
        return osTekst;
    case U'J':
        return osBuisbank;
    case U'O':
        return osLegenda;
    default:
        return osGeen;
    }
}

std::uint8_t ParseTakRefLetter(char32_t letter)
{
    switch (upperAscii(letter)) {
    case U'K':
        return tsCircuit;
    case U'L':
        return tsVerbinding;
    default:
        return tsGeen;
    }
}

std::string ObjectRef(const ModelObject *object)
{
    std::int32_t nr = 0;
    switch (ObjectSoort(object)) {
    case osTak:
        nr = static_cast<const TTak *>(object)->Nr;
        break;
    case osTekst:
        nr = static_cast<const TTekst *>(object)->Nr;
        break;
    case osBuisbank:
        nr = static_cast<const TBuisbank *>(object)->Nr;
        break;
    case osLegenda:
        nr = static_cast<const TLegenda *>(object)->Nr;
        break;
    default:
        return "?000";
    }
    // Every letter is ASCII.
    return std::string(1, static_cast<char>(ObjectRefLetter(object))) + std::to_string(nr);
}

} // namespace kelvo
