#include "ratelanguage.h"

#include "base/vertaal.h"

#include <cstdlib>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <utility>

namespace kelvo {
// The translation file, built into the program.
std::string_view EnglishTranslationFile();
} // namespace kelvo

namespace kelvo::ratelanguage {

namespace {

// A text by its context and source, looked up without making a key: the reader's checks ask for
// a dozen texts per location, thousands of times in a batch.
using KeyView = std::pair<std::string_view, std::string_view>;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView &key) const noexcept
    {
        const std::size_t context = std::hash<std::string_view>{}(key.first);
        return context ^ (std::hash<std::string_view>{}(key.second) + 0x9e3779b97f4a7c15ULL +
                          (context << 6) + (context >> 2));
    }
    std::size_t operator()(const std::pair<std::string, std::string> &key) const noexcept
    {
        return (*this)(KeyView(key.first, key.second));
    }
};

struct KeyEqual {
    using is_transparent = void;
    template <typename A, typename B> bool operator()(const A &a, const B &b) const noexcept
    {
        return std::string_view(a.first) == std::string_view(b.first) &&
               std::string_view(a.second) == std::string_view(b.second);
    }
};

} // namespace

struct Translations::Table {
    std::unordered_map<std::pair<std::string, std::string>, std::string, KeyHash, KeyEqual> Texts;
};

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
                table->Texts.emplace(
                    std::pair<std::string, std::string>(name, message.child_value("source")),
                    english);
            }
        }
    }
    m_table = std::move(table);
}

std::string Translations::Translate(std::string_view context, std::string_view text) const
{
    const auto found = m_table->Texts.find(KeyView(context, text));
    return found != m_table->Texts.end() ? found->second : std::string(text);
}

std::size_t Translations::Count() const
{
    return m_table->Texts.size();
}

namespace {

// The English table, read from the translation file at the first text that needs it (by
// whichever thread asks first): a run that says nothing, a batch of sound locations or
// --version, does not read the file's thousands of texts.
const Translations &English()
{
    static const Translations english(EnglishTranslationFile());
    return english;
}

} // namespace

void UseLocaleLanguage()
{
    if (LocaleLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")) ==
        "nl") {
        return;
    }
    SetVertaler([](std::string_view context, std::string_view text) {
        return English().Translate(context, text);
    });
}

} // namespace kelvo::ratelanguage
