#include "shell/startupcommandline.h"

#include "base/vertaal.h"
#include "model/opties.h"

#include <cerrno>
#include <cstring>

namespace kelvo {

namespace {

constexpr commandline::PassedOption QtOptionTable[] = {
    // QGuiApplication
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qmljsdebugger", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"testability", false},
    // QGuiApplication on X11
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"name", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    // QApplication
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
};

// The texts of the help, each of one or more whole lines of at most 80 characters.
constexpr const char *WhatItDoes[] = {
    VERTAAL_NOOP("commandline",
                 "Kelvo berekent de temperaturen en de toelaatbare stromen van energiekabels\n"
                 "volgens IEC 60287, in vensters. Zonder argument opent het programma het\n"
                 "hoofdvenster; met een argument opent het ook:"),
    VERTAAL_NOOP("commandline",
                 "  LOCATIE.kln         een locatiebestand (ook in de locatiemap van de opties)"),
    VERTAAL_NOOP("commandline", "  MAP                 elk .kln-bestand in de map"),
    VERTAAL_NOOP("commandline", "  URL                 een locatie op het web"),
    VERTAAL_NOOP("commandline",
                 "  #1..#9              een locatie van de lijst van recente bestanden"),
};
constexpr const char *OwnOptions[] = {
    VERTAAL_NOOP("commandline", "Opties:"),
    VERTAAL_NOOP("commandline", "  -h, --help          deze uitleg"),
    VERTAAL_NOOP("commandline", "  --version           programma en versie"),
};
constexpr const char *QtOptionsHeading[] = {
    VERTAAL_NOOP("commandline",
                 "De opties van Qt, doorgegeven aan de vensters (zie de documentatie van Qt):"),
};
constexpr const char *Closing[] = {
    VERTAAL_NOOP("commandline",
                 "Zonder beeldscherm (DISPLAY en WAYLAND_DISPLAY leeg) openen de vensters niet;\n"
                 "dan rekent kelvo-rate (kelvo-rate --help)."),
    VERTAAL_NOOP("commandline",
                 "Afsluitstatus: 0 klaar; 1 de uitvoer niet geschreven; 2 ongeldige argumenten;\n"
                 "3 geen beeldscherm."),
};

std::string TranslatedLines(std::span<const char *const> texts)
{
    std::string lines;
    for (const char *text : texts) {
        lines += vertaal("commandline", text) + "\n";
    }
    return lines;
}

constexpr std::size_t Columns = 80;

// "  <heading> -a, -b, ...": the options of the table with or without a value, over as many
// lines as they need, the later ones indented as far as the first option.
std::string OptionList(const std::string &heading, bool takesValue)
{
    std::string text = "  " + heading;
    const std::size_t indent = text.size() + 1;
    std::size_t column = text.size();
    bool first = true;
    for (const commandline::PassedOption &option : QtOptionTable) {
        if (option.TakesValue != takesValue) {
            continue;
        }
        const std::string item = "-" + std::string(option.Name);
        if (!first) {
            text += ",";
            ++column;
        }
        if (column + 1 + item.size() + 1 > Columns) {
            text += "\n" + std::string(indent - 1, ' ');
            column = indent - 1;
        }
        text += " " + item;
        column += 1 + item.size();
        first = false;
    }
    return text + "\n";
}

} // namespace

std::span<const commandline::PassedOption> QtOptions()
{
    return QtOptionTable;
}

std::string KelvoUsageLine()
{
    return vertaal("commandline",
                   "Gebruik: kelvo [--help | --version] [QT-OPTIE]... [LOCATIE.kln | MAP | URL | "
                   "#1..#9]");
}

std::string KelvoHelp()
{
    std::string help = TranslatedLines(WhatItDoes) + "\n" + TranslatedLines(OwnOptions) + "\n";
    help += TranslatedLines(QtOptionsHeading);
    help += OptionList(vertaal("commandline", "met een waarde:"), true);
    help += OptionList(vertaal("commandline", "zonder waarde:"), false);
    return help + "\n" + TranslatedLines(Closing);
}

std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string> &arguments)
{
    const commandline::PassedArguments read =
        commandline::ReadPassedArguments(arguments, QtOptionTable);
    switch (read.Asked) {
    case commandline::Request::Help:
        return CommandLineAnswer{commandline::ExitOk, KelvoUsageLine() + "\n\n" + KelvoHelp(), {}};
    case commandline::Request::Version:
        return CommandLineAnswer{
            commandline::ExitOk, commandline::VersionLine("kelvo", AppVersionText) + "\n", {}};
    case commandline::Request::Work:
        break;
    }
    if (!read.Problem.empty()) {
        return CommandLineAnswer{
            commandline::ExitUsage, {}, read.Problem + "\n" + KelvoUsageLine() + "\n"};
    }
    return std::nullopt;
}

int PrintAnswer(const CommandLineAnswer &answer, std::FILE *out, std::FILE *err)
{
    errno = 0;
    const bool written =
        std::fwrite(answer.Out.data(), 1, answer.Out.size(), out) == answer.Out.size() &&
        std::fflush(out) == 0;
    if (!written) {
        const std::string reason = errno != 0 ? std::strerror(errno) : std::string("?");
        std::fprintf(err, "kelvo: %s %s\n",
                     vertaal("commandline", "De uitvoer kan niet worden geschreven:").c_str(),
                     reason.c_str());
        return commandline::ExitFailed;
    }
    std::fputs(answer.Err.c_str(), err);
    std::fflush(err);
    return answer.Status;
}

DisplayArguments DisplayArgumentsOf(const std::vector<std::string> &arguments)
{
    const commandline::PassedArguments read =
        commandline::ReadPassedArguments(arguments, QtOptionTable);
    DisplayArguments display;
    if (const std::string *platform = read.ValueOf("platform")) {
        display.Platform = *platform;
    }
    if (const std::string *name = read.ValueOf("display")) {
        display.Display = *name;
    }
    return display;
}

} // namespace kelvo
