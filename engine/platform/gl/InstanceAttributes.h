#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// Where the vertex shaders find an instance's fields (InstanceData): its model matrix takes four
// slots from kInstanceModelSlot. Shared by every vertex array that draws from the frame's instances.
inline constexpr unsigned kInstanceModelSlot = 3, kInstanceColorSlot = 7, kInstanceParamsSlot = 8;

// A byte offset into the bound buffer, as the attribute calls take it.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// Makes the instance slots of the bound vertex array advance once per instance.
void EnableInstanceAttributes();
// Points them at instance `first` of the bound array buffer: GL 3.3 and WebGL 2 have no base
// instance, so a draw of a range starts there instead. With `every` above one, a draw reads
// every so many instances from there.
void PointInstanceAttributes(std::size_t first, std::size_t every = 1);

}  // namespace engine
