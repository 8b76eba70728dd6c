#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

// Every input kept for a target (seeds, and each crash the fuzzer once found) still passes.
TEST(FuzzFixturesTest, EveryKeptInputPassesItsTarget) {
    int replayed = 0;
    for (const fuzz::NamedTarget& named : fuzz::TARGETS) {
        const fs::path folder = fs::path(GATEFALL_FIXTURES_DIR) / "fuzz" / named.name;
        ASSERT_TRUE(fs::is_directory(folder)) << folder << " holds the inputs of " << named.name;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream data;
            data << in.rdbuf();
            named.target(data.str());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
