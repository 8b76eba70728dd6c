#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Sprite.h"

namespace engine::testing_ui {

// The first bytes of a PNG: signature and IHDR with the given size (all a sprite reads).
inline std::string PngHeader(int width, int height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (int value : {width, height})
        for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((value >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0", 5);  // depth, colour type, compression, filter, interlace
    return bytes;
}

// A throw-away assets folder with empty caches, and the errors logged while it is in use.
class TempAssets : public testing::Test {
protected:
    TempAssets() {
        static std::atomic<int> counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("gatefall_ui_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        previousAssets = Paths::AssetsFolder();
        Paths::SetAssetsFolder(folder);
        ClearCaches();
        Log::SetSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) errors.emplace_back(line);
        });
    }
    ~TempAssets() override {
        Log::SetSink(nullptr);
        ClearCaches();
        Paths::SetAssetsFolder(previousAssets);
        std::filesystem::remove_all(folder);
    }

    void Write(const std::string& relative, const std::string& content) {
        const auto file = folder / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    std::filesystem::path folder;
    std::filesystem::path previousAssets;
    std::vector<std::string> errors;

private:
    static void ClearCaches() {
        Resources::ClearCache();
        Sprite::ClearCache();
    }
};

}  // namespace engine::testing_ui
