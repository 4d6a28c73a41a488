// kelvo-view: opens location files in location windows, to try the window as a user would. A
// command-line tool, installed beside the program.
//
//   kelvo-view [--png OUT.png] [--size WxH] LOCATION.kln...
//
// One window per file; a file that cannot be read is left out. Messages of the reader and of
// the windows go to standard error. With --png the main window is drawn offscreen into the
// picture and the program ends; otherwise it stays open. Exit status 0 when every file was
// read, 1 when one was not, 2 on bad arguments.

#include "editing/view.h"
#include "reports/report.h"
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
#include <QImage>

namespace {

int Usage()
{
    std::cerr << "usage: kelvo-view [--png OUT.png] [--size WxH] LOCATION.kln...\n";
    return 2;
}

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

int main(int argc, char **argv)
{
    std::string png;
    int width = 1280;
    int height = 800;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--png" && i + 1 < argc) {
            png = argv[++i];
        } else if (arg == "--size" && i + 1 < argc) {
            if (!ParseSize(argv[++i], width, height)) {
                return Usage();
            }
        } else if (arg.rfind("--", 0) == 0) {
            return Usage();
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        return Usage();
    }
    if (!png.empty() && std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    kelvo::InstallVertaalHook();
    kelvo::InitViews();
    kelvo::InitReports();

    int status = 0;
    {
        kelvo::StandInMainWindow frame;
        frame.MessageSink = [](kelvo::MessageKind, const QString &text) {
            std::cerr << text.toStdString() << "\n";
        };
        frame.resize(width, height);
        frame.show();
        for (const std::string &file : files) {
            kelvo::TStringList messages;
            kelvo::TNetwerkform *window = nullptr;
            const std::int32_t result =
                kelvo::OpenLocationWindow(frame, QString::fromStdString(file), messages, window);
            for (const std::string &line : messages) {
                std::cerr << file << ": " << line << "\n";
            }
            if (window == nullptr) {
                std::cerr << file << ": niet gelezen.\n";
                status = 1;
            }
            (void)result;
        }
        QApplication::processEvents();
        if (!png.empty()) {
            QApplication::processEvents();
            const QImage picture = frame.grab().toImage();
            if (!picture.save(QString::fromStdString(png))) {
                std::cerr << png << ": cannot be written\n";
                status = 1;
            }
        } else {
            app.exec();
        }
    }
    kelvo::FreeReports();
    kelvo::FreeViews();
    return status;
}
