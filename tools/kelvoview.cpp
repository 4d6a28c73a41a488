// kelvo-view: opens location files in location windows, to try the window as a user would. A
// command-line tool, installed beside the program.
//
//   kelvo-view [--png OUT.png] [--size WxH] LOCATION.kln...
//
// One window per file; a file that cannot be read is left out. Messages of the reader and of
// the windows go to standard error. With --png the main window is drawn offscreen into the
// picture and the program ends; otherwise it stays open. --help and --version answer without a
// window system. Exit status 0 when every file was read, 1 when one was not, 2 on bad arguments
// (what is wrong and the usage on standard error), 3 when there is no display for the windows or
// the picture of --png could not be written (with the reason; no cut-off picture is left).

#include "base/commandline.h"
#include "base/fileclash.h"
#include "base/fileutils.h"
#include "base/ownedtemp.h"
#include "base/safefile.h"
#include "editing/view.h"
#include "locationfile/locationstart.h"
#include "locationfile/savenetwerk.h"
#include "model/opties.h"
#include "reports/report.h"
#include "shell/startupdisplay.h"
#include "shell/vertaalhook.h"
#include "standinmainwindow.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>

namespace {

namespace commandline = kelvo::commandline;

constexpr const char *UsageLine = "Gebruik: kelvo-view [--png UIT.png] [--size BxH] LOCATIE.kln...";

// What is wrong and the usage, on standard error: bad arguments.
int Usage(const std::string &problem)
{
    std::cerr << problem << "\n" << UsageLine << "\n";
    return commandline::ExitUsage;
}

constexpr commandline::ValueOption ValueOptions[] = {{"--png"}, {"--size"}};

constexpr const char *Help =
    "Opent locaties elk in een locatievenster van een eenvoudig hoofdvenster, om het venster te\n"
    "proberen. Meldingen van het inlezen en van de vensters gaan naar de standaardfout.\n"
    "\n"
    "Opties:\n"
    "  --png UIT.png       het hoofdvenster buiten beeld tekenen in deze afbeelding en stoppen\n"
    "  --size BxH          de grootte van het hoofdvenster in pixels (standaard 1280x800)\n"
    "  -h, --help          deze uitleg\n"
    "  --version           programma en versie\n"
    "\n"
    "Afsluitstatus: 0 elk bestand gelezen; 1 een bestand niet gelezen; 2 ongeldige argumenten\n"
    "(ook --png over een locatie); 3 geen beeldscherm (zonder --png), of de afbeelding of deze\n"
    "uitleg niet geschreven (met de reden). Meer in docs/driver.md.\n";

bool ParseSize(const std::string &text, int &w, int &h)
{
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    try {
        w = std::stoi(text.substr(0, x));
        h = std::stoi(text.substr(x + 1));
    } catch (...) {
        return false;
    }
    return w >= 200 && h >= 150 && w <= 10000 && h <= 10000;
}

} // namespace

namespace {

// The picture encoded in the format its name's extension gives (PNG without one) and put under
// the name whole: written beside it and renamed over it, so that a failed write (a full file
// system) leaves no cut-off picture under the name. False with the reason.
bool SavePicture(const QImage &picture, const std::string &file, std::string &reason)
{
    const QByteArray suffix = QFileInfo(QString::fromStdString(file)).suffix().toUpper().toLatin1();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, suffix.isEmpty() ? "PNG" : suffix.constData())) {
        reason = "geen afbeeldingsformaat " + suffix.toStdString() + ".";
        return false;
    }
    return kelvo::ReplaceFileSafely(file, std::string_view(bytes.constData(), bytes.size()),
                                    kelvo::ReplaceFileOptions{}, reason);
}

// The picture of --png is none of the locations read, under any name, and no other location
// either; false with the problem, both named.
bool CheckPicture(const std::string &png, const std::vector<std::string> &files,
                  std::string &problem)
{
    if (png.empty()) {
        return true;
    }
    const std::vector<kelvo::CommandFile> outputs = {{"--png", png, {}}};
    std::vector<kelvo::CommandFile> inputs;
    // The backup a save of a location keeps is its only earlier copy: no picture goes there.
    for (const std::string &file : files) {
        inputs.push_back({"de locatie", file, std::string(kelvo::BackupExtension)});
    }
    kelvo::FileClashRules rules;
    rules.IsProtected = kelvo::HoldsLocation;
    const kelvo::FileClash clash = kelvo::FindFileClash(outputs, inputs, rules);
    if (clash.What == kelvo::FileClash::Kind::None) {
        return true;
    }
    problem = kelvo::FileClashMessage(
        clash, outputs, inputs, [](const std::string &role) { return role; },
        [](const std::string &name) { return kelvo::ShownName(name); },
        "een locatie; kelvo-view schrijft geen locatie");
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    std::string png;
    int width = 1280;
    int height = 800;
    std::vector<std::string> files;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    commandline::HoldClosedOutputStreams();
    // An interrupted run leaves no temporary file of the picture.
    kelvo::RemoveTemporariesOnSignals();
    // The answer of --help and --version is checked as it is written: lost, it is status 3.
    const auto answer = [](const std::string &text) {
        return commandline::AnswerOnStandardOutput(text, "Fout bij schrijven naar",
                                                   "de standaarduitvoer");
    };
    switch (commandline::FindRequest(arguments, ValueOptions)) {
    case commandline::Request::Help:
        return answer(std::string(UsageLine) + "\n\n" + Help);
    case commandline::Request::Version:
        return answer(commandline::VersionLine("kelvo-view", kelvo::AppVersionText) + "\n");
    case commandline::Request::Work:
        break;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &arg = arguments[i];
        if (arg == "--png" || arg == "--size") {
            if (i + 1 >= arguments.size()) {
                return Usage("Waarde ontbreekt bij " + arg + ".");
            }
            if (arguments[i + 1].empty()) {
                return Usage(commandline::EmptyArgumentProblem(i + 2));
            }
            const std::string &value = arguments[++i];
            if (arg == "--png") {
                png = value;
            } else if (!ParseSize(value, width, height)) {
                return Usage("Ongeldige grootte bij --size: " + value +
                             " (200x150 tot 10000x10000).");
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Usage("Onbekende optie: " + arg + ".");
        } else if (arg.empty()) {
            return Usage(commandline::EmptyArgumentProblem(i + 1));
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        return Usage("Locatiebestand ontbreekt.");
    }
    if (std::string problem; !CheckPicture(png, files, problem)) {
        return Usage(problem);
    }
    if (!png.empty() && std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    kelvo::DisplayWatch watch(kelvo::DisplayFromEnvironment("kelvo-view", "", ""));
    QApplication app(argc, argv);
    watch.End();
    std::setlocale(LC_NUMERIC, "C");
    kelvo::InstallVertaalHook();
    kelvo::InitViews();
    kelvo::InitReports();

    int status = 0;
    {
        kelvo::StandInMainWindow frame;
        // Messages quote names and lines of files: their control characters are shown as "?",
        // as kelvo-rate shows them, so that no file sends an escape sequence to the terminal. A
        // message of several lines keeps its lines.
        frame.MessageSink = [](kelvo::MessageKind, const QString &text) {
            for (const QString &line : text.split(QLatin1Char('\n'))) {
                std::cerr << kelvo::ShownName(line.toStdString()) << "\n";
            }
        };
        frame.resize(width, height);
        frame.show();
        for (const std::string &file : files) {
            kelvo::TStringList messages;
            kelvo::TNetwerkform *window = nullptr;
            const std::int32_t result =
                kelvo::OpenLocationWindow(frame, QString::fromStdString(file), messages, window);
            for (const std::string &line : messages) {
                std::cerr << kelvo::ShownName(file) << ": " << kelvo::ShownName(line) << "\n";
            }
            if (window == nullptr) {
                std::cerr << kelvo::ShownName(file) << ": niet gelezen.\n";
                status = 1;
            }
            (void)result;
        }
        QApplication::processEvents();
        if (!png.empty()) {
            QApplication::processEvents();
            const QImage picture = frame.grab().toImage();
            std::string reason;
            if (!SavePicture(picture, png, reason)) {
                std::cerr << "Fout bij schrijven naar " << kelvo::ShownName(png) << ": " << reason
                          << (reason.ends_with('.') ? "" : ".") << "\n";
                status = 3;
            }
        } else {
            app.exec();
        }
    }
    kelvo::FreeReports();
    kelvo::FreeViews();
    return status;
}
