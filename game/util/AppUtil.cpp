/*
 * Reads the phase of the first touch and clears the shared run flags together with the stored
 * touch position.
 */
#include "game/util/AppUtil.h"

#include "engine/input/Input.h"

TouchInfo AppUtil::GetTouch() {
    // None lies outside the phase numbers, so an untouched screen is not mistaken for Began, which
    // is 0.
    if (engine::Input::TouchCount() == 0) return TouchInfo::None;
    return static_cast<TouchInfo>(engine::Input::GetTouch(0).phase);
}

void AppUtil::ResetFlags() {
    GAME_IS_READY = IS_PLAYING = IS_GOALED = IS_GAMEOVER = IS_PLAYER_WON = false;
    IS_COLIDING_GATE = IS_WAITING_SIGNAL = IS_FIRE_SIGNALED = IS_ADDED_LEFT = false;
    TouchPosition = glm::vec3(0.0f);
}
