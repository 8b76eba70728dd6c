#include "app/StageOverride.h"

#include <cstdlib>
#include <system_error>

#include "game/controller/PlayerController.h"

namespace app {
namespace fs = std::filesystem;

namespace {
// Links every entry of `from` into `to`, but `except`.
void LinkEntries(const fs::path& from, const fs::path& to, const fs::path& except) {
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != except) fs::create_directory_symlink(entry.path(), to / entry.path().filename());
}

fs::path MakeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "gatefall-stage-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw fs::filesystem_error("cannot make a temporary folder", pattern,
                                                              std::error_code(errno, std::generic_category()));
    return pattern;
}
}  // namespace

std::unique_ptr<StageOverride> StageOverride::Create(const fs::path& assets, const fs::path& stage,
                                                     std::string& error) {
    std::error_code code;
    const fs::path file = fs::canonical(stage, code);
    if (code || !fs::is_regular_file(file)) {
        error = stage.string() + ": no such stage file";
        return nullptr;
    }
    try {
        std::unique_ptr<StageOverride> override(new StageOverride(MakeTemporaryFolder()));
        const fs::path prefabs = override->folder_ / "Prefabs";
        const fs::path stages = prefabs / "Stages";
        LinkEntries(assets, override->folder_, "Prefabs");
        fs::create_directories(stages);
        LinkEntries(assets / "Prefabs", prefabs, "Stages");
        for (int n = 1; n <= Vantrel::Controller::PlayerController::STAGE_COUNT; ++n)
            fs::create_symlink(file, stages / ("Stage_" + std::to_string(n) + ".json"));
        return override;
    } catch (const fs::filesystem_error& e) {
        error = std::string("cannot stand in ") + stage.string() + " for the stages: " + e.what();
        return nullptr;
    }
}

StageOverride::~StageOverride() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

}  // namespace app
