#pragma once
#include <functional>
#include <memory>

#include "engine/rx/Subject.h"

namespace engine::rx {

// A value that tells its subscribers about every real change. A new subscriber gets
// the current value at once, then each change; setting an equal value tells nobody.
template <class T>
class ObservableProperty {
public:
    explicit ObservableProperty(T initial = T{}) : state_(std::make_shared<State>(std::move(initial))) {}
    ObservableProperty(const ObservableProperty&) = delete;
    ObservableProperty& operator=(const ObservableProperty&) = delete;

    const T& Value() const { return state_->value; }

    // Subscribers run synchronously, before this returns (see Subject for re-entry).
    void SetValue(const T& value) {
        if (state_->value == value) return;
        state_->value = value;
        state_->changes.OnNext(value);
    }

    Subscription Subscribe(std::function<void(const T&)> onNext) const {
        return AsObservable().Subscribe(std::move(onNext));
    }

    Observable<T> AsObservable() const {
        return Observable<T>([weak = std::weak_ptr<State>(state_)](Observer<T> observer) {
            auto state = weak.lock();
            if (!state) return Subscription{};
            // Subscribed before the current value goes out, so a change made by the
            // subscriber's own first callback reaches it too.
            Subscription changes = state->changes.AsObservable().Subscribe(observer);
            T current = state->value;
            if (observer.Live()) observer.OnNext(current);
            return changes;
        });
    }

private:
    struct State {
        explicit State(T initial) : value(std::move(initial)) {}
        T value;
        Subject<T> changes;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine::rx
