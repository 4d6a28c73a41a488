// The particulars window as the user sees it: the tabs filled when opened, the characteristic
// and its values, ticking a value, the list of every line sorted on a header click, a double
// click deleting the chosen line under the undo step; every tab in Dutch and in English.

#include "dialoglogic/bijzonderheidkeuze.h"
#include "modal.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "screenshot.h"
#include "shell/vertaalhook.h"
#include "views/fbijzonderheden.h"
#include "views/objectrijenview.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

namespace kelvo {
namespace {

using testutil::WhenModal;

struct Locatie {
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    TSheet *blad = nullptr;
    TCircuit *a = nullptr;
    TCircuit *b = nullptr;
    TCircuit *c = nullptr;
    TBuisbank *bank = nullptr;

    TCircuit *Circuit(const char *naam, TStringList regels)
    {
        auto k = CreateCircuit(net.get());
        k->Naam = naam;
        k->Bijzonderheden = std::move(regels);
        AddTakPresentatie(*k, blad);
        TCircuit *p = k.get();
        net->TakLijst.push_back(std::move(k));
        return p;
    }

    Locatie()
    {
        auto sheet = CreateSheet(net.get());
        blad = sheet.get();
        net->SheetLijst.push_back(std::move(sheet));
        a = Circuit("K1", {"Adres=Kerkstraat 1", "Kerk=ja", "!Eigenaar=Net", "los"});
        b = Circuit("K2", {"adres = Dorpsweg", "Kabel=JA"});
        c = Circuit("K3", {"Eigenaar=Gemeente"});
        auto bk = CreateBuisbank(net.get());
        bk->Naam = "Bank";
        bk->Bijzonderheden = {"Beheer=Net"};
        AddBuisbankPresentatie(*bk, blad);
        bank = bk.get();
        net->BuisbankLijst.push_back(std::move(bk));
    }
};

template <typename T> T *Child(QWidget &f, const char *naam)
{
    T *w = f.findChild<T *>(QString::fromLatin1(naam));
    EXPECT_NE(w, nullptr) << naam;
    return w;
}

QStringList Teksten(QListWidget *lijst)
{
    QStringList t;
    for (int i = 0; i < lijst->count(); ++i)
        t << lijst->item(i)->text();
    return t;
}

void Vink(QListWidget *lijst, const QString &tekst)
{
    const auto items = lijst->findItems(tekst, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << tekst.toStdString();
    items.front()->setCheckState(Qt::Checked);
}

// Opens every tab and photographs it.
void FotografeerTabs(TBijzonderhedenForm &f, const QString &naam)
{
    auto *tabs = Child<QTabWidget>(f, "PageControl1");
    const char *namen[] = {"tekst", "kenmerk", "kenmerkwaarde", "waarde", "lijst"};
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        if (i == 2)
            Child<QListWidget>(f, "KenmerkListBox")->setCurrentRow(0);
        testutil::SaveScreenshot(f, naam + QLatin1Char('_') + QLatin1String(namen[i]));
    }
    tabs->setCurrentIndex(0);
}

TEST(BijzonderhedenForm, TabsFillWhenOpenedAndAddUp)
{
    Locatie l;
    l.c->Selected = true; // not picked: unselected afterwards
    TBijzonderhedenForm form;
    form.Setup(l.net.get(), l.blad, BijzonderheidSelecteren, 0, nullptr);
    WhenModal<TBijzonderhedenForm>([&](TBijzonderhedenForm &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Bijzonderheid selecteren"));
        // OK with an empty text; the lists stay empty until their tab is opened.
        EXPECT_TRUE(
            Child<QDialogButtonBox>(f, "ButtonBox")->button(QDialogButtonBox::Ok)->isEnabled());
        EXPECT_EQ(Child<QListWidget>(f, "WaardeCheckListBox")->count(), 0);
        // Wildcards disable and clear exact and whole words, as in the search.
        Child<QCheckBox>(f, "IdentiekCheckBox")->setChecked(true);
        Child<QCheckBox>(f, "WildcardCheckBox")->setChecked(true);
        EXPECT_FALSE(Child<QCheckBox>(f, "IdentiekCheckBox")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(f, "IdentiekCheckBox")->isEnabled());
        Child<QCheckBox>(f, "WildcardCheckBox")->setChecked(false);

        auto *tabs = Child<QTabWidget>(f, "PageControl1");
        tabs->setCurrentIndex(2);
        auto *kenmerken = Child<QListWidget>(f, "KenmerkListBox");
        EXPECT_EQ(Teksten(kenmerken),
                  (QStringList{"Adres", "Beheer", "Eigenaar", "Kabel", "Kerk"}));
        kenmerken->setCurrentRow(0);
        // Only the value of the lines written exactly "Adres".
        EXPECT_EQ(Teksten(Child<QListWidget>(f, "KenmerkWaardeCheckListBox")),
                  QStringList{"Kerkstraat 1"});
        tabs->setCurrentIndex(3);
        auto *waarden = Child<QListWidget>(f, "WaardeCheckListBox");
        EXPECT_EQ(Teksten(waarden),
                  (QStringList{"Dorpsweg", "Gemeente", "ja", "Kerkstraat 1", "Net"}));
        Vink(waarden, QStringLiteral("ja"));
        tabs->setCurrentIndex(4);
        auto *lijst = Child<ObjectRijenView>(f, "ListView1");
        ASSERT_EQ(lijst->model()->rowCount(), 7);
        EXPECT_EQ(lijst->model()->index(2, 0).data().toString(), QStringLiteral("!Eigenaar"));
        EXPECT_EQ(lijst->model()->index(3, 0).data().toString(), QString());
        EXPECT_EQ(lijst->model()->index(3, 1).data().toString(), QStringLiteral("los"));
        // A click on "Naam" sorts descending after ascending; the chosen row goes along.
        lijst->selectRow(6); // K3's line
        lijst->horizontalHeader()->sectionClicked(3);
        lijst->horizontalHeader()->sectionClicked(3);
        EXPECT_EQ(lijst->model()->index(0, 3).data().toString(), QStringLiteral("K3"));
        EXPECT_EQ(lijst->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(lijst->selectionModel()->selectedRows().front().row(), 0);
        FotografeerTabs(f, QStringLiteral("fbijzonderheden"));
        Child<QDialogButtonBox>(f, "ButtonBox")->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_FALSE(form.DubbelGeklikt);
    // "ja" and "JA" from "Waarde", K3 from "Lijst"; the duct bank never.
    EXPECT_TRUE(l.a->Selected);
    EXPECT_TRUE(l.b->Selected);
    EXPECT_TRUE(l.c->Selected);
    EXPECT_FALSE(l.bank->Selected);

    // The next showing starts on "Tekst" with empty lists; a tab never opened adds nothing.
    WhenModal<TBijzonderhedenForm>([&](TBijzonderhedenForm &f) {
        EXPECT_EQ(Child<QTabWidget>(f, "PageControl1")->currentIndex(), 0);
        EXPECT_EQ(Child<QListWidget>(f, "WaardeCheckListBox")->count(), 0);
        QTest::keyClicks(Child<QLineEdit>(f, "ZoekEdit"), QStringLiteral("kerk"));
        Child<QCheckBox>(f, "KenmerkCheckBox")->setChecked(false);
        Child<QCheckBox>(f, "WaardeCheckBox")->setChecked(true);
        Child<QDialogButtonBox>(f, "ButtonBox")->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    // "kerk" in the values: "Adres=Kerkstraat 1" of K1, not "Kerk=ja".
    EXPECT_TRUE(l.a->Selected);
    EXPECT_FALSE(l.b->Selected);
    EXPECT_FALSE(l.c->Selected);
}

TEST(BijzonderhedenForm, ADoubleClickInTheListDeletesTheLineUnderTheUndoStep)
{
    Locatie l;
    l.a->Selected = true;
    TUndoSessionList undo;
    StartUndoSession(undo, uaEditZelmarObject, "Verwijderen bijzonderheid", *l.net, nullptr,
                     nullptr);
    TBijzonderhedenForm form;
    form.Setup(l.net.get(), l.blad, BijzonderheidVerwijderen, 0, &undo);
    WhenModal<TBijzonderhedenForm>([&](TBijzonderhedenForm &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Bijzonderheid verwijderen"));
        Child<QTabWidget>(f, "PageControl1")->setCurrentIndex(4);
        auto *lijst = Child<ObjectRijenView>(f, "ListView1");
        ASSERT_EQ(lijst->model()->rowCount(), 4); // only the selected branch
        const QRect rij = lijst->visualRect(lijst->model()->index(3, 1));
        QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, rij.center());
        QTest::mouseDClick(lijst->viewport(), Qt::LeftButton, {}, rij.center());
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_TRUE(form.DubbelGeklikt);
    EXPECT_EQ(l.a->Bijzonderheden, (TStringList{"Adres=Kerkstraat 1", "Kerk=ja", "!Eigenaar=Net"}));
    EXPECT_TRUE(l.a->Selected);
    ASSERT_EQ(undo.front()->UndoObjects.size(), 1U);
    EXPECT_EQ(undo.front()->UndoObjects[0]->HetObject, l.a);
}

TEST(BijzonderhedenForm, InEnglish)
{
    InstallVertaalHook();
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    QCoreApplication::installTranslator(&english);
    {
        Locatie l;
        l.a->Selected = true;
        TBijzonderhedenForm form;
        form.Setup(l.net.get(), l.blad, BijzonderheidVerwijderen, 0, nullptr);
        QString title;
        WhenModal<TBijzonderhedenForm>([&](TBijzonderhedenForm &f) {
            title = f.windowTitle();
            FotografeerTabs(f, QStringLiteral("fbijzonderheden_en"));
            f.reject();
        });
        form.exec();
        EXPECT_EQ(title, QStringLiteral("Delete particulars"));
    }
    QCoreApplication::removeTranslator(&english);
    InstallVertaalHook();
}

} // namespace
} // namespace kelvo
