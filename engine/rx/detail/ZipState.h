/*
 * Pairs two streams by position, queueing whichever side runs ahead. An arriving value either
 * joins its own queue or takes the other's front, so at most one queue holds values. Each pairing
 * and each side's completion then checks for an exhausted side, which stops both sources and
 * completes downstream.
 */
#pragma once
#include <deque>
#include <memory>
#include <type_traits>

#include "engine/rx/Observer.h"

namespace engine::rx::detail {

template <class V>
struct ZipSide {
    std::deque<V> waiting;
    bool completed = false;
    Subscription source;

    // The queue must not be empty; both callers check first.
    V TakeFront() {
        V value = std::move(waiting.front());
        waiting.pop_front();
        return value;
    }
    // A completed side with nothing waiting can give no more partners.
    bool Exhausted() const { return completed && waiting.empty(); }
};

// Zip(): the n-th value of the left source meets the n-th value of the right one.
template <class L, class R, class F>
struct ZipState : std::enable_shared_from_this<ZipState<L, R, F>> {
    using Result = std::decay_t<std::invoke_result_t<const F&, const L&, const R&>>;

    ZipState(F combiner, Observer<Result> downstream) : combine(std::move(combiner)), down(std::move(downstream)) {}

    F combine;
    Observer<Result> down;
    ZipSide<L> left;
    ZipSide<R> right;
    bool done = false;

    void OnLeft(const L& value) {
        if (done) return;
        if (right.waiting.empty()) {
            left.waiting.push_back(value);
            return;
        }
        // With 7 and 8 waiting on the right, a left 1 takes 7 and leaves 8 queued.
        Emit(value, right.TakeFront());
    }
    void OnRight(const R& value) {
        if (done) return;
        if (left.waiting.empty()) {
            right.waiting.push_back(value);
            return;
        }
        Emit(left.TakeFront(), value);
    }
    void OnLeftCompleted() {
        left.completed = true;
        CompleteIfExhausted();
    }
    void OnRightCompleted() {
        right.completed = true;
        CompleteIfExhausted();
    }
    void Stop() {
        done = true;
        left.waiting.clear();
        right.waiting.clear();
        left.source.Dispose();
        right.source.Dispose();
    }

private:
    void Emit(const L& l, const R& r) {
        // Downstream may dispose the zip, releasing the source callbacks that hold this state;
        // self keeps it alive for the check.
        auto self = this->shared_from_this();
        down.OnNext(combine(l, r));
        // If the left completed with 5 still waiting, the right value that takes 5 completes the
        // zip here.
        CompleteIfExhausted();
    }
    void CompleteIfExhausted() {
        if (done || !(left.Exhausted() || right.Exhausted())) return;
        auto self = this->shared_from_this();
        Stop();
        down.OnCompleted();
    }
};

}  // namespace engine::rx::detail
