#pragma once

namespace app {

// Which collect button of the result dialog the bot taps.
enum class CollectChoice { X1, X5 };
// Which paid upgrade the bot buys on the home screen whenever the money is there.
enum class UpgradeChoice { None, Power, Speed, Earning };

}  // namespace app
