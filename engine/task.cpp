// Scheduler: a heap of suspended routines keyed by due tick and the order they began to wait.
#include "engine/task.h"

#include <algorithm>

namespace sortie {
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

void Scheduler::enqueue(Tick due, std::coroutine_handle<> handle) {
    queue_.push_back(Entry{due, next_order_++, handle});
    std::push_heap(queue_.begin(), queue_.end(), Later{});
}

void Scheduler::advance() {
    ++now_;
    while (!queue_.empty() && queue_.front().due <= now_) {
        std::pop_heap(queue_.begin(), queue_.end(), Later{});
        auto handle = queue_.back().handle;
        queue_.pop_back();
        handle.resume();
    }
}

void Scheduler::clear() {
    // Destroying a routine can run destructors that start nothing new, but take the queue first
    // so that the heap is never touched while it is being torn down.
    auto entries = std::move(queue_);
    queue_.clear();
    for (auto& e : entries) e.handle.destroy();
}

}  // namespace sortie
