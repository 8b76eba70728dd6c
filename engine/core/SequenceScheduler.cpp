/*
 * Owns the coroutine handles given to Add and resumes those that are due, in the order they were
 * added. Each entry mirrors the wait in its promise, so NoteWait must follow every suspension that
 * leaves the sequence alive. An entry outlives its coroutine until DropStopped, so Stop never
 * shifts the indices Resume walks by.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void SequenceScheduler::Add(Component& owner, Sequence::Handle handle) {
    ++owner.runningSequences_;
    running_.push_back({&owner, handle});
    running_.back().NoteWait();
}

void SequenceScheduler::Stop(Component& owner) {
    for (auto& s : running_) {
        if (s.owner != &owner || s.stopped) continue;
        s.stopped = true;
        // Counted off here even when destruction is deferred, so Resume must not count it off
        // again.
        --owner.runningSequences_;
        // A sequence that stops itself is destroyed once it suspends.
        if (!s.handle.promise().running) {
            s.handle.destroy();
            s.handle = {};
        } else {
            s.handle.promise().stopRequested = true;
        }
    }
}

void SequenceScheduler::Resume(long long frame, double now) {
    const std::size_t count = running_.size();  // those started now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        const Running& waiting = running_[i];
        if (waiting.stopped) continue;
        using Wait = Sequence::promise_type::Wait;
        // Seconds(2) begun at 1.0 wakes at 3.0; the slack lets a `now` of 2.9999999999 pass
        // despite rounding.
        const bool due =
            waiting.waitFrame < frame &&
            (waiting.wait == Wait::NextFrame || (waiting.wait == Wait::Seconds && now + 1e-9 >= waiting.wakeTime));
        if (!due) continue;
        // Copied out because the resumed step may call Add, which can leave `waiting` dangling.
        Sequence::Handle handle = waiting.handle;
        auto& promise = handle.promise();
        promise.running = true;
        handle.resume();
        promise.running = false;
        Running& s = running_[i];  // the vector may have grown
        if (promise.stopRequested) {
            handle.destroy();
            s.handle = {};
        } else if (handle.done()) {
            handle.destroy();
            s.handle = {};
            s.stopped = true;
            --s.owner->runningSequences_;
        } else {
            s.NoteWait();
        }
    }
    DropStopped();
}

void SequenceScheduler::DropStopped() {
    // A stopped entry that still has a handle is inside its own resume and must stay for Resume to
    // destroy.
    std::erase_if(running_, [](const Running& s) { return s.stopped && !s.handle; });
}

void SequenceScheduler::Clear() {
    for (auto& s : running_)
        if (s.handle) s.handle.destroy();
    running_.clear();
}

}  // namespace engine
