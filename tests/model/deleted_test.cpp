#include "model/data.h"
#include "model/deleted.h"
#include "model/nieuw.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

struct DeletedCase {
    std::string name;
    std::vector<bool> presentatiesDeleted;
    bool forceDeleted;
    bool forceUndeleted;
    bool expected;
};

// Gives the object one presentation per entry, deleted as the entry says.
void Prepare(TZelmarObject &object, const DeletedCase &c)
{
    for (bool deleted : c.presentatiesDeleted) {
        auto p = std::make_unique<TTakPresentatie>();
        p->Deleted = deleted;
        object.Presentaties.push_back(std::move(p));
    }
    object.ForceDeleted = c.forceDeleted;
    object.ForceUndeleted = c.forceUndeleted;
}

class DeletedTest : public testing::TestWithParam<DeletedCase> {};

TEST_P(DeletedTest, EveryKindFollowsPresentationsAndOverrides)
{
    const DeletedCase &c = GetParam();
    auto circuit = CreateCircuit(nullptr);
    auto tekst = CreateTekst(nullptr);
    auto buisbank = CreateBuisbank(nullptr);
    auto legenda = CreateLegenda(nullptr);
    Prepare(*circuit, c);
    Prepare(*tekst, c);
    Prepare(*buisbank, c);
    Prepare(*legenda, c);

    EXPECT_EQ(IsTakDeleted(*circuit), c.expected);
    EXPECT_EQ(IsTakNotDeleted(*circuit), !c.expected);
    EXPECT_EQ(IsTekstDeleted(*tekst), c.expected);
    EXPECT_EQ(IsBuisbankNotDeleted(*buisbank), !c.expected);
    EXPECT_EQ(IsLegendaDeleted(*legenda), c.expected);
    for (const ModelObject *o : std::vector<const ModelObject *>{circuit.get(), tekst.get(),
                                                                 buisbank.get(), legenda.get()}) {
        EXPECT_EQ(IsObjectDeleted(o), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeletedTest,
    testing::Values(DeletedCase{"NoPresentations", {}, false, false, true},
                    DeletedCase{"NoPresentationsForcedAlive", {}, false, true, false},
                    DeletedCase{"AllDeleted", {true, true}, false, false, true},
                    DeletedCase{"OneAlive", {true, false}, false, false, false},
                    DeletedCase{"ForcedDeleted", {false}, true, false, true},
                    DeletedCase{"ForceDeletedWins", {false}, true, true, true},
                    DeletedCase{"ForcedAliveAllDeleted", {true}, false, true, false}),
    [](const testing::TestParamInfo<DeletedCase> &info) { return info.param.name; });

TEST(DeletedDispatchTest, OtherClassesAndNullGiveFalse)
{
    TSheet sheet;
    TCircuit circuit; // no presentations: deleted
    EXPECT_TRUE(IsObjectDeleted(&circuit));
    EXPECT_FALSE(IsObjectDeleted(&sheet));
    EXPECT_FALSE(IsObjectDeleted(nullptr));

    TLegendaPresentatie legendaPresentatie;
    legendaPresentatie.Deleted = true;
    TZelmarObjectPresentatie basePresentatie;
    basePresentatie.Deleted = true;
    EXPECT_TRUE(IsPresentatieDeleted(&legendaPresentatie));
    EXPECT_FALSE(IsPresentatieDeleted(&basePresentatie));
    EXPECT_FALSE(IsPresentatieDeleted(nullptr));
}

} // namespace
} // namespace kelvo
