#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<char>(0)) {}

}  // namespace engine
