#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Util::Parameter {

using ParameterRow = std::vector<std::string>;
using ParameterList = std::vector<ParameterRow>;

// Reads the comma-separated parameter table into rows of field texts.
class CSVReader {
public:
    static constexpr const char* PARAMETER_PATH = "MasterData/parameter";

    // Every line of the table in file order, the header line as row 0. Empty when the
    // asset is missing (the loader reports it).
    static ParameterList LoadParameterList();

    // The game ships no block settings: always nullopt.
    static std::optional<std::vector<std::vector<std::int32_t>>> LoadBlockSettingsList();

    // Lines end at LF, CR or CRLF; a last line without a break counts, a final break adds
    // no row, an empty line is a row with one empty field.
    static ParameterList ParseRows(std::string_view text);

    // A comma separates fields when an even number of double quotes follows it on the
    // line. Every double quote and every comma left inside a field is dropped
    // ("1,000" gives 1000); nothing is trimmed.
    static ParameterRow SplitLine(std::string_view line);
};

}  // namespace Vantrel::Util::Parameter
