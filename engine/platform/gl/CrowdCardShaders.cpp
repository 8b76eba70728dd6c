#include "engine/platform/gl/CrowdCardShaders.h"

#include "engine/platform/gl/ShaderSources.h"

namespace engine::ShaderSources {

std::string CrowdCardVertex() {
    return R"(layout(location = 0) in vec3 aFrom;
layout(location = 1) in vec3 aTo;
layout(location = 2) in vec4 aPaint;
layout(location = 9) in vec3 aJoint;
layout(location = 10) in vec3 aSwing;
layout(location = 11) in vec3 aCorner;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat4 uShadow;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
// The pixel's place from the axis's `from` end in radii, along the axis and across it.
out vec2 vAt;
// The axis's length on the card in radii, and its direction there in the camera's space.
flat out float vLength;
// The cosines of the card's along, its across and the part's face to the camera with the up
// axis, the way to the light and the halfway to the viewer: a pixel's normal is a sum of those
// three directions, so its cosines are sums of theirs. Its cosine with the way to the viewer is
// its share facing the camera.
flat out mat3 vCosines;
// The part's colour and its emission.
flat out vec4 vBase;
)" + std::string(kTurn) +
           R"(void main() {
    vec3 from = aFrom;
    vec3 to = aTo;
    float widest = length(aSwing);
    if (widest > 0.0 && iParams.w != 0.0) {
        vec3 axis = aSwing / widest;
        float angle = widest * iParams.w;
        from = aJoint + Turn(aFrom - aJoint, axis, angle);
        to = aJoint + Turn(aTo - aJoint, axis, angle);
    }
    vec4 worldFrom = uShadow * (iModel * vec4(from, 1.0));
    vec4 worldTo = uShadow * (iModel * vec4(to, 1.0));
    vec3 a = (uView * worldFrom).xyz;
    vec3 b = (uView * worldTo).xyz;
    float radius = aCorner.z * length(iModel[0].xyz);
    float len = length(b.xy - a.xy);
    vec2 along = len > 1e-6 * radius ? (b.xy - a.xy) / len : vec2(0.0, 1.0);
    vec2 across = vec2(-along.y, along.x);
    vec3 end = aCorner.x < 0.0 ? a : b;
    vec3 corner = vec3(end.xy + (along * aCorner.x + across * aCorner.y) * radius, end.z - radius);
    vAt = vec2(aCorner.x < 0.0 ? -1.0 : len / radius + 1.0, aCorner.y);
    vLength = len / radius;
    // The camera's space turns back to the world's by the transpose of the view's rotation.
    mat3 toWorld = transpose(mat3(uView));
    mat3 card = toWorld * mat3(vec3(along, 0.0), vec3(across, 0.0), vec3(0.0, 0.0, -1.0));
    vec3 toLight = -normalize(uLightDirection);
    vec3 toViewer = normalize(uCameraPosition - 0.5 * (worldFrom.xyz + worldTo.xyz));
    vCosines = mat3(transpose(card) * vec3(0.0, 1.0, 0.0), transpose(card) * toLight,
                    transpose(card) * normalize(toLight + toViewer));
    vBase = vec4(iColor.rgb * aPaint.a + aPaint.rgb, clamp(iParams.x, 0.0, 1.0));
    gl_Position = uProjection * vec4(corner, 1.0);
}
)";
}

namespace {

// The offset from the nearest point of the axis, in radii; outside the part, the pixel goes.
const char* const kOutline = R"(in vec2 vAt;
flat in float vLength;
flat in mat3 vCosines;
flat in vec4 vBase;
out vec4 fragColor;
vec2 FromAxis() {
    vec2 off = vec2(vAt.x - clamp(vAt.x, 0.0, vLength), vAt.y);
    if (dot(off, off) > 1.0) discard;
    return off;
}
)";

}  // namespace

std::string CrowdCardFragment() {
    return std::string(kSceneLight) + kOutline + R"(void main() {
    vec2 off = FromAxis();
    // The surface faces the camera where the pixel lies on the axis, and turns away to the rim.
    float facing = sqrt(max(1.0 - dot(off, off), 0.0));
    vec3 c = vec3(off, facing) * vCosines;
    fragColor = vec4(mix(SceneLightFrom(vBase.rgb, c.x, c.y, c.z, facing), vBase.rgb, vBase.a), 1.0);
}
)";
}

std::string CrowdCardFlatFragment() {
    return std::string(kOutline) + R"(uniform vec4 uFlatColor;
void main() {
    FromAxis();
    fragColor = uFlatColor;
}
)";
}

}  // namespace engine::ShaderSources
