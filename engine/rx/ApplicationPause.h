#pragma once
#include "engine/rx/Subject.h"

namespace engine::rx {

// The process-wide stream of application pause (true) and resume (false) events,
// fed by the world's frame loop.
Subject<bool>& ApplicationPause();

}  // namespace engine::rx
