/*
 * Holds the GLSL of the scene and interface passes, which Shader::Build compiles behind kPrelude.
 * Sources that share code, such as the scene light or the reader of crowd records, are joined into
 * strings when the program starts, and the pointers beside them expose the text. A vertex and a
 * fragment source work as a pair only if their varyings agree in name and type: the lit vertex
 * outputs match the inputs of the lit, backdrop and shaft fragments, and the crowd shadow's
 * outputs match those of the blob shadow fragment.
 */
#include "engine/platform/gl/ShaderSources.h"

#include <string>

#include "engine/platform/gl/CrowdRecords.h"

namespace engine::ShaderSources {

#if defined(__EMSCRIPTEN__)
// GLSL ES gives fragment shaders no default float precision, so it is stated here. The #version
// line must stay first.
const char* const kPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
// Desktop GLSL has default precisions, so the version is enough; the sources below must compile
// under both preludes.
const char* const kPrelude = "#version 330 core\n";
#endif

// A mat4 attribute takes four locations, so iModel fills 3 to 6 and iColor starts at 7. The normal
// is divided by the squared scales before the model matrix multiplies it: with a stretch of (2, 1,
// 1), the normal (1, 1, 0) becomes (0.25, 1, 0) and then (0.5, 1, 0), still square to the
// stretched face. The floor of 1e-8 guards an axis scaled to zero. The local position, local
// normal and size are passed on for the edge darkening of boxes.
const char* const kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
// Flattens the world onto the backdrop for the shadow pass; the identity otherwise.
uniform mat4 uShadow;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec3 vSize;
void main() {
    vec4 world = uShadow * (iModel * vec4(aPosition, 1.0));
    // Rotation and scale without shear: dividing by the squared axis scales gives the
    // inverse-transpose direction.
    vec3 scale2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),
                       dot(iModel[2].xyz, iModel[2].xyz));
    vNormal = mat3(iModel) * (aNormal / max(scale2, vec3(1e-8)));
    vLocal = aPosition;
    vLocalNormal = aNormal;
    vSize = sqrt(scale2);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProjection * world;
}
)";

// Needs no vertex attributes: vertex 14 belongs to record uFirst + 3 and is its corner 2, at low x
// and high z. The shadow lands on the highest top at or below the member that holds its x and z.
// At half of uFadeHeight, with uSpread 1, a shadow of size 2 has radius 1.5 and half of uDarkest.
// The quad is cut to the surface so it does not hang over an edge, while vParams keeps the uncut
// centre and radius so the shadow stays round. uSurfaceCount must not exceed kMaxSurfaces.
const std::string kCrowdShadowVertexText = "const int kMaxSurfaces = " + std::to_string(kMaxCrowdShadowSurfaces) +
                                           ";\n" + CrowdRecords::ShaderReader() +
                                           R"(// A member a quad, from record uFirst.
uniform int uFirst;
uniform mat4 uViewProjection;
uniform int uSurfaceCount;
// Left, right, front and back of each surface; then its top and colour.
uniform vec4 uSurfaceExtent[kMaxSurfaces];
uniform vec4 uSurfaceTop[kMaxSurfaces];
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
// As ShadowSurfaces and the blob shadow pass have them.
uniform float uFadeHeight;
uniform float uSpread;
uniform float uDarkest;
uniform float uLift;
void main() {
    int record = uFirst + (gl_VertexID >> 2);
    vec3 at = RecordPlace(record);
    vec4 params = RecordParams(record);
    int below = -1;
    for (int i = 0; i < uSurfaceCount; ++i) {
        vec4 e = uSurfaceExtent[i];
        bool holds = at.x >= e.x && at.x <= e.y && at.z >= e.z && at.z <= e.w;
        if (holds && uSurfaceTop[i].x <= at.y && (below < 0 || uSurfaceTop[i].x > uSurfaceTop[below].x)) below = i;
    }
    // Without a shadow, every corner lies behind the camera and nothing is drawn.
    gl_Position = vec4(0.0, 0.0, -2.0, 1.0);
    vNormal = vec3(0.0, 1.0, 0.0);
    vWorld = vec3(0.0);
    vUv = vec2(0.0);
    vColor = vec4(0.0);
    vParams = vec4(0.0, 0.0, 1.0, 0.0);
    if (below < 0 || params.y <= 0.0) return;
    float top = uSurfaceTop[below].x;
    float height = (at.y - top) / uFadeHeight;
    if (height >= 1.0) return;
    // Higher up, the shadow spreads and pales.
    float radius = params.y * 0.5 * (1.0 + uSpread * height);
    vec4 e = uSurfaceExtent[below];
    vec2 low = max(at.xz - radius, e.xz);
    vec2 high = min(at.xz + radius, e.yw);
    if (low.x >= high.x || low.y >= high.y) return;
    int corner = gl_VertexID & 3;
    vec2 xz = mix(low, high, vec2(corner & 1, corner >> 1));
    vWorld = vec3(xz.x, top + uLift, xz.y);
    vColor = vec4(uSurfaceTop[below].yzw, (1.0 - height) * uDarkest);
    vParams = vec4(at.x, at.z, radius, 0.0);
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";
// Points into the string above, so the string has to be defined first in this file and never
// changed. The same holds for the other c_str() pointers below.
const char* const kCrowdShadowVertex = kCrowdShadowVertexText.c_str();

// The scene's light on a surface of colour `base` facing `n`, seen along `v`; shared by the lit
// meshes, the crowd and the blob shadows, which darken a floor's lit top.
const char* const kSceneLight = R"(uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
// The same from the cosines of the normal with the up axis, the way to the light, the halfway
// between it and the viewer, and the way to the viewer.
vec3 SceneLightFrom(vec3 base, float up, float toLight, float toHalfway, float toViewer) {
    float diffuse = max(toLight, 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, up * 0.5 + 0.5) * uAmbient;
    // The powers by multiplying, cheaper than pow() where the CPU shades every pixel: 48 = 3 * 16.
    float h = max(toHalfway, 0.0);
    float h3 = h * h * h;
    float h12 = (h3 * h3) * (h3 * h3);
    float specular = (h12 * h12) * (h12 * h12) * 0.16;
    // A bright rim keeps small figures apart from what is behind them.
    float edge = 1.0 - max(toViewer, 0.0);
    float rim = edge * edge * edge * 0.45;
    return base * (ambient + uLightColor * diffuse * 0.75) + uLightColor * specular + mix(uSkyColor, vec3(1.0), 0.5) * rim;
}
vec3 SceneLight(vec3 base, vec3 n, vec3 v) {
    vec3 l = -normalize(uLightDirection);
    return SceneLightFrom(base, n.y, dot(n, l), dot(n, normalize(l + v)), dot(n, v));
}
)";

// A flat colour with alpha above 0 skips all lighting, so normal passes must leave that alpha at
// 0. The normal is normalised again because interpolation shortens it, and is flipped on back
// faces so both sides are lit. Edge darkening measures in world units: adding 1e4 along the face's
// own axis, where the distance is 0, keeps that axis from winning the minimum. With an edge width
// of 0.14, a point 0.08 from the edge gets about 85 % of its light. Emission then blends from the
// lit to the plain colour.
const std::string kLitFragmentText = std::string(kSceneLight) + R"(in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec3 vSize;
uniform sampler2D uTexture;
uniform int uHasTexture;
// A shadow pass paints every fragment in this colour.
uniform vec4 uFlatColor;
out vec4 fragColor;
void main() {
    if (uFlatColor.a > 0.0) {
        fragColor = uFlatColor;
        return;
    }
    vec4 base = vColor;
    if (uHasTexture == 1) base *= texture(uTexture, vUv);
    if (base.a < 0.004) discard;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 lit = SceneLight(base.rgb, n, normalize(uCameraPosition - vWorld));
    if (vParams.z > 0.0) {
        // Distance to the nearest edge of this face; the face's own axis does not count.
        vec3 inside = (0.5 - abs(vLocal)) * vSize + abs(vLocalNormal) * 1e4;
        float edge = min(inside.x, min(inside.y, inside.z));
        lit *= mix(0.62, 1.0, smoothstep(0.0, vParams.z, edge));
    }
    fragColor = vec4(mix(lit, base.rgb, clamp(vParams.x, 0.0, 1.0)), base.a);
}
)";
const char* const kLitFragment = kLitFragmentText.c_str();

// Lit as kLitFragment lights an untextured mesh, but per vertex: a member is a few dozen pixels
// tall, so its light varies too little across a facet for the eye to see, and the crowd's cost
// is in its pixels. Nothing discards a fragment, so hidden members of a dense crowd are dropped
// by the depth test before they are shaded.
const char* const kTurn = R"(// v turned by `angle` about the unit `axis`.
vec3 Turn(vec3 v, vec3 axis, float angle) {
    float c = cos(angle), s = sin(angle);
    return v * c + cross(axis, v) * s + axis * dot(axis, v) * (1.0 - c);
}
)";

// Each instance finds its record from gl_InstanceID plus uFirst, so a draw can start anywhere in
// the records. The length of aSwing is the widest angle in radians and its direction the axis: a
// length of 0.8 at phase -0.5 turns the vertex by -0.4 about aJoint. A zero aSwing marks a part
// that does not swing, and skipping it avoids a division by zero. The normal turns by the same
// angle but not about the joint, being a direction. In aPaint, alpha is the share of the member's
// colour and rgb a colour added to it, so (0, 0, 0, 1) shows the member's colour alone.
const std::string kCrowdVertexText = std::string(kSceneLight) + R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPaint;
layout(location = 9) in vec3 aJoint;
layout(location = 10) in vec3 aSwing;
)" + CrowdRecords::ShaderReader() + R"(// The member of each instance, from record uFirst.
uniform int uFirst;
uniform mat4 uViewProjection;
uniform mat4 uShadow;
out vec4 vColor;
)" + std::string(kTurn) + R"(void main() {
    int record = uFirst + gl_InstanceID;
    mat4 iModel = RecordModel(record);
    vec4 iColor = RecordColor(record);
    vec4 iParams = RecordParams(record);
    vec3 position = aPosition;
    vec3 normal = aNormal;
    float widest = length(aSwing);
    if (widest > 0.0 && iParams.w != 0.0) {
        vec3 axis = aSwing / widest;
        float angle = widest * iParams.w;
        position = aJoint + Turn(aPosition - aJoint, axis, angle);
        normal = Turn(aNormal, axis, angle);
    }
    vec4 world = uShadow * (iModel * vec4(position, 1.0));
    vec3 scale2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),
                       dot(iModel[2].xyz, iModel[2].xyz));
    vec3 n = normalize(mat3(iModel) * (normal / max(scale2, vec3(1e-8))));
    vec3 base = iColor.rgb * aPaint.a + aPaint.rgb;
    vec3 lit = SceneLight(base, n, normalize(uCameraPosition - world.xyz));
    vColor = vec4(mix(lit, base, clamp(iParams.x, 0.0, 1.0)), iColor.a);
    gl_Position = uViewProjection * world;
}
)";
const char* const kCrowdVertex = kCrowdVertexText.c_str();

// Light and emission are already in vColor, so there is nothing left to compute per pixel.
const char* const kCrowdFragment = R"(in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The pattern comes from world coordinates, so the tiles stay put while the camera moves. With
// tiles of 4, the point (9, -2) lies in cell (2, -1); the sum is 1, so it takes the other colour,
// and GLSL's mod keeps this right below zero. With four rows per band, rows -4, 0 and 4 are bands.
// Seams darken to 82 % over the outer twentieth of a tile. The wall also dims away from uCameraX:
// 90 % at 9 units, 60 % from 18 on. Tile size and rows per band must not be zero.
const char* const kBackdropFragment = R"(in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform vec3 uColor;
uniform vec3 uAltColor;
uniform vec3 uBandColor;
uniform float uTileSize;
uniform float uRowsPerBand;
uniform float uCameraX;
out vec4 fragColor;
void main() {
    vec2 cell = floor(vWorld.xy / uTileSize);
    vec3 c = mix(uColor, uAltColor, mod(cell.x + cell.y, 2.0));
    if (mod(cell.y, uRowsPerBand) < 0.5) c = uBandColor;
    vec2 f = fract(vWorld.xy / uTileSize);
    float edge = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y));
    c *= mix(0.82, 1.0, smoothstep(0.0, 0.05, edge));
    float side = clamp(abs(vWorld.x - uCameraX) / 18.0, 0.0, 1.0);
    c *= 1.0 - 0.4 * side * side;
    fragColor = vec4(c, 1.0);
}
)";

// Faces turned towards -z are the front and get the rim colour; the rest are the shaft's sides.
// Panel measures from the nearest seam: with panels of 3, it is dark within 0.04 units and fully
// bright from 0.14. On the sides, `back` runs from 0 at uFront to 1 at uDepth, and its square
// drives the darkening: with uDepthShade 0.5, 87.5 % is left halfway in and 50 % at the back. The
// light direction is negated because it is the way the light travels. uDepth and uPanelSize must
// not be zero.
const char* const kShaftFragment = R"(in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform vec3 uColor;
uniform vec3 uRimColor;
uniform float uPanelSize;
uniform float uFront;
uniform float uCentreX;
uniform float uHalfWidth;
uniform float uDepth;
uniform float uDepthShade;
uniform vec3 uLightDirection;
out vec4 fragColor;
// 0 on a seam between panels, 1 inside a panel.
float Panel(float coordinate) {
    float f = fract(coordinate / uPanelSize);
    return smoothstep(0.02, 0.07, min(f, 1.0 - f) * uPanelSize / 2.0);
}
void main() {
    vec3 n = normalize(vNormal);
    float rows = Panel(vWorld.y);
    if (n.z < -0.5) {
        // A bright lip where the face turns into the shaft, darker towards the outside.
        float out_ = abs(vWorld.x - uCentreX) - uHalfWidth;
        float lip = 1.0 - smoothstep(0.1, 0.35, out_);
        fragColor = vec4(uRimColor * mix(0.78, 1.0, rows) * (mix(1.0, 0.82, smoothstep(0.0, 6.0, out_)) + 0.3 * lip), 1.0);
        return;
    }
    float back = clamp((vWorld.z - uFront) / uDepth, 0.0, 1.0);
    float light = 0.82 + 0.18 * dot(n, -normalize(uLightDirection));
    float checker = mod(floor(vWorld.y / uPanelSize) + floor((vWorld.z - uFront) / uPanelSize), 2.0);
    vec3 c = uColor * light * mix(1.0, 0.93, checker) * mix(0.7, 1.0, rows * Panel(vWorld.z - uFront));
    // Lit along the front edge, darker deep in the corner with the wall behind.
    c *= mix(1.15, 1.0, smoothstep(0.0, 0.08, back)) * (1.0 - uDepthShade * back * back);
    fragColor = vec4(c, 1.0);
}
)";

// Paints an opaque colour instead of blending black: the floor's lit colour is worked out again
// from vColor.rgb and then tinted, so that colour and the light uniforms must match the floor's
// own. Here vColor.a is the darkness, not an opacity. The shade is full up to a fifth of the
// radius and gone at its rim, where the quad's corners are discarded. A darkness of 0.5 at the
// centre leaves 67 % of the red and 77 % of the blue.
const std::string kBlobShadowFragmentText = std::string(kSceneLight) + R"(in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
out vec4 fragColor;
void main() {
    float r = length(vWorld.xz - vParams.xy) / vParams.z;
    float shade = vColor.a * (1.0 - smoothstep(0.2, 1.0, r));
    if (shade < 0.004) discard;
    // As the picture holds it: a brightly lit top is white where the light saturates.
    vec3 top = min(SceneLight(vColor.rgb, vec3(0.0, 1.0, 0.0), normalize(uCameraPosition - vWorld)), vec3(1.0));
    // A cool shade at the core; a little above the floor's own colour where the shadow fades
    // out, so its edge never shows.
    fragColor = vec4(top * mix(vec3(1.04), vec3(0.3, 0.26, 0.5), shade), 1.0);
}
)";
const char* const kBlobShadowFragment = kBlobShadowFragmentText.c_str();

// One oversized triangle made from gl_VertexID alone: vertices 0, 1 and 2 land at (-1, -1), (3,
// -1) and (-1, 3), which covers the whole picture without a seam. Inside the picture vHeight runs
// from 0 at the bottom to 1 at the top. A depth of 1 puts the sky on the far plane, behind the
// scene.
const char* const kSkyVertex = R"(out float vHeight;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// smoothstep flattens the blend near the top and bottom, with an even mix halfway up.
const char* const kSkyFragment = R"(in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uBottom, uTop, smoothstep(0.0, 1.0, vHeight)), 1.0);
}
)";

// Positions share the units of uScreenSize and count from the bottom left: on a screen of 1280 by
// 720, (0, 0) goes to (-1, -1) and (640, 360) to the centre. One uDepth serves the whole draw, so
// it places everything in that draw at a single depth. aFill passes through untouched for the pie
// cut in the fragment stage.
const char* const kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aFill;
uniform vec2 uScreenSize;
uniform float uDepth;
out vec2 vUv;
out vec4 vColor;
out vec3 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, uDepth, 1.0);
}
)";

// vFill: the point's place in its image (0..1 across and up) and the fill amount; a fill
// below 0 means no pie cut.
const char* const kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
in vec3 vFill;
uniform sampler2D uTexture;
uniform int uHasTexture;
out vec4 fragColor;
void main() {
    if (vFill.z >= 0.0) {
        vec2 d = vFill.xy - 0.5;
        float turn = atan(d.x, d.y) / 6.28318530718;
        if (turn < 0.0) turn += 1.0;
        if (turn > vFill.z) discard;
    }
    vec4 c = vColor;
    if (uHasTexture == 1) c *= texture(uTexture, vUv);
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

}  // namespace engine::ShaderSources
