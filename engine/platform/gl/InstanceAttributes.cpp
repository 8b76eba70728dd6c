/*
 * Describes InstanceData to a vertex array as attributes in slots 3 to 8. Both functions act on
 * the vertex array bound at the time; the divisors are set apart from the pointers, which can move
 * to another range before each draw.
 */
#include "engine/platform/gl/InstanceAttributes.h"

#include "engine/platform/gl/Gl.h"

#include "engine/platform/gl/InstanceBatch.h"

namespace engine {

void EnableInstanceAttributes() {
    for (GLuint slot : {kInstanceModelSlot, kInstanceModelSlot + 1, kInstanceModelSlot + 2, kInstanceModelSlot + 3,
                        kInstanceColorSlot, kInstanceParamsSlot}) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
}

// With 96-byte records, first = 10 and every = 2 give a base of 960 and a stride of 192. `every`
// must not be 0, because OpenGL takes a stride of 0 as tightly packed.
void PointInstanceAttributes(std::size_t first, std::size_t every) {
    const std::size_t base = first * sizeof(InstanceData);
    const auto stride = static_cast<GLsizei>(every * sizeof(InstanceData));
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kInstanceModelSlot + column, 4, GL_FLOAT, GL_FALSE, stride,
                              BufferOffset(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(kInstanceColorSlot, 4, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(kInstanceParamsSlot, 4, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(base + offsetof(InstanceData, params)));
}

}  // namespace engine
