#pragma once
#include "engine/rx/Subject.h"

namespace engine::rx {

// The process-wide stream of application pause (true) and resume (false) events, fed by the
// frame loop of each world it is reached in.
Subject<bool>& ApplicationPause();

}  // namespace engine::rx
