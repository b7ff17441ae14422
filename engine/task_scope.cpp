// TaskScope: the routines it owns, as a list threaded through their frames.
#include "engine/task_scope.h"

#include <cassert>

namespace sortie {

TaskScope::~TaskScope() {
    for (Task::promise_type* r = first_; r; r = r->next) {
        assert(!r->running && "an object is being destroyed by one of its own routines: end it from elsewhere");
    }
    cancel();
}

Task TaskScope::adopt(Task task) {
    if (task.handle_) {
        Task::promise_type& routine = task.handle_.promise();
        if (routine.scope != this) join(routine);
    }
    return task;
}

void TaskScope::cancel() {
    // Ending one routine can end others of this scope (those awaiting it), so take the oldest
    // each time round rather than walking the list.
    while (first_) Task::end(Task::Handle::from_promise(*first_));
}

void TaskScope::join(Task::promise_type& routine) {
    if (routine.scope) routine.scope->forget(routine);
    routine.scope = this;
    routine.prev = last_;
    routine.next = nullptr;
    (last_ ? last_->next : first_) = &routine;
    last_ = &routine;
    ++size_;
}

void TaskScope::forget(Task::promise_type& routine) {
    (routine.prev ? routine.prev->next : first_) = routine.next;
    (routine.next ? routine.next->prev : last_) = routine.prev;
    routine.scope = nullptr;
    routine.prev = routine.next = nullptr;
    --size_;
}

}  // namespace sortie
