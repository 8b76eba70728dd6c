#pragma once

namespace Vantrel::UI {

// What an upgrade button looks like: its background, its arrow and how strongly its price shows.
struct UpgradeLook {
    const char* buttonCommonSprite;
    const char* buttonUpgradeSprite;
    float textCostAlpha;
    // The price gives way to MAX_LEVEL_TEXT.
    bool showsMaxLevel;
};

inline constexpr const char* MAX_LEVEL_TEXT = "Lv. Max";

inline constexpr UpgradeLook AFFORDABLE_LOOK{"Images/button_positive", "Images/upgrade", 1.0f, false};
inline constexpr UpgradeLook NOT_AFFORDABLE_LOOK{"Images/button_negative", "Images/upgrade_off", 0.6f, false};
inline constexpr UpgradeLook MAX_LEVEL_LOOK{"Images/button_negative", "Images/upgrade_off", 0.8f, true};

}  // namespace Vantrel::UI
