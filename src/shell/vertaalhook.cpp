#include "shell/vertaalhook.h"

#include "base/vertaal.h"

#include <memory>

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace kelvo {

void InstallVertaalHook()
{
    SetVertaler([](std::string_view context, std::string_view text) {
        // Contexts and source texts are UTF-8; translate wants a null-terminated context and
        // source, so both are copied first.
        const std::string ctx(context);
        const std::string src(text);
        return QCoreApplication::translate(ctx.c_str(), src.c_str()).toStdString();
    });
}

bool InstallCommandLineVertaalHook(bool english)
{
    if (!english) {
        SetVertaler({});
        return true;
    }
    // Without an application object no translator can be installed: the lookup asks the
    // translation itself. It lives as long as the program, as a lookup may come at any time.
    static const std::shared_ptr<QTranslator> translator = [] {
        auto loaded = std::make_shared<QTranslator>();
        if (!loaded->load(QStringLiteral(":/i18n/kelvo_en.qm")))
            loaded.reset();
        return loaded;
    }();
    if (translator == nullptr) {
        SetVertaler({});
        return false;
    }
    SetVertaler([](std::string_view context, std::string_view text) {
        const std::string ctx(context);
        const std::string src(text);
        const QString translated = translator->translate(ctx.c_str(), src.c_str());
        return translated.isEmpty() ? src : translated.toStdString();
    });
    return true;
}

bool CommandLineInEnglish()
{
    return QLocale::system().language() != QLocale::Dutch;
}

} // namespace kelvo
