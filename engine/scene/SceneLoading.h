#pragma once
#include <string>

#include "engine/core/WorldSystem.h"

namespace engine {

// The scene a world shows, and the switch to another at the end of a frame.
class SceneLoading final : public WorldSystem {
public:
    explicit SceneLoading(World& world) : world_(world) {}

    // Deferred to the end of the frame: every object not kept alive goes, then the scene
    // asset "Scenes/<name>" is instantiated and its components start, before it is drawn.
    void Request(std::string name) { requested_ = std::move(name); }
    // Loads at once (start-up): its components start in the first frame. False when the
    // scene asset is missing or bad.
    bool LoadNow(const std::string& name);
    const std::string& ActiveName() const { return active_; }

    void FrameEnd() override;

private:
    World& world_;
    std::string active_;
    std::string requested_;
};

// Shorthands for the world's scene loading.
void LoadScene(World& world, std::string name);
bool LoadSceneNow(World& world, const std::string& name);
// Empty before the first load.
const std::string& ActiveSceneName(const World& world);

}  // namespace engine
