// The object selection, notes and cable type windows as the user sees them: what they list, a
// double click acting as OK, deselecting, the type list empty until "Kabel" is chosen; in Dutch
// and in English.

#include "modal.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "screenshot.h"
#include "shell/vertaalhook.h"
#include "views/fnotities.h"
#include "views/fselecttype.h"
#include "views/fselectzelmar.h"
#include "views/objectrijenview.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

namespace kelvo {
namespace {

using testutil::WhenModal;

// Two sheets: circuits K1 (on both), K2 and a text on sheet 1; K3 on sheet 2; a selection of
// K1 and K3.
struct Locatie {
    // The network owns every object made here. The raw pointers below point into its lists and
    // stay valid as long as net lives.
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    TSheet *blad1 = nullptr;
    TSheet *blad2 = nullptr;
    TCircuit *k1 = nullptr;
    TCircuit *k2 = nullptr;
    TCircuit *k3 = nullptr;
    TTekst *tekst = nullptr;

    // The raw pointer is taken before the move, because sheet is empty once it has been pushed
    // into the list; the object itself stays where it is.
    TSheet *Blad(const char *naam)
    {
        auto sheet = CreateSheet(net.get());
        sheet->Naam = naam;
        TSheet *p = sheet.get();
        net->SheetLijst.push_back(std::move(sheet));
        return p;
    }
    // Gives the circuit one presentation, on the sheet passed in. A circuit that shows on more
    // sheets, such as K1, gets the others from the constructor.
    TCircuit *Circuit(const char *naam, TSheet *sheet, const char *type)
    {
        auto k = CreateCircuit(net.get());
        k->Naam = naam;
        k->Kabeltype->Naam = type;
        AddTakPresentatie(*k, sheet)->Present = true;
        TCircuit *p = k.get();
        net->TakLijst.push_back(std::move(k));
        return p;
    }

    // The differences matter to the tests: K1 and K2 have the same cable type in another spelling,
    // K1's note holds a line break, K3 has no note, and the selection has one member on blad1 and
    // one that is only on blad2.
    Locatie()
    {
        blad1 = Blad("Blad 1");
        blad2 = Blad("Blad 2");
        k1 = Circuit("K1", blad1, "XLPE");
        AddTakPresentatie(*k1, blad2)->Present = true;
        k1->Notitie = "a\r\nb";
        k2 = Circuit("K2", blad1, "xlpe");
        k2->Notitie = "tweede";
        k3 = Circuit("K3", blad2, "Onbekend");
        auto t = CreateTekst(net.get());
        t->Tekst = {"Opschrift", "regel 2"};
        AddTekstPresentatie(*t, blad1, 0, 0)->Present = true;
        tekst = t.get();
        net->TekstLijst.push_back(std::move(t));
        auto s = CreateSelectie();
        s->Naam = "Groep";
        s->ZelmarObjecten = {k1, k3};
        net->SelectieLijst.push_back(std::move(s));
    }
};

// A missing widget is reported by name without ending the test, since ASSERT needs a function that
// returns void. The null is still returned, so callers rely on the child being there.
template <typename T> T *Child(QWidget &f, const char *naam)
{
    T *w = f.findChild<T *>(QString::fromLatin1(naam));
    EXPECT_NE(w, nullptr) << naam;
    return w;
}

QPushButton *Ok(QWidget &f)
{
    return Child<QDialogButtonBox>(f, "ButtonBox")->button(QDialogButtonBox::Ok);
}

// Row and column count from 0, in the order the view's model has at that moment, so after a sort
// the same row can be another object.
QString Cel(ObjectRijenView *lijst, int rij, int kolom)
{
    return lijst->model()->index(rij, kolom).data().toString();
}

// Qt's item views take a double click as one only on the item that was pressed just before, hence
// the single click first. The rectangle is in viewport coordinates, so the events go to the
// viewport and not to the view.
void DubbelKlik(ObjectRijenView *lijst, int rij)
{
    const QRect r = lijst->visualRect(lijst->model()->index(rij, 0));
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(lijst->viewport(), Qt::LeftButton, {}, r.center());
}

// K2 is selected beforehand to show that the choice replaces the old selection instead of adding
// to it. The results are read after GetOut, which follows an accepted exec.
TEST(SelecteerZelmarForm, ListsPicksAndADoubleClickActsAsOk)
{
    Locatie l;
    l.k2->Selected = true;
    TSelecteerZelmarForm form;
    form.Setup(l.net.get(), l.blad1, true, 0);
    // The script has to be ready before exec, which does not return until the window closes.
    WhenModal<TSelecteerZelmarForm>([&](TSelecteerZelmarForm &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecteren"));
        auto *takken = Child<ObjectRijenView>(f, "TakListView");
        // K1 and K2; K3 has no presentation on blad1 and is left out.
        ASSERT_EQ(takken->model()->rowCount(), 2);
        EXPECT_EQ(Cel(takken, 0, 2), QStringLiteral("2: Blad 1, Blad 2"));
        auto *teksten = Child<ObjectRijenView>(f, "TekstListView");
        // Of the two lines of the text only the first is shown.
        EXPECT_EQ(Cel(teksten, 0, 0), QStringLiteral("Opschrift"));
        auto *tabs = Child<QTabWidget>(f, "PageControl");
        // In the order of the tabs, because the index picks both the tab and the name of the
        // screenshot.
        const char *namen[] = {"tak", "tekst", "selectie"};
        for (int i = 0; i < 3; ++i) {
            tabs->setCurrentIndex(i);
            testutil::SaveScreenshot(f, QStringLiteral("fselectzelmar_") + QLatin1String(namen[i]));
        }
        // The selection, chosen with scope 0: its members on this sheet only.
        auto *selecties = Child<ObjectRijenView>(f, "SelectieListView");
        DubbelKlik(selecties, 0);
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    // Starts as false, so the true expected below can only come from GetOut; in the second round
    // it is still true and GetOut must clear it.
    bool dubbel = false;
    form.GetOut(dubbel);
    EXPECT_TRUE(dubbel);
    EXPECT_TRUE(l.k1->Selected);
    EXPECT_FALSE(l.k2->Selected);
    EXPECT_FALSE(l.k3->Selected);

    // Deselecting lists only what is selected; the selections all the same.
    l.k1->Selected = false;
    // The same form is set up again, now for deselecting. No circuit is selected at this point, so
    // the list of circuits must be empty.
    form.Setup(l.net.get(), l.blad1, false, 0);
    WhenModal<TSelecteerZelmarForm>([&](TSelecteerZelmarForm &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Deselecteren"));
        EXPECT_EQ(Child<ObjectRijenView>(f, "TakListView")->model()->rowCount(), 0);
        EXPECT_EQ(Child<ObjectRijenView>(f, "TekstListView")->model()->rowCount(), 0);
        EXPECT_EQ(Child<ObjectRijenView>(f, "SelectieListView")->model()->rowCount(), 1);
        Ok(f)->click();
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    form.GetOut(dubbel);
    EXPECT_FALSE(dubbel);
}

// Two rows, as only K1 and K2 have a note. K1 is selected first, to show that choosing K2 replaces
// it.
TEST(NotitiesForm, OneLinePerNoteSortedAndSelected)
{
    Locatie l;
    l.k1->Selected = true;
    TNotitiesForm form;
    form.Setup(l.net.get(), l.blad1, 0);
    WhenModal<TNotitiesForm>([&](TNotitiesForm &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Notitie selecteren"));
        auto *lijst = Child<ObjectRijenView>(f, "ListView1");
        ASSERT_EQ(lijst->model()->rowCount(), 2);
        // The line break in "a\r\nb" becomes a single space, which keeps the note on one row.
        EXPECT_EQ(Cel(lijst, 0, 0), QStringLiteral("a b"));
        EXPECT_EQ(Cel(lijst, 0, 1), QStringLiteral("circuit"));
        // K1 was on top; two clicks on the same column leave the names in descending order, with
        // K2 first.
        lijst->KolomKlik(2);
        lijst->KolomKlik(2);
        EXPECT_EQ(Cel(lijst, 0, 2), QStringLiteral("K2"));
        // Row 0 now stands for K2. That K2 ends up selected proves that the choice follows the
        // sorted rows.
        lijst->selectRow(0);
        testutil::SaveScreenshot(f, QStringLiteral("fnotities"));
        Ok(f)->click();
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_FALSE(form.DubbelGeklikt);
    EXPECT_FALSE(l.k1->Selected);
    EXPECT_TRUE(l.k2->Selected);
}

TEST(SelecteerTypeForm, EmptyUntilKabelThenOneEntryPerName)
{
    Locatie l;
    l.k3->Selected = true;
    TSelecteerTypeForm form;
    // Scope 1 reaches beyond the sheet passed in: the type of K3 is listed although K3 is only on
    // blad2.
    form.SetUp(l.net.get(), l.blad1, 1);
    WhenModal<TSelecteerTypeForm>([&](TSelecteerTypeForm &f) {
        auto *lijst = Child<QListWidget>(f, "TypeListBox");
        EXPECT_EQ(lijst->count(), 0);
        // A click and not setChecked, so that the button also emits clicked, as it does for a
        // user.
        Child<QRadioButton>(f, "KabelRadioButton")->click();
        // No type library in this test: every name is unknown.
        ASSERT_EQ(lijst->count(), 2);
        // Three circuits give two entries: XLPE and xlpe share one, shown as K1 spells it.
        // Choosing that entry still selects by exact spelling.
        EXPECT_EQ(lijst->item(0)->text(), QStringLiteral("Onbekend          (onbekend)"));
        EXPECT_EQ(lijst->item(1)->text(), QStringLiteral("XLPE          (onbekend)"));
        lijst->item(1)->setSelected(true);
        testutil::SaveScreenshot(f, QStringLiteral("fselecttype"));
        Ok(f)->click();
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_TRUE(l.k1->Selected);
    EXPECT_FALSE(l.k2->Selected); // "xlpe" is another spelling
    EXPECT_FALSE(l.k3->Selected);

    // "Kabel" stays chosen; a double click acts as OK.
    WhenModal<TSelecteerTypeForm>([&](TSelecteerTypeForm &f) {
        // SetUp is not called again, so the filled list shows that the form keeps its state
        // between two runs. Row 0 is "Onbekend", the type of K3.
        auto *lijst = Child<QListWidget>(f, "TypeListBox");
        ASSERT_EQ(lijst->count(), 2);
        const QRect r = lijst->visualItemRect(lijst->item(0));
        QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(lijst->viewport(), Qt::LeftButton, {}, r.center());
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_TRUE(l.k3->Selected);
    EXPECT_FALSE(l.k1->Selected);
}

TEST(SelectieVensters, InEnglish)
{
    InstallVertaalHook();
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    QCoreApplication::installTranslator(&english);
    {
        // The block ends the life of the three forms before the translator is removed.
        Locatie l;
        QStringList titels;
        TSelecteerZelmarForm zelmar;
        zelmar.Setup(l.net.get(), l.blad1, false, 1);
        l.k1->Selected = true;
        WhenModal<TSelecteerZelmarForm>([&](TSelecteerZelmarForm &f) {
            titels << f.windowTitle();
            testutil::SaveScreenshot(f, QStringLiteral("fselectzelmar_en"));
            f.reject();
        });
        zelmar.exec();
        TNotitiesForm notities;
        notities.Setup(l.net.get(), l.blad1, 1);
        WhenModal<TNotitiesForm>([&](TNotitiesForm &f) {
            titels << f.windowTitle();
            testutil::SaveScreenshot(f, QStringLiteral("fnotities_en"));
            f.reject();
        });
        notities.exec();
        TSelecteerTypeForm type;
        type.SetUp(l.net.get(), l.blad1, 1);
        WhenModal<TSelecteerTypeForm>([&](TSelecteerTypeForm &f) {
            titels << f.windowTitle();
            Child<QRadioButton>(f, "KabelRadioButton")->click();
            testutil::SaveScreenshot(f, QStringLiteral("fselecttype_en"));
            f.reject();
        });
        type.exec();
        // The titles are in the order in which the windows ran; three entries also show that each
        // script ran once.
        EXPECT_EQ(titels, (QStringList{"Deselect", "Select note", "Select type"}));
    }
    QCoreApplication::removeTranslator(&english);
    InstallVertaalHook();
}

} // namespace
} // namespace kelvo
