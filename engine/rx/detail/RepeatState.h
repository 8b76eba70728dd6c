#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/rx/Observer.h"

namespace engine::rx::detail {

// Repeat(): subscribes to the source again each time it completes, while the owner
// (if any) lives. A round that completes before its subscribe call returns would do
// the same on every round and lock the main thread, so the repeat ends there instead.
template <class T>
struct RepeatState : std::enable_shared_from_this<RepeatState<T>> {
    using SubscribeFunction = std::function<Subscription(Observer<T>)>;

    RepeatState(SubscribeFunction source, Observer<T> downstream, std::optional<std::weak_ptr<const void>> owner)
        : subscribe(std::move(source)), down(std::move(downstream)), owner(std::move(owner)) {}

    SubscribeFunction subscribe;
    Observer<T> down;
    std::optional<std::weak_ptr<const void>> owner;
    Subscription round;
    bool done = false;
    bool subscribing = false;
    bool completedWhileSubscribing = false;

    void SubscribeRound() {
        if (done) return;
        if (OwnerGone()) {
            Finish();
            return;
        }
        auto self = this->shared_from_this();
        subscribing = true;
        completedWhileSubscribing = false;
        Subscription next = subscribe(Observer<T>{[self](const T& value) { self->OnNext(value); },
                                                  [self] { self->OnRoundCompleted(); }, down.end});
        subscribing = false;
        if (done) return;
        if (completedWhileSubscribing) {
            Finish();
            return;
        }
        round = std::move(next);
    }
    void OnNext(const T& value) {
        if (done) return;
        if (OwnerGone()) {
            Finish();
            return;
        }
        down.OnNext(value);
    }
    void OnRoundCompleted() {
        if (done) return;
        if (subscribing) {
            completedWhileSubscribing = true;
            return;
        }
        auto self = this->shared_from_this();
        round.Dispose();
        SubscribeRound();
    }
    void Stop() {
        done = true;
        round.Dispose();
    }

private:
    bool OwnerGone() const { return owner && owner->expired(); }
    void Finish() {
        auto self = this->shared_from_this();
        Stop();
        down.OnCompleted();
    }
};

}  // namespace engine::rx::detail
