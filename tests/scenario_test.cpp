// The scenario language: what it accepts, and where it says a bad scenario goes wrong.
#include <gtest/gtest.h>

#include "headless/scenario.h"

namespace sortie {
namespace {

TEST(Scenario, ReadsCommandsSeparatedBySemicolonsAndLinesWithComments) {
    // Commands are numbered across the whole text, and the comment line yields none: two from the
    // first line, two from the third, one from the fourth and three from the last make eight.
    const auto s = Scenario::parse("wait 2.5; press start\n# a comment\npress mission:16 ; tap\n"
                                   "until-idle max 30\nautopilot hold; invulnerable on; ad reward coins 5",
                                   "s.txt");
    ASSERT_EQ(s.commands.size(), 8u);
    EXPECT_EQ(s.commands[0].kind, Command::Kind::Wait);
    EXPECT_EQ(s.commands[0].seconds, 2.5);
    EXPECT_EQ(s.commands[2].args, std::vector<std::string>{"mission:16"});
    EXPECT_EQ(s.commands[2].line, 3);
    EXPECT_EQ(s.commands[3].kind, Command::Kind::Tap);
    // Columns count from 1 within the line, not within the command: "press mission:16 ; " fills
    // 19, so tap starts at 20.
    EXPECT_EQ(s.commands[3].column, 20);
    EXPECT_EQ(s.commands[4].seconds, 30);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(s.commands[7].args, (std::vector<std::string>{"reward", "coins", "5"}));
}

TEST(Scenario, AByteOrderMarkAtTheStartIsNotAWord) {
    // The last hex escape ends only because 'w' is not a hex digit; a word beginning with a to f
    // would be swallowed into it.
    const auto s = Scenario::parse("\xEF\xBB\xBFwait 1; tap", "s.txt");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, Command::Kind::Wait);
    // The mark's three bytes don't shift the column.
    EXPECT_EQ(s.commands[0].column, 1);
}

struct BadCase {
    std::string text;
    const char* message;  // the whole message, place first
};

class BadScenario : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadScenario, NamesTheFileLineAndColumn) {
    try {
        Scenario::parse(GetParam().text, "run.scn");
        // Reached only when parse returns without throwing.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The column points at the offending word, as in "tap; tap twice", where 'twice' starts at 10;
// when arguments are missing it points at the command itself.
INSTANTIATE_TEST_SUITE_P(Cases, BadScenario, ::testing::Values(
    BadCase{"wait 1\n  fly 3", "run.scn:2:3: unknown command 'fly'"},
    BadCase{"wait soon", "run.scn:1:6: expected seconds, found 'soon'"},
    BadCase{"wait -1", "run.scn:1:6: expected seconds, found '-1'"},
    BadCase{"wait 1e300", "run.scn:1:6: expected seconds, found '1e300'"},
    BadCase{"wait", "run.scn:1:1: 'wait' needs more arguments"},
    BadCase{"tap; tap twice", "run.scn:1:10: unexpected 'twice'"},
    BadCase{"press mission:100", "run.scn:1:7: no control is called 'mission:100'"},
    BadCase{"press link:02", "run.scn:1:7: no control is called 'link:02'"},
    BadCase{"autopilot fast", "run.scn:1:11: expected off|hold|heights|evade, found 'fast'"},
    BadCase{"reaction soon", "run.scn:1:10: expected ticks from 0 to 600, found 'soon'"},
    BadCase{"reaction -1", "run.scn:1:10: expected ticks from 0 to 600, found '-1'"},
    BadCase{"until-idle 30", "run.scn:1:1: 'until-idle' takes 'max SECONDS'"},
    BadCase{"ad reward coins", "run.scn:1:1: 'ad reward' takes NAME AMOUNT"},
    BadCase{"ad exploded", "run.scn:1:4: no ad event is called 'exploded'"},
    // A message stays one short line, however long the word it is about.
    BadCase{"press " + std::string(1000000, 'x'),
            "run.scn:1:7: no control is called 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' (1000000 characters)"},
    BadCase{"wait 1; \xEF\xBB\xBFtap", "run.scn:1:9: unknown command '\xEF\xBB\xBFtap'"}));

}  // namespace
}  // namespace sortie
