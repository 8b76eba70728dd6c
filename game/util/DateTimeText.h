#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Util {

// The date-and-time texts the profile stores.
namespace DateTimeText {
using TimePoint = std::chrono::system_clock::time_point;

// "MM/dd/yyyy HH:mm:ss" in the local time zone, to whole seconds.
std::string FormatLocalGeneral(TimePoint time);
// "yyyy/MM/dd HH:mm:ss" in UTC.
std::string FormatUtc(TimePoint time);
// Reads "yyyy/MM/dd HH:mm:ss" (also with '-' as the date separator or 'T' before the time)
// as UTC; nullopt for anything else and for days before 1970 or after 2261.
std::optional<TimePoint> ParseUtc(std::string_view text);
}  // namespace DateTimeText

}  // namespace Vantrel::Util
