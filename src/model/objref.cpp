#include "model/objref.h"

#include "model/data.h"

#include <charconv>

namespace kelvo {

namespace {

char32_t upperAscii(char32_t c)
{
    return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c;
}

// The reference letter of an object of the kind given (see ObjectRefLetter).
char RefLetter(std::uint8_t soort, const ModelObject *object)
{
    switch (soort) {
    case osTak:
        switch (TakSoort(object)) {
        case tsVerbinding:
            return 'L';
        case tsCircuit:
            return 'K';
        default:
            return ' ';
        }
    case osTekst:
        return 'X';
    case osBuisbank:
        return 'J';
    case osLegenda:
        return 'O';
    default:
        return ' ';
    }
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
    // Circuits first: they are the many.
    if (dynamic_cast<const TCircuit *>(object) != nullptr) {
        return tsCircuit;
    }
    if (dynamic_cast<const TVerbinding *>(object) != nullptr) {
        return tsVerbinding;
    }
    return tsGeen;
}

char32_t ObjectRefLetter(const ModelObject *object)
{
    return static_cast<char32_t>(RefLetter(ObjectSoort(object), object));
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
    // The kind is looked up once for the number and the letter.
    const std::uint8_t soort = ObjectSoort(object);
    std::int32_t nr = 0;
    switch (soort) {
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
    char text[16];
    text[0] = RefLetter(soort, object);
    return std::string(text, std::to_chars(text + 1, text + sizeof text, nr).ptr);
}

} // namespace kelvo
