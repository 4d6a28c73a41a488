#pragma once

// The error codes of the macro language and their Dutch messages. Parsing, the structure check
// and every statement report problems as one of these codes through an error variable; 0 means
// no error. The runners turn a code into a message line.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

// Parsing a line
inline constexpr std::int32_t meGeen = 0;
inline constexpr std::int32_t meOnbekendCommando = 10;
inline constexpr std::int32_t meHaakjes = 11;
inline constexpr std::int32_t meAantalParameters = 12;
inline constexpr std::int32_t meVreemdeTekst = 13;
// Structure of the blocks
inline constexpr std::int32_t meGeenConditieBijEnd = 21;
inline constexpr std::int32_t meOnjuisteAfsluiting = 22;
inline constexpr std::int32_t meNietAfgesloten = 23;
inline constexpr std::int32_t meGeenIfBijElse = 24;
inline constexpr std::int32_t meTweedeElse = 25;
inline constexpr std::int32_t meProcedureGenest = 27;
inline constexpr std::int32_t meAangeroepenProcedure = 28;
// Operands, attributes, values
inline constexpr std::int32_t meParametersoort = 31;
inline constexpr std::int32_t meOnbekendAttribuut = 41;
inline constexpr std::int32_t meOnbekendObjectsoort = 42;
inline constexpr std::int32_t meObjectNietGevonden = 45;
inline constexpr std::int32_t meConversie = 51;
inline constexpr std::int32_t meVergelijkingsteken = 61;
inline constexpr std::int32_t meOnbekendeVariabele = 71;
inline constexpr std::int32_t meAttribuutObject = 81;
inline constexpr std::int32_t meAttribuutNietBeschikbaar = 82;
inline constexpr std::int32_t meWaardesoort = 91;
inline constexpr std::int32_t meOperatieVariabele = 92;
inline constexpr std::int32_t meDelenDoorNul = 93;
inline constexpr std::int32_t meOperatieAttribuut = 94;
inline constexpr std::int32_t meObjecttype = 95;
inline constexpr std::int32_t meAttribuutHaakjes = 101;
inline constexpr std::int32_t meNaamsoort = 102;
inline constexpr std::int32_t meAantalFunctieParameters = 103;
inline constexpr std::int32_t meWaardeBuitenBereik = 104;
inline constexpr std::int32_t meAttribuutBereik = 111;
// Statements
inline constexpr std::int32_t meEersteParametersoort = 121;
inline constexpr std::int32_t meAttribuutOngeschikt = 122;
inline constexpr std::int32_t meLoopParametersoort = 131;
inline constexpr std::int32_t meBerekening = 141;
inline constexpr std::int32_t meOpslaanNetwerk = 161;
inline constexpr std::int32_t meOpenenNetwerk = 162;
inline constexpr std::int32_t meNummerBuitenBereik = 171;
inline constexpr std::int32_t meGeenStoredNetwerk = 181;
inline constexpr std::int32_t meOpenenBestand = 190;
inline constexpr std::int32_t meBestandBestaatNiet = 191;
inline constexpr std::int32_t meOpenenWerkboek = 192;
inline constexpr std::int32_t meIndexBezet = 193;
inline constexpr std::int32_t meBestandNietGeopend = 194;
inline constexpr std::int32_t meWerkbladRijKolom = 195;
inline constexpr std::int32_t meOpslaanWerkboek = 196;
inline constexpr std::int32_t meMapMaken = 197;
inline constexpr std::int32_t meFormat = 201;
inline constexpr std::int32_t meProcedureBestaatNiet = 210;
inline constexpr std::int32_t meAanroepdiepte = 211;
inline constexpr std::int32_t meStartRekenblad = 220;
// A statement whose executor is not there yet.
inline constexpr std::int32_t meNietBeschikbaar = 230;
// The time of a text macro ran out in the middle of a line.
inline constexpr std::int32_t meTijdOp = 240;

// The translated message of the code: the empty text for 0, "onbekende fout" for a code that
// has no message.
std::string MacroErrorText(std::int32_t code);

// The text with its first character raised when it is 'a' to 'z'.
std::string RaiseFirstLetter(std::string_view text);

// "<Message> <phrase> <line number>: <line>", the message with its first letter raised and the
// phrase translated; lineIndex counts from 0 and is shown from 1.
std::string MacroLineMessage(std::int32_t code, std::string_view phrase, std::int32_t lineIndex,
                             std::string_view line);

} // namespace kelvo
