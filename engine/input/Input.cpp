/*
 * Turns raw pointer and key reports into one steady input state per frame. Reports gather between
 * frames, and BeginFrame consumes them, taking the pointer either from a scripted phase or from
 * the queue. The getters read what it left until the next BeginFrame. The free functions forward
 * to the current world's InputState, so a world must be current when they are called.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace engine {

void InputState::PointerDown(glm::vec2 position) { events_.push_back({Event::Kind::Down, position}); }
void InputState::PointerMove(glm::vec2 position) { events_.push_back({Event::Kind::Move, position}); }
void InputState::PointerUp(glm::vec2 position) { events_.push_back({Event::Kind::Up, position}); }
// A cancel brings no position of its own, so it carries the one the last BeginFrame settled on.
void InputState::PointerCancel() { events_.push_back({Event::Kind::Cancel, position_}); }
void InputState::KeyDown(const std::string& key) { pendingKeysDown_.insert(key); }
void InputState::KeyUp(const std::string& key) { pendingKeysUp_.insert(key); }

void InputState::Script(TouchPhase phase, glm::vec2 position) {
    scripted_ = true;
    scriptedPhase_ = phase;
    // Scripted input replaces the pointer events still queued; the Move only carries the position.
    events_.clear();
    events_.push_back({Event::Kind::Move, position});
}

void InputState::BeginFrame() {
    lastPosition_ = position_;
    downThisFrame_ = upThisFrame_ = false;
    bool canceled = false;

    if (scripted_) {
        if (!events_.empty()) position_ = events_.back().position;
        events_.clear();
        scripted_ = false;
        phase_ = scriptedPhase_;
        downThisFrame_ = phase_ == TouchPhase::Began;
        upThisFrame_ = phase_ == TouchPhase::Ended || phase_ == TouchPhase::Canceled;
        // Began, Moved and Stationary leave the pointer held, so an unscripted frame that follows
        // goes on from there.
        held_ = !upThisFrame_;
        touchActive_ = true;
    } else {
        // One press or release per frame: what comes after it waits for the next frame,
        // so a click inside one frame still gives Began, then Ended.
        std::vector<Event> pending = std::move(events_);
        events_.clear();
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const Event& e = pending[i];
            position_ = e.position;
            const bool press = e.kind == Event::Kind::Down && !held_;
            const bool release = (e.kind == Event::Kind::Up || e.kind == Event::Kind::Cancel) && held_;
            // Moves, a Down while held and an Up while not held change only the position.
            if (!press && !release) continue;
            held_ = press;
            downThisFrame_ = press;
            upThisFrame_ = release;
            canceled = e.kind == Event::Kind::Cancel;
            // With Down and Up queued together, this frame takes Down and keeps Up, the next gives
            // Ended, and the one after has no touch.
            events_.assign(pending.begin() + static_cast<std::ptrdiff_t>(i) + 1, pending.end());
            break;
        }
        if (downThisFrame_)
            phase_ = TouchPhase::Began;
        else if (upThisFrame_)
            phase_ = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (held_)
            phase_ = position_ != lastPosition_ ? TouchPhase::Moved : TouchPhase::Stationary;
        touchActive_ = downThisFrame_ || upThisFrame_ || held_;
    }

    keysDown_ = std::move(pendingKeysDown_);
    pendingKeysDown_.clear();
    // Presses go in before releases come out, so a key tapped between two frames is in keysDown_
    // but not held.
    for (const auto& key : keysDown_) keysHeld_.insert(key);
    for (const auto& key : pendingKeysUp_) keysHeld_.erase(key);
    pendingKeysUp_.clear();
}

Touch InputState::GetTouch(int index) const {
    Touch touch;
    // The default Touch has phase Began, so callers need TouchCount to tell it from a real one.
    if (index != 0 || !touchActive_) return touch;
    touch.position = position_;
    touch.phase = phase_;
    return touch;
}

namespace Input {
namespace {
InputState& Current() { return World::Current().GetSystem<InputState>(); }
}  // namespace

int TouchCount() { return Current().TouchCount(); }
Touch GetTouch(int index) { return Current().GetTouch(index); }
bool GetMouseButtonDown(int button) { return Current().GetMouseButtonDown(button); }
bool GetMouseButton(int button) { return Current().GetMouseButton(button); }
bool GetMouseButtonUp(int button) { return Current().GetMouseButtonUp(button); }
glm::vec2 MousePosition() { return Current().MousePosition(); }
bool GetKeyDown(const std::string& key) { return Current().GetKeyDown(key); }
glm::vec2 ScreenSize() { return Current().ScreenSize(); }
}  // namespace Input

}  // namespace engine
