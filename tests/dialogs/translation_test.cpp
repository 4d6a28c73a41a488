// The dialogs in English: the compiled translation covers their captions and the reports of the
// numeric fields.

#include "base/vertaal.h"
#include "dialogs/fbuisbank.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"
#include "shell/vertaalhook.h"

#include <QCheckBox>
#include <QTranslator>

namespace kelvo {
namespace {

TEST(DialogTranslation, EnglishCaptionsAndReports)
{
    const testutil::InEnglish english;
    {
        auto netwerk = testutil::LoadFixture("objecten.kln");
        TBuisbankForm form;
        testutil::ScriptedMessagePort messages;
        form.SetPorts(&messages, nullptr);
        TBuisbank *buisbank = netwerk->BuisbankLijst[0].get();
        form.Setup(buisbank, static_cast<TBuisbankPresentatie *>(buisbank->Presentaties[0].get()),
                   netwerk.get());
        testutil::ShowActive(form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Duct bank"));
        EXPECT_EQ(form.findChild<QCheckBox *>(QStringLiteral("GeenTekstCheckBox"))->text(),
                  QStringLiteral("No name"));
        EXPECT_EQ(testutil::CancelButton(form)->text(), QStringLiteral("Cancel"));
        auto *depth = form.findChild<TLongIntEdit *>(QStringLiteral("DiepteEdit"));
        testutil::TypeInto(depth, QStringLiteral("-200000"));
        testutil::ClickOk(form);
        EXPECT_EQ(messages.Texts(),
                  QStringList{QStringLiteral("Depth: Value too small. Minimum -100000.")});
        testutil::SaveAllPages(form, QStringLiteral("fbuisbank_en"));
        form.hide();
    }
}

} // namespace
} // namespace kelvo
