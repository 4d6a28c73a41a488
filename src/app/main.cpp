// Kelvo: the command line is answered first, before the application object connects to the
// window system, so that --help, --version and bad arguments work without a display; then the
// application object (a command that fails ends only itself), or one line that there is no
// display; numbers in files with "." whatever the locale, the translation hook for the core's
// texts, then the program body.
#include "base/commandline.h"
#include "model/opties.h"
#include "shell/kelvoapplication.h"
#include "shell/program.h"
#include "shell/startupcommandline.h"
#include "shell/startupdisplay.h"
#include "shell/vertaalhook.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    kelvo::InstallCommandLineVertaalHook(kelvo::CommandLineInEnglish());
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto answer = kelvo::AnswerCommandLine(arguments)) {
        return kelvo::PrintAnswer(*answer, stdout, stderr);
    }
    const kelvo::DisplayArguments asked = kelvo::DisplayArgumentsOf(arguments);
    kelvo::DisplayWatch watch(
        kelvo::DisplayFromEnvironment("kelvo", asked.Platform, asked.Display));
    kelvo::KelvoApplication app(argc, argv);
    watch.End();
    QApplication::setApplicationName(QString::fromStdString(kelvo::AppName));
    QApplication::setApplicationVersion(QString::fromStdString(kelvo::AppVersionText));
    QApplication::setDesktopFileName(QStringLiteral("kelvo"));
    // QApplication takes the whole locale from the environment; C functions that read or
    // write numbers must keep ".".
    std::setlocale(LC_NUMERIC, "C");
    kelvo::InstallVertaalHook();
    QStringList windowArguments = QApplication::arguments();
    windowArguments.removeFirst();
    return kelvo::RunKelvo(app, windowArguments);
}
