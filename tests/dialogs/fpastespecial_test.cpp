// "Plakken speciaal": the text it is given, the check box handed back on OK, and Cancel.

#include "dialogs/fpastespecial.h"
#include "dialogtest.h"

#include <QCheckBox>
#include <QLabel>

namespace kelvo {
namespace {

TEST(PlakkenSpeciaalDialog, ShowsItsTextAndGivesTheCheckBoxOnOk)
{
    TPlakkenSpeciaalForm form;
    form.Setup("Geen bijzonderheden");
    testutil::ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Plakken speciaal"));
    EXPECT_EQ(form.property(HelpContextProperty).toInt(), 116);
    EXPECT_EQ(testutil::Child<QLabel>(&form, "BijzonderhedenLabel")->text(),
              QStringLiteral("Geen bijzonderheden"));
    auto *box = testutil::Child<QCheckBox>(&form, "PlakGeenSelectiesCheckBox");
    EXPECT_EQ(box->text(), QStringLiteral("Plak geen selecties"));
    EXPECT_FALSE(box->isChecked());
    box->setChecked(true);
    testutil::SaveScreenshot(form, QStringLiteral("fpastespecial"));
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    bool plakGeenSelecties = false;
    form.GetOut(plakGeenSelecties);
    EXPECT_TRUE(plakGeenSelecties);

    // Shown again for an empty clipboard: no text; Cancel rejects.
    form.Setup("");
    testutil::ShowActive(form);
    EXPECT_TRUE(testutil::Child<QLabel>(&form, "BijzonderhedenLabel")->text().isEmpty());
    testutil::ClickCancel(form);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

} // namespace
} // namespace kelvo
