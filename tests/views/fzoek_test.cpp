// The search dialog as the user sees it: the options that switch each other off, OK only with a
// text, the search selecting what matches, and the window keeping its text and options from one
// use to the next; in Dutch and in English.

#include "modal.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "screenshot.h"
#include "shell/vertaalhook.h"
#include "views/fzoek.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

namespace kelvo {
namespace {

using testutil::WhenModal;

// Runs the search dialog against a small network: one sheet with two circuits whose names both
// contain "12", so that only a whole-word search tells them apart. Setup gives the form the
// network and the sheet before exec; the steps inside the dialog are handed to WhenModal first,
// because exec does not return until the dialog closes. The outcome is read from the Selected
// flags of the circuits and from Resultaat. Widgets are looked up by object name, so renaming one
// in the form breaks these tests.
struct Locatie {
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    // Plain pointers into objects that net owns; they are valid as long as net keeps them.
    TSheet *blad = nullptr;
    TCircuit *kabel12 = nullptr;
    TCircuit *kabel120 = nullptr;

    Locatie()
    {
        auto sheet = CreateSheet(net.get());
        // The pointer is taken before the move below, which leaves sheet empty.
        blad = sheet.get();
        net->SheetLijst.push_back(std::move(sheet));
        // kabel12 is still null in the first round and gets "Kabel 12"; the second round fills
        // kabel120.
        for (const char *naam : {"Kabel 12", "Kabel 120"}) {
            auto c = CreateCircuit(net.get());
            c->Naam = naam;
            // Places the circuit on the sheet, which lets the search count a sheet and report a
            // hit on this one.
            AddTakPresentatie(*c, blad);
            (kabel12 == nullptr ? kabel12 : kabel120) = c.get();
            net->TakLijst.push_back(std::move(c));
        }
    }
};

// findChild gives null for an unknown name and the callers use the result at once, so the name
// must match exactly.
QCheckBox *Box(TZoekForm &f, const char *naam)
{
    return f.findChild<QCheckBox *>(QString::fromLatin1(naam));
}
QLineEdit *Edit(TZoekForm &f)
{
    return f.findChild<QLineEdit *>(QStringLiteral("ZoekEdit"));
}
QPushButton *Ok(TZoekForm &f)
{
    return f.findChild<QDialogButtonBox *>(QStringLiteral("ButtonBox"))
        ->button(QDialogButtonBox::Ok);
}

TEST(ZoekForm, OptionsSwitchEachOtherOffAndOkNeedsText)
{
    Locatie l;
    TZoekForm form;
    form.Setup(l.net.get(), l.blad, 0);
    WhenModal<TZoekForm>([&](TZoekForm &f) {
        EXPECT_TRUE(Box(f, "NaamEnIDCheckBox")->isChecked());
        EXPECT_FALSE(Ok(f)->isEnabled());
        QTest::keyClicks(Edit(f), QStringLiteral("12"));
        EXPECT_TRUE(Ok(f)->isEnabled());
        Box(f, "HeelWoordCheckBox")->setChecked(true);
        // A blank disables and clears whole words.
        QTest::keyClick(Edit(f), Qt::Key_Space);
        EXPECT_FALSE(Box(f, "HeelWoordCheckBox")->isEnabled());
        EXPECT_FALSE(Box(f, "HeelWoordCheckBox")->isChecked());
        QTest::keyClick(Edit(f), Qt::Key_Backspace);
        EXPECT_TRUE(Box(f, "HeelWoordCheckBox")->isEnabled());
        // Set again because the blank cleared it: enabling the box does not bring the old tick
        // back.
        Box(f, "HeelWoordCheckBox")->setChecked(true);
        Box(f, "IdentiekCheckBox")->setChecked(true);
        EXPECT_FALSE(Box(f, "HeelWoordCheckBox")->isEnabled());
        // Wildcards disable and clear exact and whole words.
        Box(f, "WildcardCheckBox")->setChecked(true);
        EXPECT_FALSE(Box(f, "IdentiekCheckBox")->isEnabled());
        EXPECT_FALSE(Box(f, "IdentiekCheckBox")->isChecked());
        EXPECT_FALSE(Box(f, "HeelWoordCheckBox")->isChecked());
        testutil::SaveScreenshot(f, QStringLiteral("fzoek_jokertekens"));
        Box(f, "WildcardCheckBox")->setChecked(false);
        // Wildcards cleared whole words, and the search started by OK depends on it.
        Box(f, "HeelWoordCheckBox")->setChecked(true);
        testutil::SaveScreenshot(f, QStringLiteral("fzoek"));
        Ok(f)->click();
    });
    // The steps above run inside this call; the click on OK ends it.
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    // "12" as a whole word: not "Kabel 120".
    EXPECT_TRUE(l.kabel12->Selected);
    EXPECT_FALSE(l.kabel120->Selected);
    // Only "Kabel 12" counts: one object, on one sheet, which is the sheet given to Setup.
    EXPECT_EQ(form.Resultaat().NObjecten, 1);
    EXPECT_EQ(form.Resultaat().NSheets, 1);
    EXPECT_TRUE(form.Resultaat().OpDezeSheet);

    // The next showing keeps the text (all of it selected) and the options; Cancel changes
    // nothing.
    WhenModal<TZoekForm>([&](TZoekForm &f) {
        EXPECT_EQ(Edit(f)->text(), QStringLiteral("12"));
        EXPECT_EQ(Edit(f)->selectedText(), QStringLiteral("12"));
        EXPECT_TRUE(Box(f, "HeelWoordCheckBox")->isChecked());
        // Typing replaces the selected "12". The dialog is then rejected, so this text is never
        // searched for.
        QTest::keyClicks(Edit(f), QStringLiteral("Kabel"));
        f.reject();
    });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_TRUE(l.kabel12->Selected);
}

TEST(ZoekForm, InEnglish)
{
    InstallVertaalHook();
    QTranslator english;
    // Stops here if the translation cannot be loaded, before anything is installed that would have
    // to be removed.
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    QCoreApplication::installTranslator(&english);
    {
        // The inner block destroys the form before the translator is removed.
        Locatie l;
        TZoekForm form;
        form.Setup(l.net.get(), l.blad, 0);
        QString title;
        QString naam;
        // Texts are copied while the dialog is open and compared after exec, when it has closed.
        WhenModal<TZoekForm>([&](TZoekForm &f) {
            title = f.windowTitle();
            naam = Box(f, "NaamEnIDCheckBox")->text();
            testutil::SaveScreenshot(f, QStringLiteral("fzoek_en"));
            f.reject();
        });
        form.exec();
        EXPECT_EQ(title, QStringLiteral("Select"));
        // The ampersand is part of the text: Qt shows it as the underlined shortcut letter.
        EXPECT_EQ(naam, QStringLiteral("&Name and ID"));
    }
    QCoreApplication::removeTranslator(&english);
    InstallVertaalHook();
}

} // namespace
} // namespace kelvo
