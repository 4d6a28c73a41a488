#include "model/data.h"
#include "model/objref.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kelvo {
namespace {

struct KindCase {
    const char *what;
    std::unique_ptr<ModelObject> object;
    std::uint8_t objectSoort;
    std::uint8_t takSoort;
    char32_t letter;
    std::string ref;
};

template <typename T> std::unique_ptr<ModelObject> numbered(std::int32_t nr)
{
    auto o = std::make_unique<T>();
    o->Nr = nr;
    return o;
}

std::vector<KindCase> kindCases()
{
    std::vector<KindCase> cases;
    cases.push_back({"circuit", numbered<TCircuit>(12), 1, 2, U'K', "K12"});
    cases.push_back({"line", numbered<TVerbinding>(12), 1, 1, U'L', "L12"});
    cases.push_back({"line 7", numbered<TVerbinding>(7), 1, 1, U'L', "L7"});
    cases.push_back({"text", numbered<TTekst>(3), 2, 0, U'X', "X3"});
    cases.push_back({"duct bank", numbered<TBuisbank>(1), 3, 0, U'J', "J1"});
    cases.push_back({"legend", numbered<TLegenda>(2), 4, 0, U'O', "O2"});
    // A branch that is neither a line nor a circuit: a blank and its number.
    cases.push_back({"plain branch", numbered<TTak>(7), 1, 0, U' ', " 7"});
    cases.push_back({"sheet", numbered<TSheet>(4), 0, 0, U' ', "?000"});
    cases.push_back({"selection", std::make_unique<TSelectie>(), 0, 0, U' ', "?000"});
    cases.push_back({"load behaviour", numbered<TGedrag>(5), 0, 0, U' ', "?000"});
    cases.push_back({"environment", std::make_unique<TOmgeving>(), 0, 0, U' ', "?000"});
    cases.push_back({"null", nullptr, 0, 0, U' ', "?000"});
    return cases;
}

TEST(ObjectKinds, KindLetterAndReferenceOfEveryClass)
{
    for (const KindCase &c : kindCases()) {
        SCOPED_TRACE(c.what);
        const ModelObject *o = c.object.get();
        EXPECT_EQ(ObjectSoort(o), c.objectSoort);
        EXPECT_EQ(TakSoort(o), c.takSoort);
        EXPECT_EQ(ObjectRefLetter(o), c.letter);
        EXPECT_EQ(ObjectRef(o), c.ref);
        // Exactly the objects of kind 1 to 4 are placeable, as the same object.
        EXPECT_EQ(AsZelmarObject(o), c.objectSoort == 0 ? nullptr : o);
    }
}

TEST(ObjectKinds, WrittenLettersReadBackAsTheirKinds)
{
    for (const KindCase &c : kindCases()) {
        if (c.ref == "?000" || c.letter == U' ') {
            continue;
        }
        SCOPED_TRACE(c.what);
        const char32_t letter = ObjectRefLetter(c.object.get());
        EXPECT_EQ(ParseObjectRefLetter(letter), c.objectSoort);
        EXPECT_EQ(ParseTakRefLetter(letter), c.takSoort);
    }
}

TEST(ObjectKinds, ReadingLettersOfEitherCase)
{
    // Every letter A..Z in both cases, with the kind it names.
    const std::string branchLetters = "IKLSTW";
    for (char32_t upper = U'A'; upper <= U'Z'; ++upper) {
        const char32_t lower = upper - U'A' + U'a';
        std::uint8_t kind = 0;
        if (branchLetters.find(static_cast<char>(upper)) != std::string::npos) {
            kind = 1;
        } else if (upper == U'X') {
            kind = 2;
        } else if (upper == U'J') {
            kind = 3;
        } else if (upper == U'O') {
            kind = 4;
        }
        std::uint8_t takKind = upper == U'K' ? 2 : upper == U'L' ? 1 : 0;
        EXPECT_EQ(ParseObjectRefLetter(upper), kind) << static_cast<char>(upper);
        EXPECT_EQ(ParseObjectRefLetter(lower), kind) << static_cast<char>(lower);
        EXPECT_EQ(ParseTakRefLetter(upper), takKind) << static_cast<char>(upper);
        EXPECT_EQ(ParseTakRefLetter(lower), takKind) << static_cast<char>(lower);
    }
}

TEST(ObjectKinds, BranchLettersWithoutBranchKind)
{
    for (char32_t letter : {U'I', U's', U't', U'W'}) {
        EXPECT_EQ(ParseObjectRefLetter(letter), 1);
        EXPECT_EQ(ParseTakRefLetter(letter), 0);
    }
}

TEST(ObjectKinds, OtherCharactersNameNoKind)
{
    // Only a to z are raised to capitals: accented letters and digits stay what they are.
    for (char32_t c :
         {U'1', U'?', U' ', U'\0', U'Q', U'\u00eb', static_cast<char32_t>(U'k' + 0x10000)}) {
        EXPECT_EQ(ParseObjectRefLetter(c), 0) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(ParseTakRefLetter(c), 0) << static_cast<std::uint32_t>(c);
    }
}

TEST(ObjectKinds, SameNumberDifferentKinds)
{
    TVerbinding line;
    TCircuit circuit;
    line.Nr = 3;
    circuit.Nr = 3;
    EXPECT_NE(ObjectRef(&line), ObjectRef(&circuit));
    EXPECT_EQ(ObjectRef(&line), "L3");
    EXPECT_EQ(ObjectRef(&circuit), "K3");
}

TEST(ObjectKinds, NegativeNumbersAreWrittenAsTheyAre)
{
    TTekst t;
    t.Nr = -4;
    EXPECT_EQ(ObjectRef(&t), "X-4");
}

} // namespace
} // namespace kelvo
