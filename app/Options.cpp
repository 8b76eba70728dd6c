/*
 * Turns the command line into an Options value, or into the one message that says why it was
 * refused. ParseOptions walks the arguments once, looks each up in kOptions and lets the row's
 * apply check and store the value; the first bad one ends the parse. Only when all are stored do
 * ModeConflict and TriesBeyondTheLevels judge the combination, so options may come in whatever
 * order. Usage prints the same table, so a new row is parsed and listed in the help without
 * further code.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <vector>

namespace app {
namespace {

// Stores an option's value; returns what was expected when the value does not fit.
using Apply = std::optional<std::string> (*)(Options&, std::string_view value);

// One row of the command line. An empty valueName also tells the parser not to consume the next
// argument, and help is printed as it stands.
struct OptionRule {
    std::string_view name;
    std::string_view valueName;  // empty for a switch
    std::string_view help;
    Apply apply;
};

// The highest level --levels takes: the game's upgrade levels stop there too.
constexpr int MAX_LEVEL = 999;
// The most runs an autoplay may play, every level losing all its tries: every level at the
// default tries. A stage that cannot be won then still ends the play.
constexpr long long MAX_RUNS = 3LL * MAX_LEVEL;

// Takes the text only when all of it is one number that fits the type: "60" passes, while "60x",
// "+60", " 60" and an empty text give nullopt, as does 4294967296 for a 32-bit unsigned type.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Rows are looked up by exact name and shown in this order by Usage. Each lambda must stay free of
// captures to convert to the Apply function pointer. What it returns on refusal is a phrase that
// ParseOptions puts after "expected".
const OptionRule kOptions[] = {
    {"--headless", "", "run without a window",
     [](Options& o, std::string_view) -> std::optional<std::string> {
         o.headless = true;
         return std::nullopt;
     }},
    {"--scene", "NAME", "the scene to load: assets/Scenes/NAME.json (default MainScene)",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value.empty()) return "a scene name";
         o.scene = value;
         return std::nullopt;
     }},
    {"--frames", "N", "how many frames of 1/60 s to run (default 60)",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         const auto frames = ParseNumber<int>(value);
         if (!frames || *frames < 0) return "a whole number of frames, 0 or more";
         o.frames = *frames;
         return std::nullopt;
     }},
    {"--data-dir", "DIR", "where the profile and the game's records live",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value.empty()) return "a folder";
         o.dataDir = std::filesystem::path(value);
         return std::nullopt;
     }},
    {"--new-profile", "", "set the profile aside (prefs.sqlite3.orphaned-<UTC time>) and start a new one",
     [](Options& o, std::string_view) -> std::optional<std::string> {
         o.newProfile = true;
         return std::nullopt;
     }},
    {"--seed", "S", "seeds the random numbers, so a run repeats exactly",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         // The unsigned type refuses a minus sign, so "-1" is an error and does not wrap round to
         // a large seed.
         const auto seed = ParseNumber<std::uint32_t>(value);
         if (!seed) return "a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint32_t>::max());
         o.seed = *seed;
         return std::nullopt;
     }},
    {"--screenshot", "FILE", "draw --frames frames in the window, save it as a PNG and quit",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value.empty()) return "a file name";
         o.screenshot = std::filesystem::path(value);
         return std::nullopt;
     }},
    {"--autoplay", "", "a bot plays levels through the real game loop; one line per run",
     [](Options& o, std::string_view) -> std::optional<std::string> {
         o.autoplay = true;
         return std::nullopt;
     }},
    {"--levels", "A-B", "start at level A (raised to it); the bot plays until level B is won (default 1-13)",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         // "3-7" splits at the first dash into 3 and 7. "5" has no dash, so last stays empty;
         // "-3-7" leaves nothing before the dash, so first does. Both are refused.
         const auto dash = value.find('-');
         const auto first = ParseNumber<int>(value.substr(0, dash));
         const auto last = dash == std::string_view::npos ? std::nullopt : ParseNumber<int>(value.substr(dash + 1));
         // Both ends are checked before either is stored. With 1 <= A <= B the level count is at
         // least 1, which TriesBeyondTheLevels relies on when it divides by it.
         if (!first || !last || *first < 1 || *last < *first || *last > MAX_LEVEL)
             return "levels A-B with 1 <= A <= B <= " + std::to_string(MAX_LEVEL);
         o.firstLevel = *first;
         o.lastLevel = *last;
         return std::nullopt;
     }},
    {"--collect", "x1|x5", "autoplay: the result dialog's button the bot taps (default x1)",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value != "x1" && value != "x5") return "x1 or x5";
         o.collect = value == "x5" ? CollectChoice::X5 : CollectChoice::X1;
         return std::nullopt;
     }},
    {"--buy", "KIND", "autoplay: power, speed, earning, cheapest or none: the upgrade bought whenever affordable",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         constexpr std::pair<std::string_view, UpgradeChoice> kChoices[] = {{"power", UpgradeChoice::Power},
                                                                            {"speed", UpgradeChoice::Speed},
                                                                            {"earning", UpgradeChoice::Earning},
                                                                            {"cheapest", UpgradeChoice::Cheapest},
                                                                            {"none", UpgradeChoice::None}};
         for (const auto& [name, choice] : kChoices)
             if (value == name) {
                 o.buy = choice;
                 return std::nullopt;
             }
         return "power, speed, earning, cheapest or none";
     }},
    {"--skill", "expert|casual", "autoplay: how well the bot plays (default expert)",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value != "expert" && value != "casual") return "expert or casual";
         o.skill = value == "casual" ? Skill::Casual : Skill::Expert;
         return std::nullopt;
     }},
    {"--tries", "N", "autoplay: runs a level gets before the play stops (default 3)",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         const auto tries = ParseNumber<int>(value);
         // Only the lower limit is settled here; the upper one depends on --levels, which may come
         // later, so it is checked after the parse.
         if (!tries || *tries < 1) return "a whole number of runs, 1 or more";
         o.triesPerLevel = *tries;
         return std::nullopt;
     }},
    {"--stage", "FILE", "play this stage file in place of every level's own",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value.empty()) return "a stage file";
         o.stage = std::filesystem::path(value);
         return std::nullopt;
     }},
    {"--input", "FILE", "scripted touches play in place of the bot, lines \"FRAME PHASE X Y\"",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value.empty()) return "a file of touches";
         o.input = std::filesystem::path(value);
         return std::nullopt;
     }},
    {"--trace", "FILE", "write one JSON object per frame to FILE",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value.empty()) return "a file name";
         o.trace = std::filesystem::path(value);
         return std::nullopt;
     }},
    {"--help", "", "print this list",
     [](Options& o, std::string_view) -> std::
                                          optional<std::string> {
                                              o.help = true;
                                              return std::nullopt;
                                          }},
};

// Options that only some modes read; given elsewhere they would be silently ignored.
struct ModeRule {
    std::string_view name;
    bool (*applies)(const Options&);
    std::string_view where;  // the modes that read it
};

bool Autoplays(const Options& o) { return o.autoplay; }

// The names must be spelt as in kOptions, or the rule never matches; an option with no row here is
// accepted in each mode. A default never trips a rule, since only options actually given are
// looked up: frames is 60 during --autoplay without complaint.
const ModeRule kModeRules[] = {
    {"--collect", Autoplays, "with --autoplay (the bot's choice)"},
    {"--buy", Autoplays, "with --autoplay (the bot's choice)"},
    {"--skill", Autoplays, "with --autoplay (the bot's choice)"},
    {"--tries", Autoplays, "with --autoplay (the bot's choice)"},
    {"--screenshot", [](const Options& o) { return !o.headless; }, "in the window, not with --headless"},
    {"--frames", [](const Options& o) { return o.screenshot || (o.headless && !o.autoplay && !o.input); },
     "with --screenshot or with --headless --scene (the window and the autoplay run until they are done)"},
};

// Why an option given cannot work with the others; empty when they all fit.
std::string ModeConflict(const Options& options, const std::vector<std::string_view>& given) {
    // Reports the first broken rule in table order, not in command-line order. With --tries 5
    // --skill casual and no --autoplay, the message names --skill.
    for (const ModeRule& rule : kModeRules)
        if (std::ranges::find(given, rule.name) != given.end() && !rule.applies(options))
            return std::string(rule.name) + " works only " + std::string(rule.where);
    return {};
}

// Why the tries asked for are more than the levels played may take; empty when they fit.
std::string TriesBeyondTheLevels(const Options& options) {
    const long long levels = options.lastLevel - options.firstLevel + 1;
    // Division rounds down, so levels times tries stays within MAX_RUNS = 2997. Levels 1-13 allow
    // 2997 / 13 = 230 tries each, 2990 runs in all; levels 1-999 allow exactly 3, so the default
    // of 3 fits each range.
    const long long mostTries = MAX_RUNS / levels;
    if (options.triesPerLevel <= mostTries) return {};
    return "--tries: expected at most " + std::to_string(mostTries) + " runs a level with --levels " +
           std::to_string(options.firstLevel) + "-" + std::to_string(options.lastLevel) + " (" +
           std::to_string(MAX_RUNS) + " runs in all), got " + std::to_string(options.triesPerLevel);
}

// The row for an exactly matching name, or null. Names are compared whole, so "--seed=5" is
// unknown.
const OptionRule* FindOption(std::string_view name) {
    for (const OptionRule& rule : kOptions)
        if (rule.name == name) return &rule;
    return nullptr;
}

}  // namespace

// An empty error in the result means success. After a refusal the options hold whatever was stored
// up to then and may be half filled. A repeated option is applied again, so its last value wins.
ParsedOptions ParseOptions(std::span<const char* const> arguments) {
    ParsedOptions parsed;
    std::vector<std::string_view> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const OptionRule* rule = FindOption(argument);
        if (!rule) {
            parsed.error = "unknown option \"" + std::string(argument) + "\"";
            return parsed;
        }
        given.push_back(rule->name);
        std::string_view value;
        if (!rule->valueName.empty()) {
            if (i + 1 == arguments.size()) {
                parsed.error = std::string(argument) + " needs a value (" + std::string(rule->valueName) + ")";
                return parsed;
            }
            // Steps over the value, so it is not looked up as an option. It is taken as it stands:
            // "--scene --headless" asks for a scene called --headless.
            value = arguments[++i];
        }
        if (auto expected = rule->apply(parsed.options, value)) {
            parsed.error = std::string(argument) + ": expected " + *expected + ", got \"" + std::string(value) + "\"";
            return parsed;
        }
    }
    // Runs after the loop, so --skill casual ahead of --autoplay is fine. The tries are checked
    // only when the modes fit, which keeps the error to one message.
    parsed.error = ModeConflict(parsed.options, given);
    if (parsed.error.empty()) parsed.error = TriesBeyondTheLevels(parsed.options);
    return parsed;
}

std::string Usage() {
    std::string usage = "usage: gatefall [options]\n";
    for (const OptionRule& rule : kOptions) {
        std::string left = "  " + std::string(rule.name);
        if (!rule.valueName.empty()) left += " " + std::string(rule.valueName);
        // Pads to a column of 20 but leaves at least two spaces. "  --seed S" is 10 characters and
        // grows to 20; "  --skill expert|casual" is 23 and becomes 25, so its help starts further
        // right.
        left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
        usage += left + std::string(rule.help) + "\n";
    }
    return usage;
}

}  // namespace app
