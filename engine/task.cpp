// Task: how a routine ends and who hears of it; Scheduler: a heap of suspended routines keyed by
// due tick and the order they began to wait.
#include "engine/task.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/task_scope.h"

namespace sortie {

// ---- Task ------------------------------------------------------------------------------------

void Task::promise_type::enter(TaskScope& into) { into.join(*this); }

Task::promise_type::~promise_type() {
    // Runs when the routine finishes (then nobody is left to tell) and when it is ended.
    if (scope) scope->forget(*this);
    if (waiting_in) waiting_in->forget(*this);
    if (task) {
        task->handle_ = {};
        task->ended_unfinished_ = true;
    }
    if (awaiter) end(std::exchange(awaiter, {}));
}

void Task::FinalAwaiter::await_suspend(Handle finishing) noexcept {
    promise_type& p = finishing.promise();
    if (p.ending) {
        // Ended while it ran on to its last line: it counts as ended, and so does its awaiter.
        finishing.destroy();
        return;
    }
    Handle next = std::exchange(p.awaiter, {});
    if (p.task) {
        p.task->handle_ = {};
        p.task = nullptr;
    }
    finishing.destroy();
    // Resumed from here rather than handed back to be resumed in its place: the browser build's
    // WebAssembly has no tail calls, which that hand-over needs. Chains of awaits are short, so
    // the stack stays shallow.
    if (next) next.resume();
}

bool Task::Awaiter::await_suspend(Handle routine) {
    waiting = routine;
    // From here the two end together: the awaited one's end ends the awaiter, and the awaiter's
    // end ends the awaited one unless a scope owns it.
    if (task.handle_) task.handle_.promise().awaiter = routine;
    promise_type& w = routine.promise();
    if (w.ending || task.ended_unfinished_) {
        routine.destroy();
        return true;
    }
    if (!task.handle_) return false;  // it finished before anyone awaited it: go straight on
    w.running = false;
    return true;
}

Task::Task(Task&& other) noexcept
    : handle_(std::exchange(other.handle_, {})), ended_unfinished_(other.ended_unfinished_) {
    if (handle_) handle_.promise().task = this;
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = std::exchange(other.handle_, {});
        ended_unfinished_ = other.ended_unfinished_;
        if (handle_) handle_.promise().task = this;
    }
    return *this;
}

void Task::release() {
    if (!handle_) return;
    promise_type& p = handle_.promise();
    p.task = nullptr;
    const Handle routine = std::exchange(handle_, {});
    // Awaited, this Task lives in the awaiting routine's frame, which is being destroyed.
    if (p.awaiter) {
        p.awaiter = {};
        if (!p.scope) end(routine);
    }
}

void Task::end(Handle routine) {
    promise_type& p = routine.promise();
    if (!p.running) {
        routine.destroy();
        return;
    }
    // On the stack below whoever ends it: destroying it now would pull the frame from under the
    // code running in it. It leaves its scope now and ends at its next co_await.
    p.ending = true;
    if (p.scope) p.scope->forget(p);
}

// ---- Scheduler -------------------------------------------------------------------------------

namespace {
// std heap functions build a max-heap: "later" sorts lower so the earliest entry is on top.
struct Later {
    template <class E>
    bool operator()(const E& a, const E& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};
}  // namespace

Scheduler::~Scheduler() { clear(); }

void Scheduler::Wait::await_suspend(Task::Handle routine) {
    Task::promise_type& p = routine.promise();
    if (p.ending) {
        routine.destroy();
        return;
    }
    p.running = false;
    scheduler.enqueue(scheduler.now_ + ticks, p);
}

void Scheduler::enqueue(Tick due, Task::promise_type& routine) {
    routine.waiting_in = this;
    queue_.push_back(Entry{due, next_order_++, &routine});
    std::push_heap(queue_.begin(), queue_.end(), Later{});
}

void Scheduler::forget(Task::promise_type& routine) {
    routine.waiting_in = nullptr;
    const auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.routine == &routine; });
    assert(it != queue_.end() && "a routine marked as waiting is in its scheduler's queue");
    queue_.erase(it);
    // Entries are totally ordered by (due, order), so the rebuilt heap resumes them as before.
    std::make_heap(queue_.begin(), queue_.end(), Later{});
}

void Scheduler::advance() {
    ++now_;
    while (!queue_.empty() && queue_.front().due <= now_) {
        std::pop_heap(queue_.begin(), queue_.end(), Later{});
        Task::promise_type& routine = *queue_.back().routine;
        queue_.pop_back();
        routine.waiting_in = nullptr;
        routine.running = true;
        Task::Handle::from_promise(routine).resume();
    }
}

void Scheduler::clear() {
    // One at a time from the back, which keeps the heap whole: ending a routine runs destructors,
    // and those may end other waiting routines through their scopes.
    while (!queue_.empty()) {
        Task::promise_type& routine = *queue_.back().routine;
        queue_.pop_back();
        routine.waiting_in = nullptr;
        Task::end(Task::Handle::from_promise(routine));
    }
}

}  // namespace sortie
