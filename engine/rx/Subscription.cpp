/*
 * Ends subscriptions through a link shared by the handle and the operator chain. Disposal runs the
 * link's own callback, then disposes its upstream, so it travels towards the source. An owner's
 * end is noticed when Live() is next asked.
 */
#include "engine/rx/Subscription.h"

#include "engine/core/Object.h"

namespace engine::rx {

Subscription::Subscription(std::function<void()> dispose) : link_(std::make_shared<detail::Link>()) {
    link_->onDispose = std::move(dispose);
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Unlike the destructor, assignment ends the old subscription even if AddTo tied it to an
        // object.
        Dispose();
        link_ = std::move(other.link_);
    }
    return *this;
}

Subscription::~Subscription() {
    if (link_ && !link_->ownedByObject) link_->Dispose();
}

void Subscription::Dispose() {
    if (link_) link_->Dispose();
}

bool Subscription::IsDisposed() const { return !link_ || link_->disposed; }

void Subscription::AddTo(const Object& owner) {
    if (!link_) return;
    link_->ownedByObject = true;
    link_->owner = owner.LifeToken();
}

namespace detail {

bool Link::Live() {
    if (disposed) return false;
    if (ownedByObject && owner.expired()) {
        Dispose();
        return false;
    }
    return true;
}

void Link::Dispose() {
    if (disposed) return;
    disposed = true;
    // Moved out first: disposing may re-enter this link through the chain it ends.
    auto dispose = std::move(onDispose);
    auto source = std::move(upstream);
    if (dispose) dispose();
    source.Dispose();
}

void Link::Attach(Subscription source) {
    // A source that completes while being subscribed disposes this link before its subscription
    // arrives here.
    if (disposed) {
        source.Dispose();
        return;
    }
    upstream = std::move(source);
}

}  // namespace detail
}  // namespace engine::rx
