#pragma once
#include <coroutine>
#include <exception>

namespace engine {

class Component;

// A timed sequence: a coroutine owned by a component. Its first step runs at once
// when it is created; later steps run on the frame loop after the awaited wait.
//   engine::Sequence Door::Open() { Play(); co_await engine::Seconds(2); Close(); }
class Sequence {
public:
    struct promise_type {
        enum class Wait { None, NextFrame, Seconds };
        Wait wait = Wait::None;
        double wakeTime = 0;      // game time at which a Seconds wait is over
        long long waitFrame = 0;  // frame in which the wait began
        bool running = false;     // inside a resume; stopping is deferred until it suspends
        bool stopRequested = false;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// co_await NextFrame(): continue in the next frame's sequence step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// co_await Seconds(t): continue in the first frame whose game time is at least t seconds later.
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
