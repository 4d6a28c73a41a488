#include "shell/program.h"

#include "ribbon/ribboncommands.h"
#include "settings/folders.h"
#include "shell/fzelmar.h"
#include "shell/infowindows.h"
#include "shell/kelvoapplication.h"
#include "shell/keychainsecretstore.h"
#include "shell/startup.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"
#include "views/fstringgrid.h"

#include <filesystem>

#include <QApplication>
#include <QPointer>

namespace kelvo {

int RunKelvo(QApplication &app, const QStringList &arguments)
{
    SettingsFolders folders = DefaultSettingsFolders();
    KeychainSecretStore secrets;
    ModuleHooks hooks;
    hooks.RegisterRibbonCommands = [] { RegisterRibbonCommands(); };
    // The splash goes by itself as soon as another window becomes active.
    QPointer<TIntroForm> splash;
    hooks.ShowSplash = [&splash] {
        splash = new TIntroForm(TZelmarForm::SystemLanguageCode());
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    InitModules(folders, secrets, hooks);

    std::vector<std::string> args;
    for (const QString &argument : arguments)
        args.push_back(argument.toStdString());
    std::string programFile = ProgramFolder();
    if (!programFile.empty())
        programFile += "/kelvo";

    int status = 0;
    {
        TZelmarForm main(folders, programFile, args, secrets);
        TMemoForm memo(&main);
        main.SetMemoForm(&memo);
        TStringGridForm grid(&main);
        grid.SetMemoForm(&memo);
        main.SetStringGridForm(&grid);
        main.SetSplash(splash);
        if (!main.Create()) {
            delete splash;
            EndModules();
            return 0;
        }
        main.show();
        // A command that fails is told in the main window's boxes.
        auto *kelvoApp = qobject_cast<KelvoApplication *>(&app);
        if (kelvoApp != nullptr)
            kelvoApp->SetMessagePort(&main.Messages());
        status = app.exec();
        if (kelvoApp != nullptr)
            kelvoApp->SetMessagePort(nullptr);
    }
    delete splash;
    EndModules();
    return status;
}

} // namespace kelvo
