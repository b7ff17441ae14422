// Choosing the language from the environment's locale names.
#include "engine/language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace sortie {

// Picks the game's language by matching locale names from the environment against the word files
// found in the assets folder. choose_language decides which variable counts, and first_available
// cuts each name down with language_of before looking it up. English is the answer when nothing
// matches, and languages_in lists it whether or not a file exists.
LocaleVariables locale_variables() {
    auto var = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    return {var("SORTIE_LANG"), var("LC_ALL"), var("LC_MESSAGES"), var("LANG"), var("SORTIE_BROWSER_LANGUAGES")};
}

// "es_ES.UTF-8" is cut at the underscore to "es"; "C" is too short and "POSIX" too long, so both
// give "".
std::string language_of(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or a browser's language-territory
    const std::size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool letters = code.size() >= 2 && code.size() <= 3 &&
                         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return letters ? code : "";
}

std::string first_available(const std::vector<std::string>& wanted, const std::vector<std::string>& available) {
    for (const std::string& name : wanted) {
        const std::string code = language_of(name);
        if (std::find(available.begin(), available.end(), code) != available.end()) return code;
    }
    return "en";
}

std::string choose_language(const LocaleVariables& vars, const std::vector<std::string>& available) {
    // An explicit choice the game lacks gives English and does not fall through to the browser or
    // system.
    if (!vars.sortie_lang.empty()) return first_available({vars.sortie_lang}, available);
    if (!vars.browser_languages.empty()) {
        std::vector<std::string> listed;
        // For "es,en", from goes 0, 3, 6 and stops past the size of 5; min turns "no more commas"
        // into the end of the text.
        for (std::size_t from = 0; from <= vars.browser_languages.size();) {
            const std::size_t comma = std::min(vars.browser_languages.find(',', from), vars.browser_languages.size());
            listed.push_back(vars.browser_languages.substr(from, comma - from));
            from = comma + 1;
        }
        return first_available(listed, available);
    }
    // The first one set decides, even when it names a language the game lacks: LC_ALL=C is
    // English whatever LANG says.
    for (const std::string* v : {&vars.lc_all, &vars.lc_messages, &vars.lang}) {
        if (!v->empty()) return first_available({*v}, available);
    }
    return "en";
}

std::vector<std::string> languages_in(const std::string& assets) {
    std::vector<std::string> found{"en"};
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields no entries instead of throwing, leaving
    // just English.
    for (const auto& file : std::filesystem::directory_iterator(assets, ec)) {
        const std::string name = file.path().filename().string();
        // Ten characters are "words." plus ".tsv": "words.es.tsv" has 12, leaving the 2 of "es".
        const std::string code = name.size() > 10 && name.rfind("words.", 0) == 0 && name.substr(name.size() - 4) == ".tsv"
                                     ? name.substr(6, name.size() - 10)
                                     : "";
        // Only codes language_of leaves unchanged are listed, as wanted names are compared in that
        // form; "words.ES.tsv" is passed over.
        if (!code.empty() && language_of(code) == code && code != "en") found.push_back(code);
    }
    // Directory order is unspecified, so the rest is sorted while English stays first.
    std::sort(found.begin() + 1, found.end());
    return found;
}

}  // namespace sortie
