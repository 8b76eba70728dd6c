/*
 * Holds the GLSL text for lit meshes, the sky and the UI, each as a vertex and a fragment source.
 * None of them has a version line, so kPrelude must come first when one is compiled. What a vertex
 * source declares as `out` its fragment source reads as `in` by the same name and type, so the two
 * change together. The attribute locations are fixed in the text, and the code that sets up the
 * vertex arrays must use the same numbers.
 */
#include "engine/platform/ShaderSources.h"

namespace engine::ShaderSources {

#if defined(__EMSCRIPTEN__)
// GLSL ES has no default float precision in fragment shaders, so it is set here for both stages.
const char* const kPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
const char* const kPrelude = "#version 330 core\n";
#endif

// A mat4 attribute takes four locations, so iModel fills 3 to 6 and iColor starts at 7. With an x
// scale of 2, a normal's x is divided by 4 and multiplied by 2, which leaves the half that the
// inverse transpose asks for. The lower bound on the squared scale prevents a division by zero for
// an axis scaled to nothing.
const char* const kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    // Rotation and scale without shear: dividing by the squared axis scales gives the
    // inverse-transpose direction.
    vec3 scale2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),
                       dot(iModel[2].xyz, iModel[2].xyz));
    vNormal = mat3(iModel) * (aNormal / max(scale2, vec3(1e-8)));
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProjection * world;
}
)";

// The normal is flipped on back faces, so both sides of a surface are lit. A normal pointing
// straight up takes the sky colour as ambient, one pointing down the ground colour, and a level
// one half of each. Pixels with alpha below 0.004 are discarded, so they write no depth either.
const char* const kLitFragment = R"(in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
uniform sampler2D uTexture;
uniform int uHasTexture;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uHasTexture == 1) base *= texture(uTexture, vUv);
    if (base.a < 0.004) discard;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -normalize(uLightDirection);
    vec3 v = normalize(uCameraPosition - vWorld);
    float diffuse = max(dot(n, l), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * uAmbient;
    float specular = pow(max(dot(n, normalize(l + v)), 0.0), 48.0) * 0.16;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse * 0.75) + uLightColor * specular + uSkyColor * rim;
    fragColor = vec4(mix(lit, base.rgb, clamp(vParams.x, 0.0, 1.0)), base.a);
}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), which
// become (-1,-1), (3,-1) and (-1,3) in clip space and cover the whole screen. vHeight therefore
// runs from 0 at the bottom edge to 1 at the top. A z equal to w puts the sky on the far plane.
const char* const kSkyVertex = R"(out float vHeight;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uBottom, uTop, smoothstep(0.0, 1.0, vHeight)), 1.0);
}
)";

// Maps 0..uScreenSize to -1..1 with the origin at the bottom left: on a screen 1000 units wide, x
// = 250 becomes -0.5. uDepth is the clip depth of the whole draw.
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
