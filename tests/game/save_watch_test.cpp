/*
 * Runs a small world at 60 frames a second, holding a save watcher and its banner, over a
 * preference store that each test installs. One test makes saves fail and counts frames until the
 * banner goes; the other saves through a real SQLite file during a pretended run and looks at the
 * checkpoint count. The store and the playing flag are global, so the fixture resets both after
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/SqlitePreferences.h"
#include "game/ui/SaveWatch.h"
#include "game/util/AppUtil.h"

namespace {

using Vantrel::UI::SaveWatch;

// The banner over the game and the folding of the store's log, watched frame by frame.
class SaveWatchTest : public testing::Test {
protected:
    void SetUp() override {
        AppUtil::IS_PLAYING = false;
        engine::SceneObject& watchObject = world.CreateObject("SaveNotice");
        engine::SceneObject& bannerObject = world.CreateObject("Banner", &watchObject.GetTransform());
        bannerObject.SetActive(false);
        watch = &watchObject.AddComponent<SaveWatch>();
        // No scene file is loaded here, so the link to the banner is made by hand before the first
        // frame.
        watch->banner = &bannerObject;
    }
    void TearDown() override {
        AppUtil::IS_PLAYING = false;
        engine::Preferences::Install(nullptr);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(1.0f / 60);
    }
    bool BannerShown() const { return watch->banner->IsActiveSelf(); }
    // A store that cannot write: every save fails, as on a full disk.
    static void InstallFailingStore() {
        engine::Preferences::Install(std::make_unique<engine::SqlitePreferences>(engine::Sqlite::Database(), "full"));
    }
    // Sets a value first so that Save has something to write, and returns true when Save reports
    // failure.
    static bool FailedSave() {
        engine::Preferences::Current().SetInt("LEVEL_COUNT", 4);
        return !engine::Preferences::Current().Save();
    }

    engine::World world;
    SaveWatch* watch = nullptr;
};

TEST_F(SaveWatchTest, AFailedSaveShowsTheBannerUntilSavesHaveNotFailedForAWhile) {
    InstallFailingStore();
    Frames(2);
    EXPECT_FALSE(BannerShown());

    ASSERT_TRUE(FailedSave());
    Frames(1);
    EXPECT_TRUE(BannerShown());
    // Stops half a second short of the banner's time. The second failure must start that time
    // anew: 60 more frames go past the end of the first one, and the banner still has to be up.
    Frames(static_cast<int>(SaveWatch::BANNER_SECONDS * 60) - 30);
    ASSERT_TRUE(FailedSave());  // failing on and off keeps it up
    Frames(60);
    EXPECT_TRUE(BannerShown());
    Frames(static_cast<int>(SaveWatch::BANNER_SECONDS * 60));
    EXPECT_FALSE(BannerShown());
}

TEST_F(SaveWatchTest, TheEndOfARunFoldsTheStoresLogIn) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "gatefall-save-watch";
    std::filesystem::remove_all(folder);
    engine::PreferenceFile::Opened opened = engine::PreferenceFile::Open(folder / "prefs.sqlite3");
    auto owned = std::make_unique<engine::SqlitePreferences>(std::move(opened.db), opened.name);
    // The reference stays good after the move, since only the owner of the store changes, not its
    // address.
    engine::SqlitePreferences& store = *owned;
    engine::Preferences::Install(std::move(owned));
    Frames(1);

    AppUtil::IS_PLAYING = true;
    for (int frame = 0; frame < 120; ++frame) {
        // A new value every frame gives each of the 120 saves a real change to write.
        store.SetInt("CROWD", frame);
        ASSERT_TRUE(store.Save());
        Frames(1);
    }
    EXPECT_EQ(store.CheckpointCount(), 0) << "no checkpoint while the run goes on";
    AppUtil::IS_PLAYING = false;
    Frames(1);
    EXPECT_EQ(store.CheckpointCount(), 1);
    EXPECT_LE(std::filesystem::file_size(folder / "prefs.sqlite3-wal"), 64u * 1024);
    EXPECT_FALSE(BannerShown());
}

}  // namespace
