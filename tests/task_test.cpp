// Routines awaiting routines, and the owners that end them: scopes, objects, the world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/task.h"
#include "engine/task_scope.h"
#include "routine_log.h"

namespace sortie {
namespace {

// Notes when the routine holding it is destroyed, however it ends.
struct EndNote {
    Log& log;
    std::string name;
    ~EndNote() { log.note(name + " gone"); }
};

// Waits each of `waits` in turn, noting its end; with `depth` > 0 it first awaits a routine of
// its own kind one level down.
Task step(Log& log, std::string name, std::vector<double> waits, int depth = 0) {
    if (depth > 0) co_await step(log, name + "'", waits, depth - 1);
    for (double w : waits) co_await log.s.wait(w);
    log.note(name + " ends");
}

// Awaits `awaited`, noting that it went on; notes its own destruction either way.
Task awaiting(Log& log, std::string name, Task awaited) {
    EndNote gone{log, name};
    co_await std::move(awaited);
    log.note(name + " goes on");
}

// Runs `ticks` ticks.
void run(Scheduler& s, int ticks) {
    for (int i = 0; i < ticks; ++i) s.advance();
}

TEST(AwaitingATask, TheAwaiterGoesOnTheMomentTheAwaitedRoutineFinishes) {
    struct Case {
        const char* what;
        std::vector<double> waits;
        int depth;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"finishes without suspending", {}, 0,
         {"0 sub ends", "0 main goes on", "0 main gone", "0 caller goes on", "30 rival ends"}},
        {"waits", {0.5}, 0,
         {"0 caller goes on", "30 sub ends", "30 main goes on", "30 main gone", "30 rival ends"}},
        // The rival began its wait at tick 0, before the last wait of main's sub-routine.
        {"awaits a routine that awaits another", {0.25}, 2,
         {"0 caller goes on", "15 sub'' ends", "30 sub' ends", "45 rival ends", "45 sub ends", "45 main goes on",
          "45 main gone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler s;
        Log log{s, {}};
        awaiting(log, "main", step(log, "sub", c.waits, c.depth));
        log.note("caller goes on");
        // Due at the same tick as the end of main's sub-routine: main goes on within the sub-routine's
        // last resumption, not as a routine queued behind the rival.
        step(log, "rival", {c.depth == 2 ? 0.75 : 0.5});
        run(s, 60);
        EXPECT_EQ(log.lines, c.expected);
        EXPECT_EQ(s.pending(), 0u);
    }
}

TEST(AwaitingATask, AKeptTaskTellsWhenItsRoutineIsDoneAndIsAwaitedAtOnceAfterwards) {
    Scheduler s;
    Log log{s, {}};
    Task kept = step(log, "sub", {0.1});
    EXPECT_FALSE(kept.done());
    run(s, 6);
    EXPECT_TRUE(kept.done());
    awaiting(log, "main", std::move(kept));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"6 sub ends", "6 main goes on", "6 main gone"}));
}

TEST(AwaitingATask, WhenTheAwaitedRoutineIsEndedItsAwaitersEndToo) {
    // Ended while awaited, or ended before the await came: either way its end never comes, and
    // neither may what its awaiters do after it.
    for (const bool ended_first : {false, true}) {
        SCOPED_TRACE(ended_first ? "ended before the await" : "ended while awaited");
        Scheduler s;
        Log log{s, {}};
        TaskScope owner;
        Task sub = owner.adopt(step(log, "sub", {1.0}));
        if (ended_first) owner.cancel();
        awaiting(log, "outer", awaiting(log, "inner", std::move(sub)));
        owner.cancel();
        run(s, 90);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"0 inner gone", "0 outer gone"}));
        EXPECT_EQ(s.pending(), 0u);
    }
}

TEST(AwaitingATask, AnEndedAwaiterEndsWhatItAwaitsUnlessAScopeOwnsThat) {
    for (const bool sub_owned : {false, true}) {
        SCOPED_TRACE(sub_owned ? "sub-routine in a scope of its own" : "sub-routine of the awaiter's own");
        Scheduler s;
        Log log{s, {}};
        TaskScope other;
        TaskScope run_scope;
        Task sub = step(log, "sub", {1.0});
        if (sub_owned) sub = other.adopt(std::move(sub));
        run_scope.adopt(awaiting(log, "main", std::move(sub)));
        run(s, 30);
        run_scope.cancel();
        EXPECT_EQ(s.pending(), sub_owned ? 1u : 0u);
        run(s, 60);
        std::vector<std::string> expected = {"30 main gone"};
        if (sub_owned) expected.push_back("60 sub ends");
        EXPECT_EQ(log.lines, expected);
    }
}

TEST(TaskScope, EndsTheRoutinesItOwnsWithoutResumingThemAndLeavesTheRestPlaying) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "scope destroyed" : "scope cancelled");
        Scheduler s;
        Log log{s, {}};
        auto scope = std::make_unique<TaskScope>();
        scope->adopt(awaiting(log, "a", step(log, "a-sub", {1.0})));
        scope->adopt(awaiting(log, "b", step(log, "b-sub", {0.2})));
        awaiting(log, "c", step(log, "c-sub", {1.0}));  // the world's
        EXPECT_EQ(scope->size(), 2u) << "a sub-routine belongs to its awaiter, not to the scope";
        run(s, 30);  // b has finished by now; a is still waiting
        EXPECT_EQ(scope->size(), 1u);
        if (destroyed) scope.reset();
        else scope->cancel();
        EXPECT_EQ(s.pending(), 1u) << "only the world's routine is left waiting";
        run(s, 60);
        const std::vector<std::string> expected = {"12 b-sub ends", "12 b goes on", "12 b gone", "30 a gone",
                                                   "60 c-sub ends", "60 c goes on", "60 c gone"};
        EXPECT_EQ(log.lines, expected);
    }
}

TEST(TaskScope, AdoptTakesARoutineFromItsFormerOwnerButNotAFinishedOne) {
    Scheduler s;
    Log log{s, {}};
    TaskScope first, second;
    Task kept = first.adopt(step(log, "sub", {1.0}));
    second.adopt(std::move(kept));
    EXPECT_EQ(first.size(), 0u);
    EXPECT_EQ(second.size(), 1u);
    first.cancel();
    EXPECT_EQ(s.pending(), 1u);
    second.cancel();
    EXPECT_EQ(s.pending(), 0u);
    first.adopt(step(log, "quick", {}));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0 quick ends"}));
}

// An object whose routines end with it, and one whose routines are the world's.
struct Owner {
    Log& log;
    Task patrol() {
        co_await owned_by(routines);
        EndNote gone{log, "patrol"};
        co_await log.s.wait(1);
        log.note("patrol goes on");
    }
    TaskScope routines;
};
struct NoOwner {
    Log& log;
    Task patrol() {
        EndNote gone{log, "patrol"};
        co_await log.s.wait(1);
        log.note("patrol goes on");
    }
};

TEST(TaskScope, AnObjectsMemberRoutinesEndWithTheObject) {
    Scheduler s;
    Log log{s, {}};
    {
        Owner owner{log, {}};
        owner.patrol();
        EXPECT_EQ(owner.routines.size(), 1u);
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0 patrol gone"}));
    NoOwner no_owner{log};
    no_owner.patrol();
    run(s, 60);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0 patrol gone", "60 patrol goes on", "60 patrol gone"}));
}

TEST(TaskScope, ARoutineEndedWhileItRunsRunsOnToItsNextAwaitAndEndsThere) {
    struct Case {
        const char* what;
        bool awaited;   // the canceller is a sub-routine of a routine of the scope
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a routine cancels its own scope", false,
         {"6 cancels", "6 neighbour gone", "6 after the cancel", "6 canceller gone"}},
        {"a sub-routine cancels its awaiter's scope", true,
         {"6 cancels", "6 main gone", "6 neighbour gone", "6 after the cancel", "6 canceller gone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler s;
        Log log{s, {}};
        TaskScope scope;
        auto canceller = [&]() -> Task {
            EndNote gone{log, "canceller"};
            co_await s.wait(0.1);
            log.note("cancels");
            scope.cancel();
            log.note("after the cancel");
            co_await s.wait(0.1);
            log.note("never");
        };
        if (c.awaited) scope.adopt(awaiting(log, "main", canceller()));
        else scope.adopt(canceller());
        scope.adopt(awaiting(log, "neighbour", step(log, "neighbour-sub", {1.0})));
        run(s, 60);
        EXPECT_EQ(log.lines, c.expected);
        EXPECT_TRUE(scope.empty());
        EXPECT_EQ(s.pending(), 0u);
    }
}

TEST(Scheduler, ClearingEndsChainsOfAwaitingRoutines) {
    Scheduler s;
    Log log{s, {}};
    awaiting(log, "outer", awaiting(log, "inner", step(log, "sub", {1.0})));
    s.clear();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0 inner gone", "0 outer gone"}));
    EXPECT_EQ(s.pending(), 0u);
}

}  // namespace
}  // namespace sortie
