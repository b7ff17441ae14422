// Batch conversion of a recipe folder.
#include "sfx/tool.hpp"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sfx/audio.hpp"
#include "sfx/error.hpp"
#include "sfx/recipe.hpp"
#include "sfx/render.hpp"
#include "sfx/wav.hpp"

namespace sfx {
namespace {

namespace fs = std::filesystem;

// Converts each .sfx recipe directly inside a folder to a WAV file and writes sounds.json with the
// time at which each file starts within its sound. run_tool checks the folders, passes the sorted
// recipes to convert one by one, and hands the starts they collected to write_starts. A recipe
// that fails is reported and skipped, so the others are still converted, but the exit code becomes
// 1.
std::vector<fs::path> find_recipes(const fs::path& dir) {
    std::vector<fs::path> recipes;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".sfx")
            recipes.push_back(entry.path());
    std::sort(recipes.begin(), recipes.end());
    return recipes;
}

// Where each sound's file begins in the sound's own time, for the game to play it from there.
using Starts = std::vector<std::pair<std::string, double>>;

void write_starts(const fs::path& path, const Starts& starts) {
    // Written under a temporary name and then renamed, so the old file stays in place while the
    // new one is being written.
    const fs::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << "{";
        for (std::size_t i = 0; i < starts.size(); ++i) {
            out << (i ? ", " : "") << '"' << starts[i].first << "\": {\"starts_at\": " << starts[i].second << '}';
        }
        out << "}\n";
        if (!out) throw std::runtime_error("cannot write " + part.string());
    }
    // The stream's scope has ended by now, so the file is closed before it is renamed.
    fs::rename(part, path);
}

bool convert(const fs::path& recipe_path, const fs::path& out_dir, Starts& starts, std::ostream& err) {
    std::ifstream file(recipe_path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
        err << recipe_path.string() << ": cannot read recipe\n";
        return false;
    }
    try {
        const Recipe recipe = parse_recipe(text.str());
        const std::vector<double> samples = kept_stretch(recipe, render(recipe));
        write_wav(out_dir / (recipe_path.stem().string() + ".wav"), samples, kSampleRate);
        // Reached only after the WAV is written, so a failed recipe gets no entry. Without 'keep'
        // the file starts at 0.
        starts.emplace_back(recipe_path.stem().string(), recipe.keep_from.value_or(0.0));
    } catch (const RecipeError& e) {
        err << recipe_path.string() << ':' << e.where().line << ':' << e.where().col << ": "
            << e.what() << '\n';
        return false;
    } catch (const std::exception& e) {
        err << recipe_path.string() << ": " << e.what() << '\n';
        return false;
    }
    return true;
}

}  // namespace

int run_tool(const fs::path& recipe_dir, const fs::path& out_dir, std::ostream& err) {
    std::error_code error;
    if (!fs::is_directory(recipe_dir, error)) {
        err << recipe_dir.string() << ": not a folder of recipes\n";
        return 1;
    }
    const std::vector<fs::path> recipes = find_recipes(recipe_dir);
    if (recipes.empty()) {
        err << recipe_dir.string() << ": no .sfx recipes found\n";
        return 1;
    }
    fs::create_directories(out_dir, error);
    if (error) {
        err << out_dir.string() << ": " << error.message() << '\n';
        return 1;
    }
    bool ok = true;
    Starts starts;
    // convert stands left of && so that it still runs once ok is false; swapped, the first failure
    // would skip all later recipes.
    for (const fs::path& recipe : recipes) ok = convert(recipe, out_dir, starts, err) && ok;
    try {
        write_starts(out_dir / "sounds.json", starts);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    return ok ? 0 : 1;
}

}  // namespace sfx
