/*
 * Turns the object each frame by its speed times the frame's length.
 */
#include "game/controller/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void AutoRotate::OnUpdate() { GetTransform().Rotate(speed * engine::Time::Delta()); }
