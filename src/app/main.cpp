// Kelvo: the application object (a command that fails ends only itself), numbers in files with
// "." whatever the locale, the translation hook for the core's texts, then the program body.
// --help and --version are answered, and an unknown option refused, before the application
// object connects to the window system, so that they work without a display.
#include "base/commandline.h"
#include "model/opties.h"
#include "shell/kelvoapplication.h"
#include "shell/program.h"
#include "shell/vertaalhook.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace commandline = kelvo::commandline;

constexpr const char *UsageLine =
    "Gebruik: kelvo [--help | --version] [QT-OPTIE]... [LOCATIE.kln | MAP | URL | #1..#9]";

// The options of Qt's application objects that the program passes on: those that take a value
// (also as "-option=value"), and those without.
constexpr std::string_view QtValueOptions[] = {"platform",        "platformpluginpath",
                                               "platformtheme",   "plugin",
                                               "qwindowgeometry", "qwindowtitle",
                                               "qwindowicon",     "session",
                                               "display",         "geometry",
                                               "title",           "name",
                                               "visual",          "style",
                                               "stylesheet",      "qmljsdebugger"};
constexpr std::string_view QtFlagOptions[] = {"reverse", "testability", "widgetcount",
                                              "nograb",  "dograb",      "sync"};

constexpr const char *Help =
    "Kelvo berekent de temperaturen en toelaatbare stromen van energiekabels volgens IEC 60287.\n"
    "Zonder argument opent het programma het hoofdvenster; met een argument ook:\n"
    "  LOCATIE.kln         een locatiebestand (ook een bestand in de locatiemap van de opties)\n"
    "  MAP                 elk .kln-bestand in de map\n"
    "  URL                 een locatie op het web\n"
    "  #1..#9              een locatie van de lijst van recente bestanden\n"
    "\n"
    "Opties:\n"
    "  -h, --help          deze uitleg\n"
    "  --version           programma en versie\n"
    "  -platform NAAM, -style NAAM, -stylesheet BESTAND, -reverse, ...\n"
    "                      de opties van Qt, doorgegeven aan de vensters\n"
    "\n"
    "Zonder venster rekenen: kelvo-rate (kelvo-rate --help). Afsluitstatus: 0 klaar;\n"
    "2 ongeldige argumenten.\n";

// The option without its dashes and value: "-style=x" and "--style" give "style".
std::string_view OptionName(std::string_view arg)
{
    arg.remove_prefix(arg.rfind("--", 0) == 0 ? 2 : 1);
    return arg.substr(0, arg.find('='));
}

// What the arguments ask before the program starts: the help text, the version, or a problem
// with the usage (the exit status); nothing when the program is to start.
std::optional<int> AnswerCommandLine(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Qt's options with a value, with one dash or two: their values are no requests.
    std::vector<std::string> names;
    for (const std::string_view name : QtValueOptions) {
        names.push_back("-" + std::string(name));
        names.push_back("--" + std::string(name));
    }
    std::vector<commandline::ValueOption> valueOptions;
    for (const std::string &name : names) {
        valueOptions.push_back({name});
    }
    switch (commandline::FindRequest(arguments, valueOptions)) {
    case commandline::Request::Help:
        std::printf("%s\n\n%s", UsageLine, Help);
        return commandline::ExitOk;
    case commandline::Request::Version:
        std::printf("%s\n", commandline::VersionLine("kelvo", kelvo::AppVersionText).c_str());
        return commandline::ExitOk;
    case commandline::Request::Work:
        break;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &arg = arguments[i];
        if (arg.size() < 2 || arg[0] != '-') {
            continue;
        }
        const std::string_view name = OptionName(arg);
        const bool valued = std::find(std::begin(QtValueOptions), std::end(QtValueOptions), name) !=
                            std::end(QtValueOptions);
        const bool flag = std::find(std::begin(QtFlagOptions), std::end(QtFlagOptions), name) !=
                          std::end(QtFlagOptions);
        std::string problem;
        if (!valued && !flag) {
            problem = "Onbekende optie: " + arg + ".";
        } else if (valued && arg.find('=') == std::string::npos) {
            if (i + 1 >= arguments.size()) {
                problem = "Waarde ontbreekt bij " + arg + ".";
            }
            ++i;
        }
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n%s\n", problem.c_str(), UsageLine);
            return commandline::ExitUsage;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    if (const auto answered = AnswerCommandLine(argc, argv)) {
        return *answered;
    }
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
