#pragma once
#include <cstdint>
#include <string_view>

namespace Vantrel::Manager {

// The game's full-screen dialogs; each name is also its template asset's name.
enum class DialogId : std::int32_t {
    TopDialog = 0,
    ResumeDialog = 1,
    ResultDialog = 2,
};

constexpr std::string_view DialogIdName(DialogId id) {
    constexpr std::string_view kNames[] = {"TopDialog", "ResumeDialog", "ResultDialog"};
    const auto index = static_cast<std::size_t>(id);
    return index < std::size(kNames) ? kNames[index] : std::string_view("Unknown");
}

}  // namespace Vantrel::Manager
