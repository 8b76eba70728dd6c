#pragma once

namespace engine::ShaderSources {

// Goes before every source below: the GLSL version of the context (3.30 core on the desktop,
// 3.00 ES in the browser) and the precision ES asks for. The sources keep to what both accept.
extern const char* const kPrelude;

// SceneLight(base, n, v): the scene's light on a surface of colour `base` facing `n`, seen along
// `v`, with the uniforms SetSceneLighting fills; SceneLightFrom(base, up, toLight, toHalfway,
// toViewer) the same from the normal's cosines with those ways. A part of the sources that light.
extern const char* const kSceneLight;

// Turn(v, axis, angle): v turned by `angle` about the unit `axis`, as the crowd's limbs swing.
extern const char* const kTurn;

// Instanced meshes: soft wrapped diffuse, a sky/ground ambient, a little specular and rim.
// An instance's params.x blends to its flat colour (labels, sparks).
extern const char* const kLitVertex;
extern const char* const kLitFragment;

// The wall behind the course (drawn with kLitVertex): tiles, bands and a darker rim at the sides.
extern const char* const kBackdropFragment;

// The shaft's side walls (drawn with kLitVertex on boxes): panelled inner faces that darken
// towards the back, and a lighter front face.
extern const char* const kShaftFragment;

// Blob shadows (drawn with kLitVertex on flat quads, keeping the darker of them and what is
// there): the instance's params hold the shadow's centre (x, z) and radius, its colour the
// floor's colour and, in alpha, the shadow's strength.
extern const char* const kBlobShadowFragment;

// A crowd member close up: one mesh per member whose vertices carry their part's paint, joint and
// swing; a record's params.w is its swing phase, and the vertex stage turns each limb about
// its joint by that share of its swing. Lit per vertex by the scene's light (kCrowdFragment
// passes the colour on). Smaller members are cards (CrowdCardShaders.h).
extern const char* const kCrowdVertex;
extern const char* const kCrowdFragment;

// The crowd's blob shadows (drawn with kBlobShadowFragment, a quad of four corners per member's
// record and no mesh): each member finds the highest of the frame's shadow surfaces below it and lays its
// shadow there, params.y across, cut to the surface's edges. ShadowSurfaces does the same for
// the casters drawn on their own.
extern const char* const kCrowdShadowVertex;
// How many shadow surfaces kCrowdShadowVertex looks through.
inline constexpr int kMaxCrowdShadowSurfaces = 32;

// The sky: a vertical gradient over the whole picture from one big triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// The UI: quads in screen units with a texture, a tint and an optional clockwise pie cut.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::ShaderSources
