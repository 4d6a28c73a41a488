#pragma once

// The language kelvo-rate speaks: as the windows choose it, Dutch where the locale's language
// is Dutch and English elsewhere, with the English texts of the program's translation file
// (i18n/kelvo_en.ts, built into the program) passed to every text through vertaal().

#include <memory>
#include <string>
#include <string_view>

namespace kelvo::ratelanguage {

// The language of the locale ("nl", "en", ...): that of the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty; "en" for none and for "C" and "POSIX".
std::string LocaleLanguage(const char *lcAll, const char *lcMessages, const char *lang);

// The English translation of the translation file's text, by its context and Dutch source
// text: the table of every finished translation.
class Translations {
public:
    explicit Translations(std::string_view ts);
    // The translation, or the text itself where there is none.
    std::string Translate(std::string_view context, std::string_view text) const;
    std::size_t Count() const;

private:
    struct Table;
    std::shared_ptr<const Table> m_table;
};

// Installs the English translation when the locale's language is not Dutch (its table read when
// the first text is translated).
void UseLocaleLanguage();

} // namespace kelvo::ratelanguage
