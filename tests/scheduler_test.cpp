// The scheduler: exact tick counts, the order of routines due at the same tick, and teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/task.h"
#include "engine/task_scope.h"
#include "routine_log.h"

namespace sortie {
namespace {

Task waiter(Log& log, const char* name, std::vector<double> waits) {
    log.note(std::string(name) + " begins");
    for (double w : waits) {
        co_await log.s.wait(w);
        log.note(std::string(name) + " after " + std::to_string(w).substr(0, 4));
    }
}

TEST(Scheduler, RunsAtOnceUntilTheFirstWaitThenResumesOnTheExactTick) {
    Scheduler s;
    Log log{s, {}};
    waiter(log, "a", {1.0});
    EXPECT_EQ(log.lines, std::vector<std::string>{"0 a begins"});
    for (int i = 0; i < 59; ++i) s.advance();
    EXPECT_EQ(log.lines.size(), 1u) << "a one-second wait must not end before tick 60";
    s.advance();
    EXPECT_EQ(log.lines.back(), "60 a after 1.00");
    EXPECT_EQ(s.pending(), 0u);
}

TEST(Scheduler, InterleavesByDueTickThenByTheOrderTheyBeganToWait) {
    Scheduler s;
    Log log{s, {}};
    waiter(log, "a", {0.5, 0.5});     // due 30, 60
    waiter(log, "b", {1.0});          // due 60, began waiting after a's first wait
    waiter(log, "c", {0.1, 0.4});     // due 6, 30
    for (int i = 0; i < 70; ++i) s.advance();
    const std::vector<std::string> expected = {
        "0 a begins", "0 b begins", "0 c begins",
        "6 c after 0.10",
        "30 a after 0.50",   // a began its 0.5 wait before c began its 0.4 wait
        "30 c after 0.40",
        "60 b after 1.00",   // b's wait began at tick 0, a's second one at tick 30
        "60 a after 0.50",
    };
    EXPECT_EQ(log.lines, expected);
}

TEST(Scheduler, DestroysPendingRoutinesWithoutResumingThem) {
    struct Flag {
        bool* destroyed;
        ~Flag() { *destroyed = true; }
    };
    bool destroyed = false, resumed = false;
    {
        Scheduler s;
        [](Scheduler& sch, bool* d, bool* r) -> Task {
            Flag f{d};
            co_await sch.wait(10);
            *r = true;
        }(s, &destroyed, &resumed);
        s.advance();
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(resumed);
}

TEST(Scheduler, RoutinesEndedFromTheMiddleOfTheQueueLeaveTheRestInOrder) {
    Scheduler s;
    Log log{s, {}};
    TaskScope ended;
    // Forty routines with dues spread and repeated; every third one is ended at tick 1.
    std::vector<std::tuple<int, int>> kept;  // (due tick, start order) of those left
    std::vector<std::string> names(40);      // the routines keep pointers to their names
    for (int i = 0; i < 40; ++i) {
        const int due = 2 + (i * 7) % 13;
        names[i] = "r" + std::to_string(i);
        Task t = waiter(log, names[i].c_str(), {due / 60.0});
        if (i % 3 == 0) ended.adopt(std::move(t));
        else kept.emplace_back(due, i);
    }
    s.advance();
    ended.cancel();
    EXPECT_EQ(s.pending(), kept.size());
    log.lines.clear();
    for (int i = 0; i < 20; ++i) s.advance();
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected;
    for (auto [due, i] : kept) expected.push_back(std::to_string(due) + " r" + std::to_string(i) + " after " +
                                                  std::to_string(due / 60.0).substr(0, 4));
    EXPECT_EQ(log.lines, expected);
}

}  // namespace
}  // namespace sortie
