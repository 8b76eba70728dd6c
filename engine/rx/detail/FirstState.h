#pragma once
#include <memory>

#include "engine/rx/Observer.h"

namespace engine::rx::detail {

// First(): passes on the first value, then completes and lets the source go.
template <class T>
struct FirstState : std::enable_shared_from_this<FirstState<T>> {
    explicit FirstState(Observer<T> downstream) : down(std::move(downstream)) {}

    Observer<T> down;
    Subscription source;
    bool done = false;

    void OnNext(const T& value) {
        if (done) return;
        auto self = this->shared_from_this();
        Stop();
        down.OnNext(value);
        down.OnCompleted();
    }
    void OnCompleted() {
        if (done) return;
        auto self = this->shared_from_this();
        Stop();
        down.OnCompleted();
    }
    void Stop() {
        done = true;
        source.Dispose();
    }
};

}  // namespace engine::rx::detail
