#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/rx/Observer.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/detail/FirstState.h"
#include "engine/rx/detail/RepeatState.h"
#include "engine/rx/detail/ZipState.h"

namespace engine::rx {

// A stream of values of type T: a subscribe function and the operators built on it.
// Everything runs synchronously on the main thread, inside the emissions of the sources.
template <class T>
class Observable {
public:
    using SubscribeFunction = std::function<Subscription(Observer<T>)>;

    explicit Observable(SubscribeFunction subscribe) : subscribe_(std::move(subscribe)) {}

    // onNext runs for every value, onCompleted once at the end. After Dispose(), or after
    // the owner given to AddTo is destroyed, neither runs again.
    Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
        auto link = std::make_shared<detail::Link>();
        Observer<T> sink{[link, onNext = std::move(onNext)](const T& value) {
                             if (link->Live() && onNext) onNext(value);
                         },
                         [link, onCompleted = std::move(onCompleted)] {
                             if (!link->Live()) return;
                             link->Dispose();
                             if (onCompleted) onCompleted();
                         },
                         link};
        link->Attach(subscribe_(std::move(sink)));
        return Subscription(link);
    }

    // Hands `observer` straight to the source; for operators and custom sources.
    Subscription Subscribe(Observer<T> observer) const { return subscribe_(std::move(observer)); }

    template <class F>
    auto Select(F selector) const {
        using U = std::decay_t<std::invoke_result_t<const F&, const T&>>;
        return Observable<U>([source = *this, selector = std::move(selector)](Observer<U> down) {
            return source.Subscribe(Observer<T>{[down, selector](const T& value) { down.OnNext(selector(value)); },
                                                [down] { down.OnCompleted(); }, down.end});
        });
    }

    template <class P>
    Observable Where(P predicate) const {
        return Observable([source = *this, predicate = std::move(predicate)](Observer<T> down) {
            return source.Subscribe(Observer<T>{[down, predicate](const T& value) {
                                                    if (predicate(value)) down.OnNext(value);
                                                },
                                                [down] { down.OnCompleted(); }, down.end});
        });
    }

    // The first value, then completion; the source is let go at once.
    Observable First() const {
        return Observable([source = *this](Observer<T> down) {
            auto state = std::make_shared<detail::FirstState<T>>(down);
            Subscription upstream = source.Subscribe(Observer<T>{[state](const T& value) { state->OnNext(value); },
                                                                 [state] { state->OnCompleted(); }, down.end});
            if (state->done) return Subscription{};
            state->source = std::move(upstream);
            return StopOnDispose(state);
        });
    }

    // Pairs the n-th value of this stream with the n-th value of `other` through
    // combine(mine, theirs). A value waits in its side's queue until its partner
    // arrives. Completes once either side has completed and has no value waiting.
    template <class U, class F>
    auto Zip(const Observable<U>& other, F combine) const {
        using State = detail::ZipState<T, U, F>;
        using R = typename State::Result;
        return Observable<R>([left = *this, right = other, combine = std::move(combine)](Observer<R> down) {
            auto state = std::make_shared<State>(combine, down);
            Subscription leftSource = left.Subscribe(Observer<T>{[state](const T& value) { state->OnLeft(value); },
                                                                 [state] { state->OnLeftCompleted(); }, down.end});
            if (state->done) return Subscription{};
            Subscription rightSource = right.Subscribe(Observer<U>{[state](const U& value) { state->OnRight(value); },
                                                                   [state] { state->OnRightCompleted(); }, down.end});
            if (state->done) return Subscription{};
            state->left.source = std::move(leftSource);
            state->right.source = std::move(rightSource);
            return StopOnDispose(state);
        });
    }

    // Subscribes afresh, with fresh operator state, whenever the stream completes.
    Observable Repeat() const { return Repeating(std::nullopt); }

    // As Repeat(), until `owner` is destroyed: from then on no value passes, and the
    // stream completes at its next event.
    Observable RepeatUntilDestroyed(const Object& owner) const { return Repeating(owner.LifeToken()); }

private:
    SubscribeFunction subscribe_;

    Observable Repeating(std::optional<std::weak_ptr<const void>> owner) const {
        return Observable([subscribe = subscribe_, owner](Observer<T> down) {
            auto state = std::make_shared<detail::RepeatState<T>>(subscribe, down, owner);
            state->SubscribeRound();
            if (state->done) return Subscription{};
            return StopOnDispose(state);
        });
    }

    template <class State>
    static Subscription StopOnDispose(const std::shared_ptr<State>& state) {
        return Subscription([weak = std::weak_ptr<State>(state)] {
            if (auto alive = weak.lock()) alive->Stop();
        });
    }
};

}  // namespace engine::rx
