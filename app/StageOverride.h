#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace app {

// The game's assets folder with one stage file standing in for every level's stage: a
// temporary folder of links to the real assets in which each "Prefabs/Stages/Stage_N" is
// `stage`. The folder goes with this object.
class StageOverride {
public:
    // Null, with `error` set, when `stage` is not a readable file or the folder cannot be made.
    static std::unique_ptr<StageOverride> Create(const std::filesystem::path& assets,
                                                 const std::filesystem::path& stage, std::string& error);
    ~StageOverride();
    StageOverride(const StageOverride&) = delete;
    StageOverride& operator=(const StageOverride&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    explicit StageOverride(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path folder_;
};

}  // namespace app
