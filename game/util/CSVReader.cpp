/*
 * Turns the parameter asset's text into rows of fields: ParseRows cuts the lines and SplitLine
 * cuts each line at its commas. Lines are cut before quotes are looked at, so a quoted field
 * cannot run over a line break.
 */
#include "game/util/CSVReader.h"

#include <algorithm>

#include "engine/scene/Resources.h"

namespace Vantrel::Util::Parameter {

ParameterList CSVReader::LoadParameterList() {
    std::optional<std::string> text = engine::Resources::LoadText(PARAMETER_PATH);
    if (!text) return {};
    return ParseRows(*text);
}

std::optional<std::vector<std::vector<std::int32_t>>> CSVReader::LoadBlockSettingsList() { return std::nullopt; }

ParameterList CSVReader::ParseRows(std::string_view text) {
    ParameterList rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            rows.push_back(SplitLine(text.substr(start)));
            break;
        }
        rows.push_back(SplitLine(text.substr(start, end - start)));
        // CR and LF together are skipped as one break; a step of 1 would leave the LF to add an
        // empty row.
        bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
    return rows;
}

ParameterRow CSVReader::SplitLine(std::string_view line) {
    auto quotesAfter = std::ranges::count(line, '"');
    ParameterRow fields(1);
    for (char c : line) {
        // Counting down at the quote leaves the number still ahead: in a,"1,000" the first comma
        // sees 2 and splits, the second sees 1 and is dropped.
        if (c == '"') --quotesAfter;
        if (c == ',' && quotesAfter % 2 == 0) {
            fields.emplace_back();
        } else if (c != '"' && c != ',') {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace Vantrel::Util::Parameter
