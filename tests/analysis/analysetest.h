#pragma once

// What the widget tests of the analysis dialogs share: a small buried location of two equally
// loaded circuits, and a screenshot taken once the dialog has settled.

#include "../dialogs/dialogtest.h"
#include "../rating/solver_testutil.h"

#include <memory>

#include <QApplication>

namespace kelvo::analysetest {

inline void Shot(QWidget &form, const QString &name)
{
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    testutil::SaveScreenshot(form, name);
}

// Two buried 10 kV trefoil circuits 500 mm apart, equally loaded; the first, named K1, is the
// one the dialogs study.
class TweeCircuits : public ::testing::Test {
public:
    void SetUp() override
    {
        using namespace solvertest;
        net = NewLocation(lBurriedNoDrying);
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 150.0);
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, 500.0, 800.0, 250.0);
        net->Omgeving->GelijkbelasteCircuits = true;
        ListAll(*net);
        circuit = net->Omgeving->CircuitList.front();
        circuit->Naam = "K1";
    }

    std::unique_ptr<TNetwerk> net;
    TCircuit *circuit = nullptr;
    testutil::ScriptedMessagePort messages;
    testutil::FakeDesktopPort desktop;
};

} // namespace kelvo::analysetest
