// The words table and the language: the choice from the environment, the faults of a table at
// their row and column, a translation laid over English, and the shipped tables in full.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/content_error.h"
#include "engine/language.h"
#include "engine/word_table.h"
#include "headless/asset_paths.h"
#include "missions/narration.h"

namespace sortie {
namespace {

// These tests pin how the language is chosen, the exact wording and place of table faults, how a
// translation is laid over a base table, and that the shipped tables are complete. Tables are
// mostly parsed from literals inside each test, and fault_of turns a thrown ContentError into its
// message, so a fault compares as one string holding file, row and column. The last test instead
// loads the real files from the assets folder through read, and depends on the partial
// translations that the earlier tests allow.
std::string read(const std::string& path) {
    // Binary mode keeps carriage returns as they stand in the file. A file that cannot be opened
    // yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What a call throws, or "" when it throws nothing.
template <class F>
std::string fault_of(F&& f) {
    // Only a ContentError becomes a message; another exception passes through and fails the test
    // that called.
    try {
        f();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(Language, ComesFromSortieLangThenTheLocaleVariablesInTheirOrder) {
    const std::vector<std::string> have{"en", "es"};
    struct Case {
        LocaleVariables vars;  // SORTIE_LANG, LC_ALL, LC_MESSAGES, LANG, the browser's list
        const char* language;
    };
    // The fields are asked in the order SORTIE_LANG, browser list, LC_ALL, LC_MESSAGES, LANG, and
    // the first that is not empty decides. Only the part before '_', '-', '.' or '@' counts, in
    // either case, so "ES_es" and "es-419" both give "es". A deciding value with no match gives
    // English and does not fall through: "klingon" wins over LANG=es_ES, and the list "fr,de" over
    // es_ES.UTF-8.
    const Case cases[] = {
        {{"", "", "", "", ""}, "en"},
        {{"", "", "", "es_ES.UTF-8", ""}, "es"},
        {{"", "", "", "es_MX", ""}, "es"},
        {{"", "", "", "es", ""}, "es"},
        {{"", "", "", "ES_es", ""}, "es"},
        {{"", "", "", "C", ""}, "en"},
        {{"", "", "", "POSIX", ""}, "en"},
        {{"", "", "", "C.UTF-8", ""}, "en"},
        {{"", "", "", "fr_FR.UTF-8", ""}, "en"},
        {{"", "", "", "de_DE@euro", ""}, "en"},
        {{"", "", "es_ES.UTF-8", "en_GB.UTF-8", ""}, "es"},   // LC_MESSAGES over LANG
        {{"", "es_AR", "en_US", "en_US", ""}, "es"},          // LC_ALL over both
        {{"", "C", "es_ES", "es_ES", ""}, "en"},              // the first set decides, even C
        {{"", "fr_FR", "", "es_ES", ""}, "en"},               // ... even a language the game lacks
        {{"es", "C", "C", "C", ""}, "es"},                    // SORTIE_LANG over all
        {{"en", "es_ES", "es_ES", "es_ES", ""}, "en"},
        {{"es-419", "", "", "", ""}, "es"},
        {{"klingon", "", "", "es_ES", ""}, "en"},
        // A browser: the first of its languages the game has, over the system's.
        {{"", "", "", "en_US.UTF-8", "fr-FR,es-ES,en"}, "es"},
        {{"", "", "", "es_ES.UTF-8", "en-US,es"}, "en"},
        {{"", "", "", "es_ES.UTF-8", "fr,de"}, "en"},
        {{"en", "", "", "", "es-ES"}, "en"},
    };
    for (const Case& c : cases) {
        // The rows share this one assertion, so the streamed values are what tells which row
        // failed.
        EXPECT_EQ(choose_language(c.vars, have), c.language)
            << "SORTIE_LANG=" << c.vars.sortie_lang << " LC_ALL=" << c.vars.lc_all << " LC_MESSAGES=" << c.vars.lc_messages
            << " LANG=" << c.vars.lang << " browser " << c.vars.browser_languages;
    }
}

TEST(Language, TheShippedAssetsHaveEnglishAndSpanish) {
    // The comparison is of whole vectors, so the order counts too, and a newly shipped language
    // has to be added here.
    EXPECT_EQ(languages_in(assets_beside_executable()), (std::vector<std::string>{"en", "es"}));
}

TEST(WordTable, ABrokenRowIsAFaultAtItsRowAndColumn) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Rows and columns count from 1, the header is row 1, and a tab is one column. In "menu.go"
    // the key takes columns 1 to 7 and the tab 8, so the text starts at 9 and a second tab after
    // "GO" stands at 11. Notes and blank lines still count as rows, which puts 'Menu.Go' at row 4.
    // The last case ends its lines with CR LF, and its only fault is the repeated key.
    const Case cases[] = {
        {"key\ttext\nmenu.go\n", "w.tsv:2:1: a row holds a key and its text, separated by a tab"},
        {"key\ttext\nmenu.go\tGO\tnow\n", "w.tsv:2:11: a row holds a key and its text, and no third field"},
        {"key\ttext\n# a note\n\nMenu.Go\tGO\n", "w.tsv:4:1: a key is written in small letters, digits, '_' and '.', not 'Menu.Go'"},
        {"key\ttext\nmenu.go\t\n", "w.tsv:2:9: the text is empty"},
        {"key\ttext\nmenu.go\t GO\n", "w.tsv:2:9: the text begins or ends with a space, which would not show"},
        {"key\ttext\nmenu.go\tGO {level\n", "w.tsv:2:12: a placeholder's '{' is not closed"},
        {"key\ttext\nmenu.go\tGO level}\n", "w.tsv:2:17: a '}' closes no placeholder"},
        {"key\ttext\nmenu.go\tGO {}\n", "w.tsv:2:12: a placeholder is named in small letters, digits and '_', not ''"},
        {"key\ttext\r\nmenu.go\tGO\r\nmenu.go\tGO\r\n", "w.tsv:3:1: 'menu.go' is given twice; first at row 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(fault_of([&] { WordTable::parse(c.text, "w.tsv"); }), c.fault) << c.text;
}

TEST(WordTable, APhraseFillsItsPlaceholdersAndMustNameExactlyThoseTheCodeFills) {
    const WordTable table = WordTable::parse(
        "key\ttext\nscore\tScore: {score}\ntwice\t{a} and {b}, then {a}\nnone\tGET READY\n", "w.tsv");
    // The constructor checks the names against the row's placeholders; the call then supplies the
    // values in the order of those names.
    EXPECT_EQ(Phrase(table, "score", {"score"})({"12"}), "Score: 12");
    // Values follow the order of the names given, not of the text: b is "2" and a is "1", and a is
    // filled in at both its places.
    EXPECT_EQ(Phrase(table, "twice", {"b", "a"})({"2", "1"}), "1 and 2, then 1");
    EXPECT_EQ(Phrase(table, "none").text(), "GET READY");
    std::string kept = "old";
    // The old content of the string is replaced, not appended to.
    Phrase(table, "score", {"score"}).fill_into(kept, {"7"});
    EXPECT_EQ(kept, "Score: 7");

    // A row that does not exist has no position, so this fault names the file alone.
    EXPECT_EQ(fault_of([&] { Phrase(table, "level", {"level"}); }), "w.tsv: no row 'level', which the game shows");
    // Column 14 is the '{' itself: "score" and its tab take 6 columns, "Score: " takes 7 more.
    EXPECT_EQ(fault_of([&] { Phrase(table, "score", {"points"}); }), "w.tsv:2:14: the game fills in {points} here, not {score}");
    // A placeholder that is left out has no place of its own, so the fault points to where the
    // text starts, column 6 after "none" and the tab.
    EXPECT_EQ(fault_of([&] { Phrase(table, "none", {"wave"}); }), "w.tsv:4:6: the text leaves out {wave}, which the game fills in here");
}

TEST(WordTable, ATranslationGoesOverEnglishKeyForKey) {
    WordTable table = WordTable::parse("key\ttext\nscore\tScore: {score}\nquit\tQUIT\n", "words.tsv");
    // Each table is parsed under its own file name, which lets a later fault name both the
    // translation and the base.
    table.translate(WordTable::parse("key\ttext\nscore\tPuntos: {score}\n", "words.es.tsv"));
    EXPECT_EQ(Phrase(table, "score", {"score"})({"3"}), "Puntos: 3");
    EXPECT_EQ(Phrase(table, "quit").text(), "QUIT");  // left out: still English

    // A fault of the translation is told at its own row.
    EXPECT_EQ(fault_of([&] { table.translate(WordTable::parse("key\ttext\n\nquitt\tSALIR\n", "words.es.tsv")); }),
              "words.es.tsv:3:1: 'quitt' is not a key of words.tsv");
    // The placeholders must agree with the base row, because the code fills the same names
    // whichever language is shown. The column is the start of the text, 7, not that of the brace.
    EXPECT_EQ(fault_of([&] { table.translate(WordTable::parse("key\ttext\nscore\tPuntos: {puntos}\n", "words.es.tsv")); }),
              "words.es.tsv:2:7: the text fills in {puntos} where words.tsv:2 fills in {score}");
    EXPECT_EQ(fault_of([&] { table.translate(WordTable::parse("key\ttext\nscore\tPuntos\n", "words.es.tsv")); }),
              "words.es.tsv:2:7: the text fills in none where words.tsv:2 fills in {score}");
}

// Rows are matched by mission and line number together. A translation may leave rows out, and
// those keep the base text, but it may neither add a row nor change a kind.
TEST(Narration, ATranslationSaysTheSameRowsOfTheSameKinds) {
    Narration n = Narration::parse("mission\tline\tkind\ttext\n1\t1\tbriefing\tWelcome aboard!\n1\t2\ttip\tShort taps.\n", "n.tsv");
    n.translate(Narration::parse("mission\tline\tkind\ttext\n1\t1\tbriefing\t¡Bienvenido!\n", "n.es.tsv"), "n.es.tsv");
    EXPECT_EQ(n.find(1, 1)->text, "¡Bienvenido!");
    EXPECT_EQ(n.find(1, 2)->text, "Short taps.");
    EXPECT_EQ(fault_of([&] { n.translate(Narration::parse("mission\tline\tkind\ttext\n1\t3\ttip\tToques cortos.\n", "n.es.tsv"), "n.es.tsv"); }),
              "n.es.tsv:2:1: mission 1 line 3 is not a row of the game's own narration");
    // Column 5 is the kind field: two one-digit numbers and two tabs come before it.
    EXPECT_EQ(fault_of([&] { n.translate(Narration::parse("mission\tline\tkind\ttext\n1\t2\tbriefing\tToques cortos.\n", "n.es.tsv"), "n.es.tsv"); }),
              "n.es.tsv:2:5: mission 1 line 2 is a tip line, not a briefing line");
}

// Every language the game ships says every word and every narration line: none falls back.
TEST(ShippedWords, EveryLanguageCoversEveryKeyAndEveryNarrationRow) {
    const std::string assets = assets_beside_executable();
    const WordTable english = WordTable::parse(read(assets + "words.tsv"), "words.tsv");
    const Narration told = Narration::parse(read(assets + "missions/narration.tsv"), "narration.tsv");
    const std::vector<std::string> languages = languages_in(assets);
    // With English alone the loop below would check nothing and the test would still pass.
    ASSERT_GT(languages.size(), 1u);
    for (const std::string& language : languages) {
        if (language == "en") continue;
        const std::string words_file = "words." + language + ".tsv", narration_file = "missions/narration." + language + ".tsv";
        const WordTable words = WordTable::parse(read(assets + words_file), words_file);
        // A fresh copy for each language keeps one translation from being laid over another.
        WordTable laid = english;
        laid.translate(words);  // its keys are English's, with the same placeholders
        // translate accepts missing keys, so coverage needs its own check. It asks the translation
        // alone, since the laid table holds every English key anyway.
        for (const auto& [key, entry] : english.all()) EXPECT_TRUE(words.all().count(key)) << words_file << " lacks " << key;
        // Checked before reading, because read gives an empty string for a missing file and the
        // fault would then be a less telling one.
        ASSERT_TRUE(std::filesystem::is_regular_file(assets + narration_file)) << narration_file;
        const Narration lines = Narration::parse(read(assets + narration_file), narration_file);
        Narration both = told;
        both.translate(lines, narration_file);
        // The key is the pair of mission and line. The search is in lines, not in both, where an
        // untranslated row would be hidden by its English text.
        for (const auto& [at, line] : told.all()) {
            EXPECT_TRUE(lines.find(at.first, at.second)) << narration_file << " lacks mission " << at.first << " line " << at.second;
        }
    }
}

}  // namespace
}  // namespace sortie
