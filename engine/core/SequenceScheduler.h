#pragma once
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;

// The timed sequences of a world's components, resumed once a frame when their wait is over.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler() { Clear(); }

    // Takes over a sequence of `owner` whose first step has already run.
    void Add(Component& owner, Sequence::Handle handle);
    // Stops every sequence of `owner`; one that stops itself goes once it suspends.
    void Stop(Component& owner);
    // Resumes each sequence whose wait is over in `frame` at game time `now`. Those started
    // meanwhile wait for the next frame.
    void Resume(long long frame, double now);
    // Forgets the stopped sequences that are already destroyed.
    void DropStopped();
    // Destroys every sequence at once, running or not (the world going).
    void Clear();

private:
    // A sequence's wait is copied here each time it suspends, so the frame's look at every
    // waiting sequence reads this list alone, not each coroutine's frame.
    struct Running {
        Component* owner;
        Sequence::Handle handle;
        bool stopped = false;
        Sequence::promise_type::Wait wait = Sequence::promise_type::Wait::None;
        long long waitFrame = 0;
        double wakeTime = 0;

        void NoteWait() {
            const auto& promise = handle.promise();
            wait = promise.wait;
            waitFrame = promise.waitFrame;
            wakeTime = promise.wakeTime;
        }
    };
    std::vector<Running> running_;
};

}  // namespace engine
