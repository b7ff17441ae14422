// Task and Scheduler: timed routines written as C++20 coroutines.
//
// A Task is fire-and-forget: calling a coroutine that returns Task runs it at once up to its
// first co_await, then control returns to the caller. The caller may drop the Task (the routine
// plays on) or keep it and `co_await` it: the awaiting routine goes on when the awaited one has
// finished, at once if it already has. While suspended on a wait, a routine is resumed by the
// Scheduler alone, on its due tick (due tick first, then the order in which routines began to
// wait).
//
// Every routine has exactly one owner, which ends it when the owner ends:
//   - a member routine of an object that owns routines (a public `TaskScope routines`, see
//     engine/task_scope.h), or any routine whose first parameter is such an object, belongs to
//     that scope from its first line;
//   - a routine handed to `scope.adopt(...)` belongs to that scope from then on;
//   - an awaited routine that no scope owns belongs to the routine awaiting it;
//   - any other routine belongs to the world: the Scheduler ends it when cleared or destroyed.
// Ending a routine destroys it without resuming it (its locals' destructors run). A routine that
// awaits one which ends without finishing is ended too: the lines after the co_await count on
// the awaited routine's end, which now never comes. A routine that is running when it is ended
// (it ended its own scope) runs on to its next co_await and ends there.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/clock.h"

namespace sortie {

class TaskScope;
class Scheduler;


class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finishing) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        promise_type() = default;
        ~promise_type();
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;

        Task get_return_object() noexcept { return Task{Handle::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // A routine that throws has broken an invariant of the game: stop loudly.
        void unhandled_exception() noexcept { std::terminate(); }

    private:
        friend class Task;
        friend class TaskScope;
        friend class Scheduler;
        friend struct OwnedBy;
        void enter(TaskScope& scope);

        // ---- who owns it, who waits for it ----
        Task* task = nullptr;          // the Task object that follows this routine, if any
        Handle awaiter;                // the routine waiting for this one to finish
        TaskScope* scope = nullptr;    // the scope that owns it, if any
        promise_type* prev = nullptr;  // its neighbours in that scope, oldest first
        promise_type* next = nullptr;
        Scheduler* waiting_in = nullptr;  // the scheduler whose queue holds it, while it waits
        bool running = true;           // on the stack now, not suspended at a co_await
        bool ending = false;           // ended while running: it ends at its next co_await
    };

    // The awaitable that `co_await std::move(task)` (or `co_await some_routine()`) suspends on.
    struct Awaiter;

    Task() = default;  // follows no routine: done
    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    // Dropping a Task leaves its routine playing on; only an awaiting routine's end ends it.
    ~Task() { release(); }

    // The routine has ended: finished, or ended by its owner.
    bool done() const { return !handle_; }

    Awaiter operator co_await() && noexcept;

private:
    friend class TaskScope;
    friend class Scheduler;
    // Ends a routine now, or at its next co_await if it is running.
    static void end(Handle routine);
    explicit Task(Handle handle) : handle_(handle) { handle.promise().task = this; }
    void release();

    Handle handle_;                 // the routine, while it lives
    bool ended_unfinished_ = false; // its owner ended it before it finished
};

struct Task::Awaiter {
    Task task;
    Handle waiting;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle routine);
    void await_resume() const noexcept { waiting.promise().running = true; }
};

inline Task::Awaiter Task::operator co_await() && noexcept { return Awaiter{std::move(*this), {}}; }

// The first line of a routine that must not outlive its object: `co_await owned_by(routines);`
// gives it to that scope, and it goes on at once. The owner is said where the routine starts.
struct OwnedBy {
    TaskScope& scope;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle routine) noexcept {
        routine.promise().enter(scope);
        return false;  // no pause: the routine runs on
    }
    void await_resume() const noexcept {}
};
inline OwnedBy owned_by(TaskScope& scope) { return {scope}; }

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // The awaitable that `co_await scheduler.wait(s)` suspends on.
    struct Wait {
        Scheduler& scheduler;
        Tick ticks;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Task::Handle routine);
        void await_resume() const noexcept {}
    };

    // Suspends the calling routine for `seconds` of game time (rounded to whole ticks).
    Wait wait(double seconds) { return Wait{*this, ticks_for(seconds)}; }

    // Advances the clock by one tick and resumes every routine now due, in order. A routine that
    // waits zero ticks while being resumed runs again within the same tick.
    void advance();

    Tick now() const { return now_; }
    std::size_t pending() const { return queue_.size(); }

    // Ends every waiting routine without resuming it (and so the routines awaiting them).
    void clear();

private:
    friend struct Task::promise_type;
    struct Entry {
        Tick due;
        std::uint64_t order;
        Task::promise_type* routine;
    };
    void enqueue(Tick due, Task::promise_type& routine);
    // Takes a routine that is being ended out of the queue.
    void forget(Task::promise_type& routine);

    Tick now_ = 0;
    std::uint64_t next_order_ = 0;
    std::vector<Entry> queue_;  // a binary heap on (due, order)
};

}  // namespace sortie
