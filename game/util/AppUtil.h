#pragma once
#include <cstdint>

#include <glm/glm.hpp>

// What the touch reader reports for the current frame; 0 to 4 are the engine's touch phases.
enum class TouchInfo : std::int32_t {
    None = 99,
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

// Process-wide run-state flags (all false at start-up, kept across scene loads) and the touch reader.
class AppUtil {
public:
    static inline bool GAME_IS_READY = false;
    static inline bool IS_PLAYING = false;
    static inline bool IS_GOALED = false;
    static inline bool IS_GAMEOVER = false;
    static inline bool IS_PLAYER_WON = false;
    static inline bool IS_COLIDING_GATE = false;
    static inline bool IS_WAITING_SIGNAL = false;
    static inline bool IS_FIRE_SIGNALED = false;
    static inline bool IS_ADDED_LEFT = false;
    static inline glm::vec3 TouchPosition{0.0f};

    // The phase of the first touch this frame, or None when nothing touches the screen.
    static TouchInfo GetTouch();

    // Every flag back to its start-up value (tests and a fresh game).
    static void ResetFlags();
};
