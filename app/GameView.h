#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiLayout.h"
#include "game/manager/DialogId.h"

namespace Vantrel::Controller {
class PlayerController;
}
namespace Vantrel::Model {
class Player;
}

namespace app {

// What a headless driver reads of the running game, each frame, through the game's own objects.
namespace GameView {
// The run controller on the object tagged "Player"; null while no game scene is loaded.
Vantrel::Controller::PlayerController* Player();
// The profile; null before the profile component exists.
Vantrel::Model::Player* Profile();
// The dialog in front, if any.
std::optional<Vantrel::Manager::DialogId> CurrentDialog();
// The stage of this scene load: its number for "Stage_N", else its object's name; empty without one.
std::string StageName();

// One frame's state, as the trace writes it and the bot reads it.
struct Snapshot {
    double gameTime = 0;
    bool gameIsReady = false, isPlaying = false, isGoaled = false, isGameOver = false, isPlayerWon = false,
         isColidingGate = false;
    std::int32_t crowd = 0;
    float ballY = 0, ballVelocityY = 0, playerX = 0;
    std::optional<Vantrel::Manager::DialogId> dialog;
    std::int32_t coins = 0, goalGates = 0;
    // The rest is read with Detail::Picture only.
    int livingHumans = 0;
    float cameraY = 0, fieldOfView = 0;
    // What the player sees in a portrait picture: the course below the ball (infinite when
    // all of it shows), the living humans inside the picture, the gain label while it shows
    // (else empty), and the shown texts of the dialog in front, named by their path in it.
    float viewBelow = 0;
    int humansInView = 0;
    std::string gainLabel;
    std::vector<std::pair<std::string, std::string>> dialogTexts;
    // The screen in pixels, its part clear of a notch and a home bar, and where the UI draws.
    glm::vec2 screenSize{0.0f};
    engine::Rect safeArea;
    std::optional<engine::Rect> uiBounds;
};
// How much of a frame to read: the run's state, which the bot and the run reports play by, or
// also what the picture shows, which only a trace writes and which walks the crowd and the UI.
enum class Detail { Run, Picture };
Snapshot Take(Detail detail);
}  // namespace GameView

}  // namespace app
