/*
 * Moves ownership of a coroutine between Sequence objects and notes in its promise what it waits
 * for when it suspends; nothing here resumes it.
 */
#include "engine/core/Sequence.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Swallowing it lets the coroutine reach its final
        // suspend, so it counts as done.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("timed sequence failed: ") + e.what());
    } catch (...) {
        Log::Error("timed sequence failed");
    }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void NextFrame::await_suspend(Sequence::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = Sequence::promise_type::Wait::NextFrame;
    promise.waitFrame = Time::FrameCount();
}

void Seconds::await_suspend(Sequence::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = Sequence::promise_type::Wait::Seconds;
    promise.wakeTime = Time::Now() + seconds;
    // Noted here too, so even Seconds(0) begun in frame 10 resumes in frame 11 at the earliest.
    promise.waitFrame = Time::FrameCount();
}

}  // namespace engine
