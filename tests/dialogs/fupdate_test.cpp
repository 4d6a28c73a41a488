// The type update dialog as a user works with it, on the fixture of six circuits on two sheets
// (see tests/dialoglogic/typeupdate_test.cpp for what each circuit shows).

#include "base/vertaal.h"
#include "dialogs/fupdate.h"
#include "dialogtest.h"
#include "editing/locationports.h"
#include "editing/undo.h"
#include "model/kopie.h"
#include "shell/vertaalhook.h"
#include "typelib/typeutil.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

namespace kelvo {
namespace {

using testutil::Child;

// Works the dialog that brings circuits in line with the type library. SetUp loads a location,
// puts copies of the types of two circuits in the global library with one value changed, selects
// every branch and starts an undo session. Open passes the location, one sheet, the undo list and
// the fault list to the form. Tests then read the four counts, press the buttons and check the
// circuits, the selection and the undo session; this viewer catches the list of differences.
class ListViewer : public TextViewerPort {
public:
    void ShowStringList(const std::string &caption, const TStringList &lines) override
    {
        captions.push_back(caption);
        shown = lines;
    }
    std::vector<std::string> captions;
    TStringList shown;
};

class TypeUpdateDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearTypeLists();
        netwerk = testutil::LoadFixture("typen_updaten.kln");
        noord = netwerk->SheetLijst.at(0).get();
        // The circuit itself has 5.5, so this library type has the same name but another value and
        // counts as different.
        Library(0).t_1 = 5.6;
        // An unchanged copy: circuit 4 is known to the library and agrees with it.
        Library(4);
        for (auto &tak : netwerk->TakLijst)
            tak->Selected = true;
        // Started before the dialog opens, because the update stores the circuits it changes in
        // this session, undo[0].
        StartUndoSession(undo, uaUpdateTypen, "Updaten typen", *netwerk, nullptr, nullptr);
        form.SetPorts(&messages, nullptr);
        form.SetTextViewer(&viewer);
    }
    void TearDown() override
    {
        form.hide();
        ClearTypeLists();
    }
    // Adds a copy of the circuit's type, so that changing it leaves the circuit alone. The
    // reference stays valid when the library grows, since the list holds pointers, but not after
    // it is cleared.
    TKabeltype &Library(std::size_t circuit)
    {
        auto type = std::make_unique<TKabeltype>();
        CopyKabeltype(*Circuit(circuit)->Kabeltype, *type);
        KabeltypeLibrary.push_back(std::move(type));
        return *KabeltypeLibrary.back();
    }
    TCircuit *Circuit(std::size_t i)
    {
        // The cast is unchecked, so the index must be that of a circuit.
        return static_cast<TCircuit *>(netwerk->TakLijst.at(i).get());
    }
    void Open()
    {
        form.Setup(netwerk.get(), noord, 0, &undo, &fouten);
        testutil::ShowActive(form);
    }
    template <typename T> T *C(const char *name) { return Child<T>(&form, name); }
    // In order: circuits, selected ones, selected ones with a type in the library, and those among
    // them whose type differs.
    QStringList Counts()
    {
        QStringList counts;
        for (const char *name : {"NKabelLabel", "NKabelSelLabel", "NKabelSelMetTypeLabel",
                                 "NKabelSelMetAfwijkendTypeLabel"})
            counts << C<QLabel>(name)->text();
        return counts;
    }

    std::unique_ptr<TNetwerk> netwerk;
    TSheet *noord = nullptr;
    TUndoSessionList undo;
    // Starts with an old entry, so that a test can see that opening the dialog empties the list.
    TStringList fouten{"oud"};
    TTypeUpdateForm form;
    testutil::ScriptedMessagePort messages;
    ListViewer viewer;
};

TEST_F(TypeUpdateDialog, CountsDetailsAndAllSheets)
{
    Open();
    EXPECT_TRUE(fouten.empty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Typen updaten"));
    EXPECT_EQ(Counts(), (QStringList{"5", "5", "3", "2"})); // A, B known; A, B differ
    EXPECT_FALSE(C<QCheckBox>("AlleBladenCheckBox")->isChecked());
    EXPECT_FALSE(C<QCheckBox>("UpdateKabeltypeCheckBox")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("UpdateKabeltypeCheckBox")->isEnabled());
    EXPECT_FALSE(C<QLabel>("ProfielenLabel")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), C<QPushButton>("OkButton"));
    testutil::SaveScreenshot(form, QStringLiteral("fupdate"));

    C<QPushButton>("DetailButton")->click();
    EXPECT_EQ(viewer.captions, std::vector<std::string>{"Verschillen"});
    ASSERT_EQ(viewer.shown.size(), 2u);
    EXPECT_TRUE(viewer.shown[0].starts_with("Circuit Circuit A: ")) << viewer.shown[0];

    C<QCheckBox>("AlleBladenCheckBox")->click();
    // The circuit on the other sheet is selected, known and different, so each count rises by one,
    // and the list of differences grows from two lines to three.
    EXPECT_EQ(Counts(), (QStringList{"6", "6", "4", "3"}));
    C<QPushButton>("DetailButton")->click();
    EXPECT_EQ(viewer.shown.size(), 3u);
}

TEST_F(TypeUpdateDialog, NothingSelectedDisablesTheUpdate)
{
    for (auto &tak : netwerk->TakLijst)
        tak->Selected = false;
    Open();
    // The first count does not depend on the selection and stays 5; the other three drop to 0.
    EXPECT_EQ(Counts(), (QStringList{"5", "0", "0", "0"}));
    EXPECT_FALSE(C<QCheckBox>("UpdateKabeltypeCheckBox")->isEnabled());
    C<QPushButton>("CancelButton")->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(TypeUpdateDialog, UpdateBringsTheCheckedCircuitsInLine)
{
    Open();
    C<QCheckBox>("UpdateKabeltypeCheckBox")->click();
    C<QPushButton>("OkButton")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Circuit(0)->Kabeltype->t_1, 5.6);
    EXPECT_EQ(Circuit(1)->Kabeltype->Naam, "XLPE 6/10kV 1x240Al/25Cu");
    // One undo object for each of the two circuits that differed; those already in line are not
    // stored.
    EXPECT_EQ(undo[0]->UndoObjects.size(), 2u);
    EXPECT_TRUE(Circuit(0)->Selected);
    // Afterwards the selection marks what was changed: circuit 0 keeps it, while circuit 4, which
    // already matched, loses it.
    EXPECT_FALSE(Circuit(4)->Selected);
    EXPECT_TRUE(fouten.empty());
}

TEST_F(TypeUpdateDialog, UncheckedOnlyDeselects)
{
    Open();
    C<QPushButton>("OkButton")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // With the box unchecked, OK still counts as accepted, but the type keeps its 5.5, nothing is
    // stored for undo and even a differing circuit is deselected.
    EXPECT_EQ(Circuit(0)->Kabeltype->t_1, 5.5);
    EXPECT_TRUE(undo[0]->UndoObjects.empty());
    EXPECT_FALSE(Circuit(0)->Selected);
}

TEST_F(TypeUpdateDialog, InEnglish)
{
    const testutil::InEnglish english;
    {
        // A new form, since the fixture's was built before English was switched on; the block ends
        // its life before the language goes back.
        TTypeUpdateForm engels;
        engels.Setup(netwerk.get(), noord, 0, &undo, &fouten);
        testutil::ShowActive(engels);
        EXPECT_EQ(engels.windowTitle(), QStringLiteral("Update types"));
        EXPECT_EQ(engels.findChild<QCheckBox *>(QStringLiteral("AlleBladenCheckBox"))->text(),
                  QStringLiteral("On all sheets"));
        testutil::SaveScreenshot(engels, QStringLiteral("fupdate_en"));
        engels.hide();
    }
}

} // namespace
} // namespace kelvo
