#pragma once

namespace engine {

// Events of the game's runs, sent to the analytics service.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void GameStarted() = 0;
    virtual void GameFinished(int score) = 0;
};

}  // namespace engine
