#include "app/autoplay/RunTrace.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace app {

bool RunTrace::Open(const std::filesystem::path& file) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) error_ = file.string() + ": cannot be written";
    return static_cast<bool>(out_);
}

void RunTrace::Write(long long frame, const GameView::Snapshot& s) {
    nlohmann::ordered_json line = {
        {"frame", frame},
        {"time", s.gameTime},
        {"GAME_IS_READY", s.gameIsReady},
        {"IS_PLAYING", s.isPlaying},
        {"IS_GOALED", s.isGoaled},
        {"IS_GAMEOVER", s.isGameOver},
        {"IS_PLAYER_WON", s.isPlayerWon},
        {"IS_COLIDING_GATE", s.isColidingGate},
        {"crowd", s.crowd},
        {"living_humans", s.livingHumans},
        {"ball_y", s.ballY},
        {"ball_velocity_y", s.ballVelocityY},
        {"player_x", s.playerX},
        {"camera_y", s.cameraY},
        {"field_of_view", s.fieldOfView},
        {"dialog", s.dialog ? std::string(Vantrel::Manager::DialogIdName(*s.dialog)) : std::string("none")},
        {"CorrectedCoinInLevel", s.coins},
        {"BreakedGoalGateCounteInLevel", s.goalGates},
        {"view_below", std::isfinite(s.viewBelow) ? nlohmann::ordered_json(s.viewBelow) : nlohmann::ordered_json("all")},
        {"humans_in_view", s.humansInView},
        {"gain_label", s.gainLabel},
    };
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const auto& [path, text] : s.dialogTexts) texts[path] = text;
    line["dialog_texts"] = std::move(texts);
    auto rect = [](const engine::Rect& r) { return nlohmann::ordered_json{r.min.x, r.min.y, r.max.x, r.max.y}; };
    line["screen"] = {s.screenSize.x, s.screenSize.y};
    line["safe_area"] = rect(s.safeArea);
    line["ui_bounds"] = s.uiBounds ? rect(*s.uiBounds) : nlohmann::ordered_json(nullptr);
    out_ << line.dump() << '\n';
}

}  // namespace app
