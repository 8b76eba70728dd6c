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
    struct Running {
        Component* owner;
        Sequence::Handle handle;
        bool stopped = false;
    };
    std::vector<Running> running_;
};

}  // namespace engine
