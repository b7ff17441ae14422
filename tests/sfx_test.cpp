// Tests for the sound synthesiser and for the game sounds it renders: file
// format, recipe error reporting, loop seams, and the properties the game
// relies on (lengths, levels, where the crash's impact falls).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <unistd.h>
#include <vector>

#include "sfx/audio.hpp"
#include "sfx/error.hpp"
#include "sfx/notes.hpp"
#include "sfx/recipe.hpp"
#include "sfx/render.hpp"
#include "sfx/tool.hpp"
#include "sfx/wav.hpp"

namespace {

namespace fs = std::filesystem;
using Samples = std::vector<double>;

// Follows a sound from recipe text through parsing and rendering to samples, and on to the WAV
// bytes and files the tool writes. Short recipes written in the tests pin down error positions,
// looping and trimming; the game's own recipes are then rendered and measured. Those measurements
// share a cache of finished sounds and a few helpers that turn seconds into sample indexes and
// levels into decibels. The recipe directory comes from the build if it sets one, or else is found
// relative to this source file.
fs::path recipe_dir() {
#ifdef SORTIE_SOUND_RECIPE_DIR
    return SORTIE_SOUND_RECIPE_DIR;
#else
    return fs::path(__FILE__).parent_path().parent_path() / "assets" / "sounds";
#endif
}

// A file that cannot be opened reads as empty text, so the failure shows up later, in whatever
// uses the text.
std::string read_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Rendering the music is the slow part, so each game sound is made once.
const Samples& game_sound(const std::string& name) {
    // Map entries stay where they are when others are added, so the references handed out remain
    // valid while more sounds are made. The music test holds three at once.
    static std::map<std::string, Samples> cache;
    auto found = cache.find(name);
    if (found == cache.end()) {
        const std::string text = read_text(recipe_dir() / (name + ".sfx"));
        found = cache.emplace(name, sfx::render(sfx::parse_recipe(text))).first;
    }
    return found->second;
}

std::size_t at(double seconds) {
    // Rounding keeps a product that lands a hair under a whole number from losing a sample. At
    // 44100 Hz, 0.01 s is 441 samples.
    return static_cast<std::size_t>(std::llround(seconds * sfx::kSampleRate));
}

// The floor of 1e-12 makes pure silence -240 dB instead of minus infinity. Half of full scale is
// about -6 dB.
double to_db(double level) { return 20.0 * std::log10(std::max(level, 1e-12)); }

// The end is cut to the length of the sound, and a range that starts past it gives 0.
double peak(const Samples& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    double p = 0.0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i) p = std::max(p, std::abs(x[i]));
    return p;
}

// Unlike peak(), this does not cut the range: `to` must not pass the end of the sound and must be
// greater than `from`, or the division is by zero.
double rms(const Samples& x, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// A sound that swings evenly around zero has a mean near 0; anything else is a constant offset.
// The sound must not be empty.
double mean(const Samples& x) {
    double sum = 0.0;
    for (const double s : x) sum += s;
    return sum / static_cast<double>(x.size());
}

double largest_step(const Samples& x) {
    double step = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::abs(x[i] - x[i - 1]));
    return step;
}

// A loop plays its last sample then its first: that jump must look like any
// other step inside the sound, and the very first play must start near 0.
void expect_seamless_loop(const Samples& x) {
    EXPECT_LE(std::abs(x.back() - x.front()), largest_step(x));
    EXPECT_LT(std::abs(x.front()), 0.02 * peak(x));
}

// Puts the bytes together lowest first, as WAV stores them, whatever the byte order of the
// machine: 44 AC 00 00 in hex is 44100.
std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t i) {
    return static_cast<std::uint32_t>(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | b[i + 3] << 24);
}
std::uint16_t u16_at(const std::vector<std::uint8_t>& b, std::size_t i) {
    return static_cast<std::uint16_t>(b[i] | b[i + 1] << 8);
}

TEST(Wav, IsMono16BitPcmWithClampedSamples) {
    const Samples samples{0.0, 1.0, -1.0, 2.0};
    const std::vector<std::uint8_t> b = sfx::encode_wav(samples, 44100);
    // A 44-byte header and 2 bytes for each of the four samples make 52 bytes.
    ASSERT_EQ(b.size(), 44u + 2 * samples.size());
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself, so it is 44 here.
    EXPECT_EQ(u32_at(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32_at(b, 16), 16u);
    EXPECT_EQ(u16_at(b, 20), 1);  // PCM
    EXPECT_EQ(u16_at(b, 22), 1);  // mono
    EXPECT_EQ(u32_at(b, 24), 44100u);
    // Bytes per second: 44100 samples of one channel at 2 bytes.
    EXPECT_EQ(u32_at(b, 28), 88200u);
    EXPECT_EQ(u16_at(b, 32), 2);
    EXPECT_EQ(u16_at(b, 34), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(u32_at(b, 40), 2 * samples.size());
    EXPECT_EQ(static_cast<std::int16_t>(u16_at(b, 44)), 0);
    EXPECT_EQ(static_cast<std::int16_t>(u16_at(b, 46)), 32767);
    // Full scale is 32767 both ways, so -1.0 does not reach -32768. The sample of 2.0 is held at
    // 32767 instead of wrapping round.
    EXPECT_EQ(static_cast<std::int16_t>(u16_at(b, 48)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(u16_at(b, 50)), 32767);
}

TEST(Notes, NamesMapToEqualTemperament) {
    // Each semitone multiplies the frequency by the twelfth root of 2, so C4, nine semitones below
    // A4, is 440 * 2^(-9/12) = 261.6256. A name needs a capital letter from A to G and a one-digit
    // octave; "Cb" is refused for its missing octave.
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"A4", 440.0}, {"C4", 261.6256}, {"F#3", 184.9972}, {"Bb2", 116.5409},
        {"C0", 16.3516}, {"H4", std::nullopt}, {"C", std::nullopt}, {"Cb", std::nullopt},
        {"a4", std::nullopt}, {"C#45", std::nullopt},
    };
    for (const auto& [name, hz] : cases) {
        const std::optional<double> got = sfx::note_frequency(name);
        ASSERT_EQ(got.has_value(), hz.has_value()) << name;
        if (hz) {
            EXPECT_NEAR(*got, *hz, 1e-3) << name;
        }
    }
}

TEST(RecipeErrors, PointAtTheOffendingToken) {
    const std::string tune =
        "tempo 120\nbars 1\ninstrument pipe\n  layer\n    osc sine\n"
        "    adsr 0.01 0.1 0.5 0.1\n  end\nend\npattern p steps=4\n";
    struct Case {
        std::string text;
        int line, col;
        std::string message;
    };
    // Lines and columns count from 1, and a column points at the token at fault: in "  pipe C4 .
    // H4 ." the H4 starts at column 13. A layer that is never closed is reported where it opens,
    // not at the end of the text.
    const std::vector<Case> cases{
        {"length 1\nlayer\n  osc sine\n  freq 440\n", 2, 1, "missing its 'end'"},
        {"length 1\nend\n", 2, 1, "'end' without"},
        {"length soon\n", 1, 8, "expected a number"},
        {"length 1\nwobble 3\n", 2, 1, "unknown directive 'wobble'"},
        {"length 1\nlayer\n  osc sawtooth\n  freq 440\nend\n", 3, 7, "unknown oscillator"},
        {"length 1\nlayer\n  osc sine\n  freq 0:440 0.1:oops\nend\n", 4, 18, "expected a number"},
        {"length 1\nlayer\n  osc sine\n  freq 440\n  lowpass 800 q=0\nend\n", 5, 17, "outside"},
        {"length 1\nlayer\n  osc sine\n  freq 440\n  lowpass 800 slope=2\nend\n", 5, 15,
         "no option 'slope'"},
        {"length 1\nloop\nlayer\n  osc sine\n  freq 0:100 1:200\nend\n", 5, 3, "looping sound"},
        {"length 1\nloop period=0.3\nlayer\n  osc noise\nend\n", 2, 1, "divide"},
        {"length 1\nkeep 0.5 1.5\nlayer\n  osc noise\nend\n", 2, 1, "FROM < TO <= the length"},
        {"length 1\nkeep 0.5 0.5\nlayer\n  osc noise\nend\n", 2, 1, "FROM < TO <= the length"},
        {tune + "  pipe C4 . .\nend\nsong p\n", 10, 3, "row has 3 steps"},
        {tune + "  pipe - C4 . .\nend\nsong p\n", 10, 8, "no note to hold"},
        {tune + "  pipe C4 . H4 .\nend\nsong p\n", 10, 13, "unknown step 'H4'"},
        {tune + "  pipe x . . .\nend\nsong p\n", 10, 8, "give a note"},
        {tune + "  drum C4 . . .\nend\nsong p\n", 10, 3, "unknown instrument 'drum'"},
        {tune + "  pipe C4 . . .\nend\nsong p p\n", 12, 1, "lasts 2 bars"},
    };
    for (const Case& c : cases) {
        try {
            sfx::parse_recipe(c.text);
            // Recorded without stopping, so the remaining cases still run when one bad recipe is
            // accepted.
            ADD_FAILURE() << "accepted:\n" << c.text;
        } catch (const sfx::RecipeError& e) {
            EXPECT_EQ(e.where().line, c.line) << e.what() << "\n" << c.text;
            EXPECT_EQ(e.where().col, c.col) << e.what() << "\n" << c.text;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << "\n" << c.text;
        }
    }
}

TEST(Tool, ReportsFileLineColumnAndStillConvertsTheRest) {
    // The process id keeps test runs going on at the same time out of each other's files. The
    // directory is emptied first in case an earlier run with the same id left one behind.
    const fs::path dir = fs::path(testing::TempDir()) / ("sortie_sfx_tool_test." + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary, closed at the end of the statement, so the recipe is fully on
    // disk before the tool reads it.
    std::ofstream(dir / "good.sfx") << "length 0.01\nlayer\n  osc sine\n  freq 440\nend\n";
    std::ofstream(dir / "bad.sfx") << "length 0.01\n  wobble\n";

    std::ostringstream err;
    // One bad recipe makes the result 1, even though the good one is converted.
    EXPECT_EQ(sfx::run_tool(dir, dir / "out", err), 1);
    EXPECT_NE(err.str().find((dir / "bad.sfx").string() + ":2:3: unknown directive"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(fs::file_size(dir / "out" / "good.wav"), 44u + 2 * 441);
    EXPECT_FALSE(fs::exists(dir / "out" / "bad.wav"));
    EXPECT_FALSE(fs::exists(dir / "out" / "good.wav.part"));
    fs::remove_all(dir);
}

// A sound the game plays only part of is written as that part, and the tool says where it
// begins, so the game can still play it "from 6.5 s".
TEST(Tool, WritesOnlyTheKeptStretchAndWhereItBegins) {
    const fs::path dir = fs::path(testing::TempDir()) / ("sortie_sfx_keep_test." + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "long.sfx") << "length 1\nkeep 0.25 0.5\nlayer\n  osc sine\n  freq 440\nend\n";
    std::ofstream(dir / "whole.sfx") << "length 0.01\nlayer\n  osc sine\n  freq 440\nend\n";

    std::ostringstream err;
    ASSERT_EQ(sfx::run_tool(dir, dir / "out", err), 0) << err.str();
    // From 0.25 to 0.5 s is 11025 samples, so the file is 44 + 22050 bytes.
    EXPECT_EQ(fs::file_size(dir / "out" / "long.wav"), 44u + 2 * at(0.25));
    // Compared as exact text, which fixes the order of the names and the spacing too. A sound
    // without a keep line starts at 0.
    EXPECT_EQ(read_text(dir / "out" / "sounds.json"),
              "{\"long\": {\"starts_at\": 0.25}, \"whole\": {\"starts_at\": 0}}\n");
    fs::remove_all(dir);
}

TEST(Loop, RepeatsEveryPeriodAndJoinsUpWithItself) {
    // None of these rates fits the period: in 0.1 s, 123 Hz makes 12.3 cycles and the tremolo 0.7.
    // The rendered samples must repeat all the same.
    const Samples x = sfx::render(sfx::parse_recipe(
        "length 0.5\nloop period=0.1\n"
        "layer\n  osc saw\n  freq 123\n  lowpass 500 q=2\n  tremolo rate=7 depth=0.5\nend\n"
        "layer\n  osc noise\n  bandpass 900 lfo=3 depth=1\n  gain -6\nend\n"));
    ASSERT_EQ(x.size(), at(0.5));
    const std::size_t period = at(0.1);
    double worst = 0.0;
    // Compares each sample with the one a period later, 4410 samples on. The first period is
    // included, so a filter still settling at the start would show up here.
    for (std::size_t i = 0; i + period < x.size(); ++i)
        worst = std::max(worst, std::abs(x[i] - x[i + period]));
    EXPECT_LT(worst, 1e-6);
    expect_seamless_loop(x);
}

TEST(Render, IsReproducible) {
    const std::string text = read_text(recipe_dir() / "explosion.sfx");
    // Renders twice from the text and not through the cache, which would compare a sound with
    // itself. Equality is exact, so nothing may carry over from one render to the next.
    EXPECT_EQ(sfx::render(sfx::parse_recipe(text)), sfx::render(sfx::parse_recipe(text)));
}

TEST(GameSounds, LastAsLongAsTheGameNeedsWithModerateCleanLevels) {
    struct Case {
        std::string name;
        double min_seconds, max_seconds;
        bool loops;
    };
    const std::vector<Case> cases{
        {"up", 0.1, 0.15, false},       {"cruise", 1.0, 1.5, true}, {"wind", 1.0, 1.5, true},
        {"explosion", 1.8, 2.5, false}, {"crash", 8.0, 10.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Samples& x = game_sound(c.name);
        EXPECT_GE(x.size(), at(c.min_seconds));
        EXPECT_LE(x.size(), at(c.max_seconds));
        // The two bounds hold the peak between about 0.45 and 0.89 of full scale.
        EXPECT_GE(to_db(peak(x)), -7.0);
        EXPECT_LE(to_db(peak(x)), -1.0);
        EXPECT_LT(std::abs(mean(x)), 1e-3) << "DC offset";
        if (c.loops) {
            expect_seamless_loop(x);
        } else {
            // A sound played once must start at exactly zero and end close to it, or it would
            // click at either end.
            EXPECT_EQ(x.front(), 0.0);
            EXPECT_LT(std::abs(x.back()), 1e-3);
        }
    }
}

TEST(GameSounds, UpIsAlmostSilentWhereTheGameCutsIt) {
    const Samples& x = game_sound("up");
    // 20 dB down means that what is left after 0.1 s peaks below a tenth of the loudest sample.
    EXPECT_LT(to_db(peak(x, at(0.1))), to_db(peak(x)) - 20.0);
}

TEST(GameSounds, CrashImpactFillsTheStretchTheGamePlays) {
    const Samples& x = game_sound("crash");
    std::size_t loudest = 0;
    double loudest_rms = 0.0;
    const std::size_t window = at(0.02);
    // Windows of 882 samples move on by half their length, so an impact split by the edge of one
    // falls inside the next. The place found is the start of a window, exact to about 0.01 s.
    for (std::size_t i = 0; i + window < x.size(); i += window / 2) {
        const double level = rms(x, i, i + window);
        if (level > loudest_rms) {
            loudest_rms = level;
            loudest = i;
        }
    }
    EXPECT_GE(loudest, at(6.45));
    EXPECT_LE(loudest, at(6.8));
    // 6 dB is about twice the level.
    EXPECT_GT(to_db(rms(x, at(6.5), at(7.5))), to_db(rms(x, 0, at(6.5))) + 6.0);
    EXPECT_GT(to_db(rms(x, at(7.3), at(7.5))), -40.0) << "debris has stopped by 7.5 s";
    EXPECT_GT(to_db(rms(x, at(0.5), at(6.4))), -40.0) << "the dive is missing";

    // The game's file holds the stretch it plays, 6.5 to 7.5 s, and a little to spare.
    const sfx::Recipe recipe = sfx::parse_recipe(read_text(recipe_dir() / "crash.sfx"));
    const Samples kept = sfx::kept_stretch(recipe, x);
    // A recipe with no keep line reads as 0 and fails here with a plain message.
    EXPECT_DOUBLE_EQ(recipe.keep_from.value_or(0), 6.5);
    EXPECT_GE(kept.size(), at(1.0));
    EXPECT_LE(kept.size(), at(1.2));
    // The kept stretch starts at 6.5 s, so its sample 13230, at 0.3 s, is sample 299880 of the
    // whole sound, at 6.8 s.
    EXPECT_EQ(kept[at(0.3)], x[at(6.8)]);
    EXPECT_LT(std::abs(kept.back()), 1e-3);
}

TEST(GameSounds, MusicStemsAlignLoopAndMixWithoutClipping) {
    const Samples& drums = game_sound("music1");
    const Samples& brass = game_sound("music2");
    const Samples& fife = game_sound("music3");
    ASSERT_EQ(drums.size(), brass.size());
    ASSERT_EQ(drums.size(), fife.size());
    const std::size_t bar = at(2.0);  // 4 beats at 120 BPM
    // Whole bars are needed by the loop below as well: rms() reads a full bar from each start and
    // does not check for the end.
    ASSERT_EQ(drums.size() % bar, 0u);

    for (const Samples* stem : {&drums, &brass, &fife}) {
        EXPECT_EQ(stem->front(), 0.0);
        EXPECT_LT(std::abs(stem->back()), 1e-3);
        for (std::size_t b = 0; b < stem->size(); b += bar)
            EXPECT_GT(to_db(rms(*stem, b, b + bar)), -45.0) << "silent bar at " << b / bar;
    }

    Samples mix(drums.size());
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = drums[i] + brass[i] + fife[i];
    // The three stems can sound together, so their sum must also stay below full scale, at most
    // about 0.89.
    EXPECT_LT(to_db(peak(mix)), -1.0);
}

}  // namespace
