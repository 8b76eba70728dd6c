#pragma once

namespace engine::ShaderSources {

// Instanced meshes: soft wrapped diffuse, a sky/ground ambient, a little specular and rim.
// An instance's params.x blends to its flat colour (labels, sparks).
extern const char* const kLitVertex;
extern const char* const kLitFragment;

// The sky: a vertical gradient over the whole picture from one big triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// The UI: quads in screen units with a texture, a tint and an optional clockwise pie cut.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::ShaderSources
