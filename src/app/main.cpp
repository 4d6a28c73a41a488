// Kelvo: the application object (a command that fails ends only itself), numbers in files with
// "." whatever the locale, the translation hook for the core's texts, then the program body.
#include "model/opties.h"
#include "shell/kelvoapplication.h"
#include "shell/program.h"
#include "shell/vertaalhook.h"

#include <clocale>

int main(int argc, char **argv)
{
    kelvo::KelvoApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(kelvo::AppName));
    QApplication::setApplicationVersion(QString::fromStdString(kelvo::AppVersionText));
    QApplication::setDesktopFileName(QStringLiteral("kelvo"));
    // QApplication takes the whole locale from the environment; C functions that read or
    // write numbers must keep ".".
    std::setlocale(LC_NUMERIC, "C");
    kelvo::InstallVertaalHook();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return kelvo::RunKelvo(app, arguments);
}
