#include "dialogs/ganaar.h"

#include "dialogs/dialogports.h"

#include <QCoreApplication>

namespace kelvo {

void OpenGaNaarDoel(QWidget *owner, const GaNaarDoel &doel)
{
    UserMessagePort &messages = MessagesFor(owner);
    const QString target = QString::fromStdString(doel.doel);
    switch (doel.soort) {
    case GaNaarSoort::Niets:
        return;
    case GaNaarSoort::NietGevonden:
        ShowMessage(messages, MsgDlgType::Warning,
                    QCoreApplication::translate("kelvo::TBijzonderhedenFrame", "Niet gevonden:") +
                        QLatin1Char(' ') + target,
                    mb::OK);
        return;
    case GaNaarSoort::Programma:
        // A program named in a location may come from anyone: Enter answers No.
        if (ShowMessage(messages, MsgDlgType::Confirmation,
                        QCoreApplication::translate(
                            "kelvo::TBijzonderhedenFrame",
                            "Dit is een programma of script. Wilt u het starten?") +
                            QLatin1Char('\n') + target,
                        mb::Yes | mb::No | mb::DefaultNo) != mr::Yes) {
            return;
        }
        break;
    case GaNaarSoort::WebAdres:
        if (doel.vragen && !AskYesNo(messages, QCoreApplication::translate(
                                                   "kelvo::TBijzonderhedenFrame",
                                                   "In dit webadres staan waarden van "
                                                   "omgevingsvariabelen. Wilt u het openen?") +
                                                   QLatin1Char('\n') + target)) {
            return;
        }
        break;
    case GaNaarSoort::Map:
    case GaNaarSoort::Document:
        break;
    }
    if (!DesktopFor(owner).Open(target)) {
        ShowMessage(messages, MsgDlgType::Warning,
                    QCoreApplication::translate("kelvo::TBijzonderhedenFrame", "Kan niet openen:") +
                        QLatin1Char(' ') + target,
                    mb::OK);
    }
}

} // namespace kelvo
