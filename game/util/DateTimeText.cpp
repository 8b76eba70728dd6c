/*
 * Converts between clock time points and texts of a fixed layout. The two formatters pass through
 * time_t, so fractions of a second are not kept, and share Format once the time is split into
 * local or UTC fields. ParseUtc goes the other way for the UTC layout, building the moment from
 * chrono calendar types so that the local time zone plays no part.
 */
#include "game/util/DateTimeText.h"

#include <cstdio>
#include <ctime>

namespace Vantrel::Util::DateTimeText {
namespace {
// A tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 prints as 2024 and
// 01.
std::string Format(const std::tm& t, bool yearFirst) {
    // Room for the widest value of every field, so no year can cut the text short.
    char text[6 * 11 + 8];
    if (yearFirst)
        std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                      t.tm_hour, t.tm_min, t.tm_sec);
    else
        std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900,
                      t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}
}  // namespace

std::string FormatLocalGeneral(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return Format(local, false);
}

std::string FormatUtc(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return Format(utc, true);
}

std::optional<TimePoint> ParseUtc(std::string_view text) {
    int year, month, day, hour, minute, second;
    char dateSeparator1, dateSeparator2, timeSeparator;
    int consumed = 0;
    // sscanf needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    // %n is not among the 9 counted fields; it gives the length read, so trailing text is refused:
    // "2024/01/02 03:04:05Z" reads 19 of 20 characters.
    if (std::sscanf(copy.c_str(), "%4d%c%2d%c%2d%c%2d:%2d:%2d%n", &year, &dateSeparator1, &month, &dateSeparator2, &day,
                    &timeSeparator, &hour, &minute, &second, &consumed) != 9 ||
        consumed != static_cast<int>(copy.size()))
        return std::nullopt;
    const bool separatorsOk = dateSeparator1 == dateSeparator2 && (dateSeparator1 == '/' || dateSeparator1 == '-') &&
                              (timeSeparator == ' ' || timeSeparator == 'T');
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // date.ok() refuses days the calendar lacks, such as 2023/02/29.
    if (!separatorsOk || !date.ok() || hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    // The clock counts nanoseconds in 64 bits, up to the year 2262; from the epoch on, the time
    // between any two readable moments fits too.
    const sys_days last = floor<days>(TimePoint::max()) - days(1);
    // The last day allowed is one before the clock's final, partly covered day, so adding up to
    // 23:59:59 cannot overflow.
    if (sys_days(date) < sys_days{} || sys_days(date) > last) return std::nullopt;
    return sys_days(date) + hours(hour) + minutes(minute) + std::chrono::seconds(second);
}

}  // namespace Vantrel::Util::DateTimeText
