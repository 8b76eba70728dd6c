#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/rx/Observable.h"

namespace engine::rx {

// A hot stream that code pushes values into.
// During an emission: a subscriber that is disposed gets nothing more, at once; a
// subscriber added gets only later values; a value or completion emitted from inside a
// callback is delivered after the current one has reached everybody, to the
// subscribers there were when it was emitted. So every subscriber sees the values in
// the order they were emitted.
template <class T>
class Subject {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() {
        core_->closed = true;
        core_->entries.clear();
        core_->pending.clear();
    }

    void OnNext(const T& value) {
        if (core_->completed) return;
        Core::Publish(core_, value);
    }

    // Ends the stream: every subscriber is told and let go; later values are ignored,
    // and a later subscriber is told at once that the stream has completed.
    void OnCompleted() {
        if (core_->completed) return;
        core_->completed = true;
        Core::Publish(core_, std::nullopt);
    }

    Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }

    // The stream of this subject. It does not keep the subject alive: once the subject
    // is gone, subscribing to it gets nothing.
    Observable<T> AsObservable() const {
        return Observable<T>([weak = std::weak_ptr<Core>(core_)](Observer<T> observer) {
            auto core = weak.lock();
            if (!core) return Subscription{};
            return Core::Add(core, std::move(observer));
        });
    }

    bool HasObservers() const { return !core_->entries.empty(); }

private:
    struct Entry {
        Observer<T> observer;
        bool active = true;
    };
    using Receivers = std::vector<std::shared_ptr<Entry>>;

    struct Event {
        std::optional<T> value;  // empty for the completion
        Receivers receivers;
    };

    struct Core {
        Receivers entries;
        std::deque<Event> pending;
        bool emitting = false;
        bool completed = false;
        bool closed = false;

        static Subscription Add(const std::shared_ptr<Core>& core, Observer<T> observer) {
            if (core->completed) {
                observer.OnCompleted();
                return Subscription{};
            }
            auto entry = std::make_shared<Entry>(Entry{std::move(observer)});
            core->entries.push_back(entry);
            return Subscription([weakCore = std::weak_ptr<Core>(core), weakEntry = std::weak_ptr<Entry>(entry)] {
                auto entry = weakEntry.lock();
                if (!entry) return;
                entry->active = false;
                if (auto core = weakCore.lock()) std::erase(core->entries, entry);
            });
        }

        // `core` is held by value here so that a callback destroying the subject
        // does not pull the emission out from under itself.
        static void Publish(std::shared_ptr<Core> core, std::optional<T> value) {
            core->pending.push_back(Event{std::move(value), core->entries});
            if (core->emitting) return;
            core->emitting = true;
            // Also runs when a callback throws, so the subject keeps working afterwards.
            struct EmittingGuard {
                Core& core;
                ~EmittingGuard() {
                    core.emitting = false;
                    core.pending.clear();
                }
            } guard{*core};
            while (!core->pending.empty() && !core->closed) {
                Event event = std::move(core->pending.front());
                core->pending.pop_front();
                if (!event.value) core->entries.clear();
                Deliver(*core, event);
            }
        }

        static void Deliver(const Core& core, const Event& event) {
            for (const auto& entry : event.receivers) {
                if (core.closed) return;
                if (!entry->active || !entry->observer.Live()) continue;
                if (event.value) {
                    entry->observer.OnNext(*event.value);
                } else {
                    entry->observer.OnCompleted();
                }
            }
        }
    };

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine::rx
