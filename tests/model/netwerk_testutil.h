#pragma once

// Expectations about whole locations shared by the model tests.

#include "model/data.h"

#include <gtest/gtest.h>

namespace kelvo::netwerktest {

// Every object list of the location is empty: sheets, branches, texts, selections, behaviours,
// growths, patterns, duct banks and legends.
inline void ExpectNoObjects(const TNetwerk &n)
{
    EXPECT_TRUE(n.SheetLijst.empty());
    EXPECT_TRUE(n.TakLijst.empty());
    EXPECT_TRUE(n.TekstLijst.empty());
    EXPECT_TRUE(n.SelectieLijst.empty());
    EXPECT_TRUE(n.GedragLijst.empty());
    EXPECT_TRUE(n.GroeiLijst.empty());
    EXPECT_TRUE(n.PatroonLijst.empty());
    EXPECT_TRUE(n.BuisbankLijst.empty());
    EXPECT_TRUE(n.LegendaLijst.empty());
}

} // namespace kelvo::netwerktest
