// TaskScope: an owner of routines. The routines it owns end when it is destroyed or cancelled,
// never resumed again; routines it does not own play on.
//
// An object whose routines must not outlive it holds one, declared after every field its
// routines touch (members are destroyed last to first, so the routines end while that state
// still exists), and each of its routines says so on its first line: `co_await
// owned_by(routines);` (engine/task.h). Any other running routine can be handed to a scope with
// adopt(): a mission run, say, kept in a scope of its own so that the run alone can be cancelled.
#pragma once

#include <cstddef>

#include "engine/task.h"

namespace sortie {

class TaskScope {
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope();

    // Takes a running routine from whichever owner it had, and gives its Task back to be
    // awaited or dropped. A routine that has already finished is not taken.
    Task adopt(Task task);

    // Ends every routine of the scope now. One that is running (it cancelled its own scope)
    // leaves the scope now and ends at its next co_await.
    void cancel();

    // Routines the scope owns.
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    friend class Task;
    void join(Task::promise_type& routine);
    void forget(Task::promise_type& routine);

    Task::promise_type* first_ = nullptr;  // oldest first: cancel() ends them in that order
    Task::promise_type* last_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace sortie
