/*
 * Switches off contacts between humans and between humans and the player's layer, leaving the
 * settings for the course untouched.
 */
#include "game/controller/PhysicsLayers.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Vantrel::Controller::PhysicsLayers {

void Apply(engine::World& world) {
    auto& physics = world.GetSystem<engine::PhysicsWorld>();
    physics.SetLayerCollision(FALL_HUMAN, FALL_HUMAN, false);
    physics.SetLayerCollision(FALL_HUMAN, PLAYER, false);
}

}  // namespace Vantrel::Controller::PhysicsLayers
