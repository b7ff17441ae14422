// The language the game speaks: the player's choice in SORTIE_LANG, else in a browser the first
// of its languages the game has words for, else the system's (LC_ALL, then LC_MESSAGES, then
// LANG, the first one set deciding), else English. A language is one the game has words for;
// any other, and "C" or "POSIX", means English.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sortie {

// The variables that say it, as the environment holds them ("" for one not set). The browser's
// page puts navigator.languages in SORTIE_BROWSER_LANGUAGES, comma-separated.
struct LocaleVariables {
    std::string sortie_lang, lc_all, lc_messages, lang, browser_languages;
};

// This process's.
LocaleVariables locale_variables();

// The language code a locale name gives: "es" for "es_ES.UTF-8", "es-MX", "ES" or "es"; "" for
// "C", "POSIX" and names that give none.
std::string language_of(std::string_view locale);

// The first of `wanted` (locale names, the most wanted first) that is one of `available`, or "en".
std::string first_available(const std::vector<std::string>& wanted, const std::vector<std::string>& available);

// The language these variables choose among `available`.
std::string choose_language(const LocaleVariables& vars, const std::vector<std::string>& available);

// The languages the game has words for in `assets`: English, and each words.LANG.tsv there.
std::vector<std::string> languages_in(const std::string& assets);

}  // namespace sortie
