#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Manager {

// Reports the power of the ball: the player's ball level.
class BallManager : public engine::Component {
public:
    // 1 (the starting level) when no profile is loaded.
    std::int32_t GetBallPower() const;

    static void Fields(engine::FieldList<BallManager>&) {}
};

}  // namespace Vantrel::Manager
