/*
 * Writes the GLSL that draws crowd members as cards, with a group's parts baked in as constant
 * arrays. The vertex stage brings each part's axis onto one plane and fits a card round them all;
 * the two fragment stages cut the parts' outlines out of that card, one lighting them and one
 * filling them with a flat colour. All three begin with the same part tables, so a vertex and a
 * fragment stage that are linked together must be written from the same parts, or their array
 * lengths and ball flags disagree.
 */
#include "engine/platform/gl/CrowdCardShaders.h"

#include <cstdio>

#include "engine/platform/gl/CrowdRecords.h"
#include "engine/platform/gl/ShaderSources.h"

namespace engine::ShaderSources {
namespace {

// Fixed decimals give whole numbers a decimal point, so 1 becomes 1.00000000 and GLSL reads a
// float rather than an int.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.8f", static_cast<double>(value));
    return text;
}

// Writes a GLSL constructor, such as vec2(0.50000000, 1.00000000) for N = 2.
template <int N>
std::string Vector(const glm::vec<N, float>& value) {
    std::string text = "vec" + std::to_string(N) + "(";
    for (int i = 0; i < N; ++i) text += (i ? ", " : "") + Number(value[i]);
    return text + ")";
}

// The parts as constants of the shader, a table a field: kFrom, kTo, kRadius, kPaint, kJoint,
// kSwing and kRound (a ball, whose axis is a point), kParts long.
std::string PartTables(std::span<const CrowdCardPart> parts) {
    std::string from, to, radius, paint, joint, swing, round;
    for (const CrowdCardPart& part : parts) {
        // The comma is chosen before `from` grows, so `from` is empty for the first part alone and
        // all the tables get their separators in step.
        const std::string comma = from.empty() ? "" : ", ";
        round += comma + (part.from == part.to ? "true" : "false");
        from += comma + Vector(part.from);
        to += comma + Vector(part.to);
        radius += comma + Number(part.radius);
        paint += comma + Vector(part.paint);
        joint += comma + Vector(part.joint);
        swing += comma + Vector(part.swing);
    }
    // For a single part of radius 0.5 this gives: const float kRadius[kParts] =
    // float[kParts](0.50000000);
    auto table = [](const char* type, const char* name, const std::string& values) {
        return "const " + std::string(type) + " " + name + "[kParts] = " + type + "[kParts](" + values + ");\n";
    };
    // kParts comes first because the size of each table uses it. GLSL has no arrays of length
    // zero, so the list must hold at least one part.
    return "const int kParts = " + std::to_string(parts.size()) + ";\n" + table("vec3", "kFrom", from) +
           table("vec3", "kTo", to) + table("float", "kRadius", radius) + table("vec4", "kPaint", paint) +
           table("vec3", "kJoint", joint) + table("vec3", "kSwing", swing) + table("bool", "kRound", round);
}

// What the vertex stage hands on: the pixel's place on the card; per part the start of its axis
// there and the axis's direction, its length, its radius squared, and the depth of its start and
// its change per unit along it, in the camera's units at the card's depth.
const char* const kCardInputs = R"(in vec3 vAtByDepth;
flat in vec4 vAxis[kParts];
flat in vec4 vSpan[kParts];
// The pixel's place on the card: what the vertex stage hands on times the depth, to be divided
// here, as the card leans in depth while the pixel's place must follow the screen.
vec2 At() { return vAtByDepth.xy / vAtByDepth.z; }
// The offset of `at` from part i's axis (xy) and how far along the axis its nearest point lies (z).
vec3 FromAxis(vec2 at, int i) {
    vec2 fromStart = at - vAxis[i].xy;
    if (kRound[i]) return vec3(fromStart, 0.0);
    float along = clamp(dot(fromStart, vAxis[i].zw), 0.0, vSpan[i].x);
    return vec3(fromStart - vAxis[i].zw * along, along);
}
)";

}  // namespace

// No vertex attributes are read: four vertex ids make a card, so id 6 is corner 2 of the second
// member, at record uFirst + uEvery. The first loop swings the axes, moves them into view space
// and finds `front`, the nearest depth. The second scales each end by `front` over its own depth:
// an end at x 2 and depth 10 lands at x 1.6 when `front` is 8. These divisions need the parts to
// lie in front of the camera, where depth is positive.
std::string CrowdCardVertex(std::span<const CrowdCardPart> parts) {
    // A ball's axis has no length, so perSpan becomes 0 instead of a division by zero. toCard is a
    // pure rotation, so writing the vector on its left when the corner is placed applies the
    // transpose and turns card coordinates back into the camera's. The corner then moves along its
    // line of sight to the fitted depth, which changes how cards hide each other but not where the
    // corner falls on the screen. The floor of 1e-6 keeps that depth positive when the fitted
    // plane tilts too far.
    return PartTables(parts) + CrowdRecords::ShaderReader() + R"(// The members: from record uFirst, every uEvery'th.
uniform int uFirst;
uniform int uEvery;
// The view after `uShadow`.
uniform mat4 uViewShadow;
uniform mat4 uProjection;
out vec3 vAtByDepth;
flat out vec4 vAxis[kParts];
flat out vec4 vSpan[kParts];
// The member's colour and its emission.
flat out vec4 vBase;
)" + std::string(kTurn) +
           R"(void main() {
    int record = uFirst + (gl_VertexID >> 2) * uEvery;
    mat4 model = RecordModel(record);
    vec4 params = RecordParams(record);
    mat4 toView = uViewShadow * model;
    float scale = length(model[0].xyz);
    vec3 from[kParts], to[kParts];
    float front = 3.4e38;
    for (int i = 0; i < kParts; ++i) {
        vec3 a = kFrom[i], b = kTo[i];
        float widest = length(kSwing[i]);
        if (widest > 0.0) {
            vec3 axis = kSwing[i] / widest;
            float angle = widest * params.w;
            a = kJoint[i] + Turn(a - kJoint[i], axis, angle);
            b = kJoint[i] + Turn(b - kJoint[i], axis, angle);
        }
        from[i] = (toView * vec4(a, 1.0)).xyz;
        to[i] = (toView * vec4(b, 1.0)).xyz;
        front = min(front, min(from[i].z, to[i].z) - kRadius[i] * scale);
    }
    // Each part as the camera sees it on a plane at the depth of the parts' nearest point, and the
    // card's bounds there, along the member's up axis as the camera sees it and across it: a
    // tumbling member's card turns with it instead of growing round it.
    vec2 up = toView[1].xy;
    up = dot(up, up) > 1e-12 ? normalize(up) : vec2(0.0, 1.0);
    mat2 toCard = mat2(up.y, up.x, -up.x, up.y);
    vec2 low = vec2(3.4e38), high = vec2(-3.4e38);
    vec2 centre = toView[3].xy * (front / toView[3].z);
    // The card leans as its parts do: a plane in the camera's space fitted by least squares to the
    // nearest points of the axes' ends (their places on the plane less the centre, and one over
    // their depths, which a plane in space keeps linear over the card).
    vec2 sumAt = vec2(0.0);
    float sumNear = 0.0;
    mat2 sumAtAt = mat2(0.0);
    vec2 sumAtNear = vec2(0.0);
    for (int i = 0; i < kParts; ++i) {
        vec2 a = from[i].xy * (front / from[i].z), b = to[i].xy * (front / to[i].z);
        float radius = kRadius[i] * scale * 2.0 * front / (from[i].z + to[i].z);
        float span = distance(a, b);
        float perSpan = span > 0.0 ? 1.0 / span : 0.0;
        vAxis[i] = vec4(a, (b - a) * perSpan);
        vSpan[i] = vec4(span, radius * radius, from[i].z, (to[i].z - from[i].z) * perSpan);
        vec2 aOnCard = toCard * a, bOnCard = toCard * b;
        low = min(low, min(aOnCard, bOnCard) - radius);
        high = max(high, max(aOnCard, bOnCard) + radius);
        vec2 atA = a - centre, atB = b - centre;
        float nearA = 1.0 / (from[i].z - radius), nearB = 1.0 / (to[i].z - radius);
        sumAt += atA + atB;
        sumNear += nearA + nearB;
        sumAtAt += outerProduct(atA, atA) + outerProduct(atB, atB);
        sumAtNear += atA * nearA + atB * nearB;
    }
    const float ends = float(2 * kParts);
    vec2 meanAt = sumAt / ends;
    float meanNear = sumNear / ends;
    mat2 spread = sumAtAt / ends - outerProduct(meanAt, meanAt);
    // Ends in a line (a pill, or a member seen end on) or at one point (a ball) leave the lean
    // across them open: a little more spread keeps the fit solvable and that lean nil.
    spread += mat2(1e-4 * (spread[0][0] + spread[1][1]) + 1e-6);
    vec2 lean = inverse(spread) * (sumAtNear / ends - meanAt * meanNear);
    int corner = gl_VertexID & 3;
    vec2 at = mix(low, high, vec2(corner & 1, corner >> 1)) * toCard;
    float depth = 1.0 / max(meanNear + dot(lean, at - centre - meanAt), 1e-6);
    gl_Position = uProjection * vec4(at * (depth / front), depth, 1.0);
    vAtByDepth = vec3(at, 1.0) * gl_Position.w;
    vBase = vec4(RecordColor(record).rgb, clamp(params.x, 0.0, 1.0));
}
)";
}

// Each part is taken as a round surface about its axis. For a radius of 0.5 and a pixel 0.3 off
// the axis, rise2 is 0.25 - 0.09 = 0.16, so the surface stands 0.4 nearer the eye and `facing` is
// 0.4 / 0.5 = 0.8. Outside a part rise2 is negative and its root undefined, so the condition tests
// rise2 before it looks at the depth. If `nearest` keeps its starting value, no part covers the
// pixel.
std::string CrowdCardFragment(std::span<const CrowdCardPart> parts) {
    // The normal needs no normalizing, since the squares of the offset and the rise add up to the
    // squared radius; its z is negative towards the camera because depth grows away from it. The
    // emission in vBase.a blends from the lit colour to the plain one, so at 1 the light has no
    // effect.
    return PartTables(parts) + kSceneLight + kCardInputs + R"(flat in vec4 vBase;
// The up axis, the way to the light and the halfway between it and the camera's view, in the
// camera's space.
uniform vec3 uViewUp;
uniform vec3 uViewLight;
uniform vec3 uViewHalfway;
out vec4 fragColor;
void main() {
    // The part whose surface under the pixel lies nearest: its offset from its axis there, its
    // radius squared and its paint.
    vec2 pixel = At();
    float nearest = 3.4e38;
    vec2 off = vec2(0.0);
    float radius2 = 1.0;
    vec4 paint = vec4(0.0);
    float rise = 0.0;
    for (int i = 0; i < kParts; ++i) {
        vec3 at = FromAxis(pixel, i);
        // How far the surface stands out of the axis there, squared: none outside the part.
        float rise2 = vSpan[i].y - dot(at.xy, at.xy);
        float surface = sqrt(rise2);
        float depth = vSpan[i].z + vSpan[i].w * at.z - surface;
        if (rise2 <= 0.0 || depth >= nearest) continue;
        nearest = depth;
        off = at.xy;
        rise = surface;
        radius2 = vSpan[i].y;
        paint = kPaint[i];
    }
    if (nearest == 3.4e38) discard;
    // The surface faces the camera where the pixel lies on the axis, and turns away to the rim.
    float perRadius = inversesqrt(radius2);
    float facing = rise * perRadius;
    vec3 normal = vec3(off * perRadius, -facing);
    vec3 base = vBase.rgb * paint.a + paint.rgb;
    vec3 lit = SceneLightFrom(base, dot(normal, uViewUp), dot(normal, uViewLight), dot(normal, uViewHalfway), facing);
    fragColor = vec4(mix(lit, base, vBase.a), 1.0);
}
)";
}

// Works on the outputs of CrowdCardVertex but leaves vBase unread. Which part is nearest does not
// matter when all have one colour, so there is no depth comparison. A pixel exactly on a rim
// counts as outside, as it does in the lit stage, so the two outlines match.
std::string CrowdCardFlatFragment(std::span<const CrowdCardPart> parts) {
    return PartTables(parts) + kCardInputs + R"(uniform vec4 uFlatColor;
out vec4 fragColor;
void main() {
    vec2 pixel = At();
    bool inside = false;
    for (int i = 0; i < kParts; ++i) {
        vec3 at = FromAxis(pixel, i);
        inside = inside || dot(at.xy, at.xy) < vSpan[i].y;
    }
    if (!inside) discard;
    fragColor = uFlatColor;
}
)";
}

}  // namespace engine::ShaderSources
