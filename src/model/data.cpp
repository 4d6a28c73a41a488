#include "model/data.h"

#include "model/nieuw.h"

namespace kelvo {

// Both lists are constant-initialised (empty) before any dynamic initialisation runs, so other
// modules may fill them from their own start-up code.
std::vector<std::unique_ptr<TKabeltype>> KabeltypeLibrary;
std::vector<std::unique_ptr<TPatroonType>> PatroonTypeLibrary;

namespace {

// The built-in load data, made on first use and kept until the end of the process.
struct BuiltIns {
    std::vector<std::unique_ptr<TGedrag>> gedragen;
    std::vector<std::unique_ptr<TGroei>> groeien;
    std::unique_ptr<TPatroon> patroon;
    std::vector<TGedrag *> gedragRefs;
    std::vector<TGroei *> groeiRefs;

    BuiltIns()
    {
        addGedrag(0, "Default", 100, 100);
        addGedrag(-1, "Constant vermogen", 100, 100);
        addGedrag(-2, "~Constante stroom", 50, 50);
        addGedrag(-3, "Constante impedantie", 0, 0);

        addGroei(0, "Geen", 0.0);
        addGroei(-1, "1 % per jaar", 1.0);
        addGroei(-2, "2 % per jaar", 2.0);
        addGroei(-3, "3 % per jaar", 3.0);
        addGroei(-4, "4 % per jaar", 4.0);
        addGroei(-5, "5 % per jaar", 5.0);
        addGroei(-15, "1,5 % per jaar", 1.5);

        // The defaults of a new profile: its own profile type of kind 250, every value 1.0.
        patroon = CreatePatroon(nullptr);
        patroon->Nr = 0;
        patroon->Naam = "Default";
    }

    void addGedrag(std::int32_t nr, const char *naam, std::int8_t p, std::int8_t q)
    {
        auto g = CreateGedrag(nullptr);
        g->Nr = nr;
        g->Naam = naam;
        g->ConstP = p;
        g->ConstQ = q;
        gedragRefs.push_back(g.get());
        gedragen.push_back(std::move(g));
    }

    // The defaults of a new growth (scaling 1.0 every year, compounding) with the same
    // percentage in every year.
    void addGroei(std::int32_t nr, const char *naam, double percent)
    {
        auto g = CreateGroei(nullptr);
        g->Nr = nr;
        g->Naam = naam;
        g->Groei.fill(percent);
        groeiRefs.push_back(g.get());
        groeien.push_back(std::move(g));
    }
};

BuiltIns &builtIns()
{
    static BuiltIns b;
    return b;
}

// Made with the module's start-up, as the rest of the program expects them to exist before
// any location does.
[[maybe_unused]] const BuiltIns &startUp = builtIns();

} // namespace

const std::vector<TGedrag *> &BuiltInGedragen()
{
    return builtIns().gedragRefs;
}

const std::vector<TGroei *> &BuiltInGroeien()
{
    return builtIns().groeiRefs;
}

TPatroon *BuiltInPatroon()
{
    return builtIns().patroon.get();
}

TGedrag *BuiltInGedrag(std::int32_t nr)
{
    for (TGedrag *g : BuiltInGedragen()) {
        if (g->Nr == nr) {
            return g;
        }
    }
    return nullptr;
}

TGroei *BuiltInGroei(std::int32_t nr)
{
    for (TGroei *g : BuiltInGroeien()) {
        if (g->Nr == nr) {
            return g;
        }
    }
    return nullptr;
}

TPatroon *BuiltInPatroon(std::int32_t nr)
{
    return nr == 0 ? BuiltInPatroon() : nullptr;
}

} // namespace kelvo
