#pragma once
#include <functional>
#include <memory>

#include "engine/rx/Subscription.h"

namespace engine::rx {

// The value of a stream whose events carry nothing (a click, a press).
struct Unit {
    bool operator==(const Unit&) const = default;
};

// What a source calls. `end` is the final subscriber's link, passed up through every
// operator so a source can drop a subscriber that has been disposed or whose owner died.
template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;
    std::shared_ptr<detail::Link> end;

    void OnNext(const T& value) const {
        if (onNext) onNext(value);
    }
    void OnCompleted() const {
        if (onCompleted) onCompleted();
    }
    // False once the final subscriber is gone; noticing a dead owner ends the chain.
    bool Live() const { return !end || end->Live(); }
};

}  // namespace engine::rx
