// Task and Scheduler: timed routines written as C++20 coroutines.
//
// A Task is fire-and-forget: calling a coroutine that returns Task runs it at once up to its
// first co_await, then control returns to the caller. While suspended, the routine belongs to
// the Scheduler alone, which resumes it on its due tick (due tick first, then the order in which
// routines began to wait) or destroys it when the Scheduler is cleared or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/clock.h"

namespace sortie {

struct Task {
    struct promise_type {
        Task get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // A routine that throws has broken an invariant of the game: stop loudly.
        void unhandled_exception() noexcept { std::terminate(); }
    };
};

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
        void await_suspend(std::coroutine_handle<> handle) { scheduler.enqueue(scheduler.now_ + ticks, handle); }
        void await_resume() const noexcept {}
    };

    // Suspends the calling routine for `seconds` of game time (rounded to whole ticks).
    Wait wait(double seconds) { return Wait{*this, ticks_for(seconds)}; }

    // Advances the clock by one tick and resumes every routine now due, in order. A routine that
    // waits zero ticks while being resumed runs again within the same tick.
    void advance();

    Tick now() const { return now_; }
    std::size_t pending() const { return queue_.size(); }

    // Destroys every suspended routine without resuming it.
    void clear();

private:
    struct Entry {
        Tick due;
        std::uint64_t order;
        std::coroutine_handle<> handle;
    };
    void enqueue(Tick due, std::coroutine_handle<> handle);

    Tick now_ = 0;
    std::uint64_t next_order_ = 0;
    std::vector<Entry> queue_;  // a binary heap on (due, order)
};

}  // namespace sortie
