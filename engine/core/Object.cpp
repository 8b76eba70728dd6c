/*
 * Gives each new object the next instance id, starting at 1.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++) {}

}  // namespace engine
