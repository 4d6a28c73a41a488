#pragma once

// Object kinds, branch kinds and object references ("K12", "L7", "X3", "J1", "O2").

#include <cstdint>
#include <string>

namespace kelvo {

struct ModelObject;
struct TZelmarObject;

// Object kind of a placeable object: 1 branch, 2 text, 3 duct bank, 4 legend, 0 anything else
// (null included).
inline constexpr std::uint8_t osGeen = 0;
inline constexpr std::uint8_t osTak = 1;
inline constexpr std::uint8_t osTekst = 2;
inline constexpr std::uint8_t osBuisbank = 3;
inline constexpr std::uint8_t osLegenda = 4;

// Branch kind: 1 connecting line, 2 circuit, 0 anything else (null included).
inline constexpr std::uint8_t tsGeen = 0;
inline constexpr std::uint8_t tsVerbinding = 1;
inline constexpr std::uint8_t tsCircuit = 2;

std::uint8_t ObjectSoort(const ModelObject *object);
std::uint8_t TakSoort(const ModelObject *object);

// The object as a placeable object when it is of kind 1 to 4; null for anything else.
const TZelmarObject *AsZelmarObject(const ModelObject *object);

// "L" line, "K" circuit, "X" text, "J" duct bank, "O" legend; a blank for anything else.
char32_t ObjectRefLetter(const ModelObject *object);

// Object kind named by a reference letter (letters a to z count as their capitals):
// I, K, L, S, T, W a branch; X a text; J a duct bank; O a legend; any other 0.
std::uint8_t ParseObjectRefLetter(char32_t letter);
// Branch kind named by a reference letter: K a circuit, L a line, any other 0.
std::uint8_t ParseTakRefLetter(char32_t letter);

// The letter followed by the object's number, e.g. "K12"; "?000" for an object of kind 0.
std::string ObjectRef(const ModelObject *object);

} // namespace kelvo
