/*
 * Keeps the story of one run in static state and turns it into text for the lost result. Begin
 * clears it, LandedOnFloor and HumansTakenBy overwrite it as the run goes on, and Lost fixes the
 * reason and the percentage, so the text methods are meaningful only after Lost.
 */
#include "game/controller/LossRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "game/services/Localize.h"

namespace Vantrel::Controller {
namespace {

// Each Cause needs a row in the table below, since ReasonText uses the found row without checking
// for a miss.
struct ReasonKey {
    LossRecord::Cause cause;
    const char* key;
};
// A floor without the numbers of the landing is one the crowd met before the ball did.
constexpr std::array<ReasonKey, 5> kReasonKeys = {{
    {LossRecord::Cause::None, "loss-crowd-gone"},
    {LossRecord::Cause::Floor, "loss-floor-held"},
    {LossRecord::Cause::Hazard, "loss-hazard"},
    {LossRecord::Cause::Gate, "loss-gate"},
    {LossRecord::Cause::EndWall, "loss-end-wall"},
}};

std::string Filled(std::string text, std::string_view mark, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the mark itself
    // cannot loop forever.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

void LossRecord::Begin() {
    lastTaker = Cause::None;
    reason = Cause::None;
    floorNeeded = crowdAtFloor = 0;
    landed = false;
    reachedPercent = 0;
}

void LossRecord::LandedOnFloor(std::int32_t floorHP, std::int32_t crowd) {
    floorNeeded = floorHP;
    crowdAtFloor = crowd;
    landed = true;
}

void LossRecord::HumansTakenBy(Cause cause) { lastTaker = cause; }

void LossRecord::Lost(float courseShare, bool humansLeft) {
    // Surviving humans outrank the last taker: the run then ended at the wall, whatever took
    // humans earlier.
    reason = humansLeft ? Cause::EndWall : lastTaker;
    // A share that is not finite, such as the result of a division by zero, becomes 0 before the
    // cast to int.
    const float share = std::isfinite(courseShare) ? std::clamp(courseShare, 0.0f, 1.0f) : 0.0f;
    // Rounds down, so 0.999 shows 99 and only a full course shows 100.
    reachedPercent = static_cast<int>(std::floor(share * 100.0f));
}

std::string LossRecord::ReasonText() {
    Localize& texts = Localize::Instance();
    // The text with numbers is used only when they explain the loss, for example 12 humans on a
    // floor needing 30.
    if (reason == Cause::Floor && landed && crowdAtFloor < floorNeeded)
        return Filled(Filled(texts.Get("loss-floor"), "{needed}", std::to_string(floorNeeded)), "{crowd}",
                      std::to_string(crowdAtFloor));
    const auto found = std::find_if(kReasonKeys.begin(), kReasonKeys.end(),
                                    [](const ReasonKey& entry) { return entry.cause == reason; });
    return texts.Get(found->key);
}

std::string LossRecord::ReachedText() {
    return Filled(Localize::Instance().Get("loss-reached"), "{percent}", std::to_string(reachedPercent));
}

}  // namespace Vantrel::Controller
