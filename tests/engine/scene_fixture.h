#pragma once
// Points the resources folder at test assets for one test and puts it back afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "tests/engine/core_probe.h"

namespace engine::testing_probe {

// A world with the probe registered and the assets of tests/fixtures/engine.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        RegisterProbe();
        Events().clear();
        UseAssets(std::filesystem::path(GATEFALL_FIXTURES_DIR) / "engine");
    }
    ~SceneTest() override {
        Paths::SetAssetsFolder({});
        Resources::ClearCache();
        if (!tempFolder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(tempFolder_, ignored);
        }
    }

    void UseAssets(const std::filesystem::path& folder) {
        Paths::SetAssetsFolder(folder);
        Resources::ClearCache();
    }

    // This test's own assets folder, empty at first; WriteAsset fills it, UseTempAssets selects it.
    const std::filesystem::path& TempAssets() {
        if (tempFolder_.empty()) {
            std::string pattern = (std::filesystem::path(::testing::TempDir()) / "gatefall-assets-XXXXXX").string();
            if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make " << pattern;
            tempFolder_ = pattern;
        }
        return tempFolder_;
    }
    void UseTempAssets() { UseAssets(TempAssets()); }
    void WriteAsset(const std::string& relativePath, const std::string& text) {
        const auto file = TempAssets() / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    static std::vector<std::string> Take() {
        std::vector<std::string> taken = std::move(Events());
        Events().clear();
        return taken;
    }

    World world;

private:
    std::filesystem::path tempFolder_;
};

}  // namespace engine::testing_probe
