// Narration: the lines command and crew say to the pilot, kept in narration.tsv and keyed by
// mission and line number, each with its kind; another language's table over it
// (narration.LANG.tsv) says the same rows in that language.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace sortie {

struct NarrationLine {
    std::string kind;
    std::string text;
    int row = 0;  // where it stands in the table
};

class Narration {
public:
    // Reads the table (mission, line, kind, text, separated by tabs, after one heading row);
    // throws ContentError at a malformed row.
    static Narration parse(std::string_view text, const std::string& file);

    // Puts the rows of `translation` (read from `file`) over these; each must be a row of this
    // table and of the same kind, or it is a ContentError at its row. Rows it leaves out keep
    // their text here.
    void translate(const Narration& translation, const std::string& file);

    const NarrationLine* find(int mission, int line) const;
    const std::map<std::pair<int, int>, NarrationLine>& all() const { return lines_; }

    // The shortest and longest a line may be.
    static constexpr std::size_t kShortest = 7, kLongest = 100;

private:
    std::map<std::pair<int, int>, NarrationLine> lines_;
};

}  // namespace sortie
