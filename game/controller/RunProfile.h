#pragma once
namespace Vantrel::Model {
class Player;
}

namespace Vantrel::Controller {

// The player's profile as the run reads and writes it (the crowd count is the Crowd's to change).
namespace RunProfile {
// Null, after an error, when the scene has no PlayerDataManager with a profile.
Model::Player* Get();
}  // namespace RunProfile

}  // namespace Vantrel::Controller
