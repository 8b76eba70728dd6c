#pragma once

namespace app {

// Which collect button of the result dialog the bot taps.
enum class CollectChoice { X1, X5 };
// Which paid upgrade the bot buys on the home screen whenever the money is there; Cheapest
// buys the cheapest affordable one, again and again while the money lasts.
enum class UpgradeChoice { None, Power, Speed, Earning, Cheapest };
// How well the bot plays: the expert sees at once, aims exactly and works out every gate; the
// casual player reacts late, misses by up to a unit and judges gates by their look.
enum class Skill { Expert, Casual };

}  // namespace app
