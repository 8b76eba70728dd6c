#include "app/StageOverride.h"

#include <fstream>
#include <system_error>

#include "engine/scene/Resources.h"
#include "game/controller/PlayerController.h"

namespace app::StageOverride {
namespace fs = std::filesystem;

bool Apply(const fs::path& stage, std::string& error) {
    std::error_code code;
    const fs::path file = fs::absolute(stage, code);
    // Opening the file tests that it is readable; its content is not parsed here.
    if (code || !fs::is_regular_file(file, code) || !std::ifstream(file)) {
        error = stage.string() + ": no such stage file (expected a readable JSON file)";
        return false;
    }
    using Vantrel::Controller::PlayerController;
    // Stage numbers run from 1 up to and including STAGE_COUNT.
    for (int n = 1; n <= PlayerController::STAGE_COUNT; ++n)
        engine::Resources::StandIn(PlayerController::STAGE_PATH + std::to_string(n), file);
    return true;
}

}  // namespace app::StageOverride
