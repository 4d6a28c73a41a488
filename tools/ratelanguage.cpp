#include "ratelanguage.h"

#include "base/vertaal.h"

#include <cstdlib>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>

namespace kelvo {
// The translation file, built into the program.
std::string_view EnglishTranslationFile();
} // namespace kelvo

namespace kelvo::ratelanguage {

struct Translations::Table {
    // Context and source joined by a byte no text holds.
    std::unordered_map<std::string, std::string> Texts;
};

namespace {

std::string Key(std::string_view context, std::string_view text)
{
    std::string key(context);
    key += '\x04';
    key += text;
    return key;
}

} // namespace

std::string LocaleLanguage(const char *lcAll, const char *lcMessages, const char *lang)
{
    for (const char *value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || *value == '\0') {
            continue;
        }
        const std::string locale(value);
        const std::string language = locale.substr(0, locale.find_first_of("_.@"));
        return language == "C" || language == "POSIX" || language.empty() ? "en" : language;
    }
    return "en";
}

Translations::Translations(std::string_view ts)
{
    auto table = std::make_shared<Table>();
    pugi::xml_document document;
    if (document.load_buffer(ts.data(), ts.size())) {
        for (const pugi::xml_node context : document.child("TS").children("context")) {
            const std::string name = context.child_value("name");
            for (const pugi::xml_node message : context.children("message")) {
                const pugi::xml_node translation = message.child("translation");
                const std::string type = translation.attribute("type").value();
                const std::string english = translation.child_value();
                if (!type.empty() || english.empty()) {
                    continue; // unfinished, vanished or obsolete
                }
                table->Texts.emplace(Key(name, message.child_value("source")), english);
            }
        }
    }
    m_table = std::move(table);
}

std::string Translations::Translate(std::string_view context, std::string_view text) const
{
    const auto found = m_table->Texts.find(Key(context, text));
    return found != m_table->Texts.end() ? found->second : std::string(text);
}

std::size_t Translations::Count() const
{
    return m_table->Texts.size();
}

void UseLocaleLanguage()
{
    if (LocaleLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")) ==
        "nl") {
        return;
    }
    const Translations english(EnglishTranslationFile());
    SetVertaler([english](std::string_view context, std::string_view text) {
        return english.Translate(context, text);
    });
}

} // namespace kelvo::ratelanguage
