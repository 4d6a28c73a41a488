#include "shell/startupdisplay.h"

#include "base/commandline.h"
#include "base/utils.h"
#include "base/vertaal.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QMessageLogger>
#include <QString>
#include <QtGlobal>

namespace kelvo {

namespace {

std::string Environment(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// A named value as the line shows it: control characters, which could steer the terminal, as "?".
std::string Shown(const std::string &value)
{
    std::string shown = value;
    for (char &c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return shown;
}

struct HeldMessage {
    QtMsgType Type;
    std::string Category;
    QString Text;
};

struct WatchState {
    DisplayNamed Named;
    QtMessageHandler Previous = nullptr;
    std::vector<HeldMessage> Held;
};

WatchState *Watch = nullptr;

void Say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void Hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        Watch->Held.push_back(
            {type, context.category != nullptr ? context.category : "default", text});
        return;
    }
    // Qt gives up on the window system: "This application failed to start because no Qt
    // platform plugin could be initialized. Reinstalling the application may fix this problem."
    // with the platforms there are. Any other fatal error is Qt's own, shown as Qt shows it.
    const bool noPlatform = text.contains(QStringLiteral("platform plugin"));
    if (noPlatform) {
        std::fprintf(stderr, "%s\n", NoDisplayLine(Watch->Named).c_str());
    }
    const DisplayNamed &named = Watch->Named;
    const bool anyNamed =
        !named.Platform.empty() || !named.Display.empty() || !named.WaylandDisplay.empty();
    if (!noPlatform || anyNamed) {
        for (const HeldMessage &held : Watch->Held) {
            Say(held.Text);
        }
    }
    if (!noPlatform) {
        Say(text);
        std::fflush(stderr);
        std::abort();
    }
    // Qt names the platforms it has on the last line of its message.
    if (anyNamed) {
        const QString trimmed = text.trimmed();
        const qsizetype lineStart = trimmed.lastIndexOf(QLatin1Char('\n'));
        if (lineStart >= 0 && trimmed.mid(lineStart + 1).contains(QLatin1Char(':'))) {
            Say(trimmed.mid(lineStart + 1));
        }
    }
    std::fflush(stderr);
    // The application object is half made: nothing of the program may run any more.
    std::_Exit(commandline::ExitNoDisplay);
}

} // namespace

DisplayNamed DisplayFromEnvironment(std::string program, const std::string &platformArgument,
                                    const std::string &displayArgument)
{
    DisplayNamed named;
    named.Program = std::move(program);
    named.Platform = !platformArgument.empty() ? platformArgument : Environment("QT_QPA_PLATFORM");
    named.Display = !displayArgument.empty() ? displayArgument : Environment("DISPLAY");
    named.WaylandDisplay = Environment("WAYLAND_DISPLAY");
    return named;
}

std::string NoDisplayLine(const DisplayNamed &named)
{
    std::string what;
    const auto add = [&what](const char *name, const std::string &value) {
        if (!value.empty()) {
            what += (what.empty() ? "" : ", ") + std::string(name) + " " + Shown(value);
        }
    };
    add("platform", named.Platform);
    add("DISPLAY", named.Display);
    add("WAYLAND_DISPLAY", named.WaylandDisplay);
    if (what.empty()) {
        what = vertaal("commandline", "DISPLAY en WAYLAND_DISPLAY zijn leeg");
    }
    return named.Program + ": " +
           WithArg(vertaal("commandline", "geen beeldscherm voor de vensters (%1). Zonder "
                                          "beeldscherm rekent kelvo-rate: kelvo-rate --help."),
                   what);
}

DisplayWatch::DisplayWatch(DisplayNamed named)
{
    static WatchState state;
    state = WatchState{std::move(named), nullptr, {}};
    Watch = &state;
    state.Previous = qInstallMessageHandler(Hold);
}

DisplayWatch::~DisplayWatch()
{
    End();
}

void DisplayWatch::End()
{
    if (!m_watching) {
        return;
    }
    m_watching = false;
    qInstallMessageHandler(Watch->Previous);
    std::vector<HeldMessage> held = std::move(Watch->Held);
    Watch = nullptr;
    for (const HeldMessage &message : held) {
        const QMessageLogger logger(nullptr, 0, nullptr, message.Category.c_str());
        switch (message.Type) {
        case QtDebugMsg:
            logger.debug("%s", qUtf8Printable(message.Text));
            break;
        case QtInfoMsg:
            logger.info("%s", qUtf8Printable(message.Text));
            break;
        case QtWarningMsg:
            logger.warning("%s", qUtf8Printable(message.Text));
            break;
        case QtCriticalMsg:
        case QtFatalMsg:
            logger.critical("%s", qUtf8Printable(message.Text));
            break;
        }
    }
}

} // namespace kelvo
