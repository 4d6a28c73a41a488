#pragma once

// A window controller with fake ports that shows the rich location (three sheets) on its first
// sheet, with the options and views set up and torn down around each test.

#include "commandfakes.h"
#include "editing/locationcontroller.h"
#include "editing/view.h"
#include "editing_testutil.h"
#include "model/opties.h"

#include <gtest/gtest.h>
#include <memory>

namespace kelvo::locationtest {

class RichWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        h = std::make_unique<CommandHarness>();
        ShowLocation(W(), editingtest::MakeRichLocation());
        h->Take();
    }
    void TearDown() override
    {
        h.reset();
        FreeViews();
        FreeOptions();
    }
    LocationController &W() { return h->W(); }
    TNetwerk &N() { return *h->W().Netwerk; }
    TSheet *Sheet(std::size_t i) { return N().SheetLijst[i].get(); }

    std::unique_ptr<CommandHarness> h;
};

} // namespace kelvo::locationtest
