#pragma once
#include <cstdint>

namespace Vantrel::Model {
class Player;
}

namespace Vantrel::Controller {

// The player's profile as the run reads and writes it. The crowd count is its
// CurrentOwnDiskCount, saved on every change.
namespace RunProfile {
// Null, after an error, when the scene has no PlayerDataManager with a profile.
Model::Player* Get();
// 0 without a profile.
std::int32_t CrowdCount();
void SetCrowdCount(std::int32_t value);
// One human fewer, never below 0.
void LowerCrowdCount();
}  // namespace RunProfile

}  // namespace Vantrel::Controller
