#pragma once
#include <functional>
#include <memory>

namespace engine {
class Object;
}

namespace engine::rx {

namespace detail {
struct Link;
}

// The handle of one subscription. Dropping the handle ends the subscription,
// unless AddTo has handed it to an object: then it lasts as long as that object.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    // Runs `dispose` once, on the first Dispose() or when the handle goes away.
    explicit Subscription(std::function<void()> dispose);
    explicit Subscription(std::shared_ptr<detail::Link> link) : link_(std::move(link)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void Dispose();
    bool IsDisposed() const;

    // Ties the subscription to `owner`: it stays alive without this handle, and once
    // the owner is destroyed no callback runs again; the source lets it go at its next
    // emission at the latest. Dispose() still ends it early.
    void AddTo(const Object& owner);

private:
    std::shared_ptr<detail::Link> link_;
};

namespace detail {

// The shared state behind a Subscription; the end of every operator chain holds it,
// so sources can see that their subscriber is gone.
struct Link {
    std::function<void()> onDispose;
    Subscription upstream;
    bool disposed = false;
    bool ownedByObject = false;
    std::weak_ptr<const void> owner;

    // False once disposed or once the owner has gone; noticing the owner's end disposes.
    bool Live();
    void Dispose();
    // Keeps the subscription that feeds this one, or ends it at once if this one already ended.
    void Attach(Subscription source);
};

}  // namespace detail
}  // namespace engine::rx
