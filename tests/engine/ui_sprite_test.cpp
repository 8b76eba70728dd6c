/*
 * Checks how sprites are looked up by reference, either a whole image ("Images/tap") or a named
 * part of a sheet ("Images/icons#coin"), and what is logged when that fails. The tests write small
 * files into the folder of TempAssets, load them through Sprite's static functions and read the
 * collected errors. Sprites are cached between calls, so a repeated load must give the same sprite
 * and no second error; the fixture empties the caches around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "tests/engine/ui_temp_assets.h"

namespace engine {
namespace {

using testing_ui::PngHeader;

class UiSprite : public testing_ui::TempAssets {};

// With no sheet beside the image, the rect covers the whole texture.
TEST_F(UiSprite, AnImageIsFoundByItsPathWithoutExtension) {
    Write("Images/button_positive.png", PngHeader(64, 32));
    const SpriteRef sprite = Sprite::Load("Images/button_positive");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->IsEmpty());
    EXPECT_EQ(sprite->file, folder / "Images/button_positive.png");
    EXPECT_EQ(sprite->name, "button_positive");
    EXPECT_EQ(sprite->textureSize, glm::ivec2(64, 32));
    EXPECT_EQ(sprite->rect, glm::ivec4(0, 0, 64, 32));
    EXPECT_EQ(sprite->Reference(), "Images/button_positive");
    EXPECT_EQ(Sprite::Load("Images/button_positive"), sprite) << "loaded once, then cached";
    EXPECT_TRUE(errors.empty());
}

// Load gives an empty sprite rather than null, so callers can use the result unchecked, and it
// keeps the reference that was asked for.
TEST_F(UiSprite, AMissingImageIsReportedOnceAndGivesAnEmptySprite) {
    const SpriteRef sprite = Sprite::Load("Images/vivelation_on");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->IsEmpty());
    EXPECT_EQ(sprite->Reference(), "Images/vivelation_on");
    Sprite::Load("Images/vivelation_on");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Images/vivelation_on.png"), std::string::npos) << errors[0];
    EXPECT_TRUE(Sprite::LoadAll("Images/vivelation_on").empty());
}

// The text is 30 bytes long, one more than PngHeader writes, so it is turned down for its content
// and not for being short.
TEST_F(UiSprite, AFileThatIsNotAPngKeepsItsSizeUnknown) {
    Write("Images/broken.png", "not an image at all, only text");
    const SpriteRef sprite = Sprite::Load("Images/broken");
    EXPECT_EQ(sprite->textureSize, glm::ivec2(0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.png"), std::string::npos) << errors[0];
}

class UiSpriteSheet : public UiSprite {
protected:
    // Entries are x, y, width and height. Two are good. "negative" has a width of -1, "outside"
    // ends at 152 by 72 on a 128x64 image, and "words" is no list of numbers.
    UiSpriteSheet() {
        Write("Images/icons.png", PngHeader(128, 64));
        Write("Images/icons.json", R"({ "sprites": {
            "star": [32, 0, 32, 32],
            "coin": [0, 0, 32, 32],
            "negative": [0, 0, -1, 32],
            "outside": [120, 40, 32, 32],
            "words": "big"
        } })");
    }
};

// "star" comes first although "coin" precedes it both by name and by position in the image, so
// neither sorting would pass.
TEST_F(UiSpriteSheet, LoadAllGivesTheSheetsSpritesInFileOrder) {
    const auto sprites = Sprite::LoadAll("Images/icons");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->name, "star");
    EXPECT_EQ(sprites[0]->rect, glm::ivec4(32, 0, 32, 32));
    EXPECT_EQ(sprites[1]->name, "coin");
    EXPECT_EQ(sprites[1]->file, folder / "Images/icons.png");
    EXPECT_EQ(sprites[1]->textureSize, glm::ivec2(128, 64));
}

// One error for each bad entry; their order does not matter here.
TEST_F(UiSpriteSheet, BadEntriesAreReportedWithTheirNamesAndLeftOut) {
    Sprite::LoadAll("Images/icons");
    ASSERT_EQ(errors.size(), 3u);
    for (const char* name : {"negative", "outside", "words"}) {
        const bool named = std::ranges::any_of(errors, [name](const std::string& e) {
            return e.find("icons.json") != std::string::npos && e.find(name) != std::string::npos;
        });
        EXPECT_TRUE(named) << name;
    }
}

// Find answers null for an unknown part, unlike Load, and both share the same cached sprite.
TEST_F(UiSpriteSheet, APartIsFoundByItsExactName) {
    const SpriteRef coin = Sprite::Find("Images/icons", "coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->rect, glm::ivec4(0, 0, 32, 32));
    EXPECT_EQ(coin->Reference(), "Images/icons#coin");
    EXPECT_EQ(Sprite::Load("Images/icons#coin"), coin);
    EXPECT_FALSE(Sprite::Find("Images/icons", "Coin")) << "names are case-sensitive";
    EXPECT_FALSE(Sprite::Find("Images/icons", "ghost"));
}

TEST_F(UiSpriteSheet, LoadingAMissingPartReportsItAndGivesAnEmptySprite) {
    errors.clear();
    Sprite::LoadAll("Images/icons");
    // Loading the sheet has logged its three bad entries; dropping them leaves only the errors
    // about the missing part to be counted.
    errors.clear();
    const SpriteRef ghost = Sprite::Load("Images/icons#ghost");
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(ghost->IsEmpty());
    EXPECT_EQ(ghost->Reference(), "Images/icons#ghost");
    Sprite::Load("Images/icons#ghost");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ghost"), std::string::npos);
}

// The single sprite goes by the image's file name, so Find works with or without a sheet.
TEST_F(UiSprite, AnImageWithoutSheetIsItsOwnOnlySprite) {
    Write("Images/upgrade.png", PngHeader(16, 16));
    const auto sprites = Sprite::LoadAll("Images/upgrade");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0], Sprite::Load("Images/upgrade"));
    EXPECT_EQ(Sprite::Find("Images/upgrade", "upgrade"), sprites[0]);
}

// The sheet is valid JSON but lacks "sprites". It does not fall back to the whole image, as an
// image with no sheet does.
TEST_F(UiSprite, AMalformedSheetIsReportedAndHasNoParts) {
    Write("Images/bad.png", PngHeader(16, 16));
    Write("Images/bad.json", R"({ "frames": [] })");
    EXPECT_TRUE(Sprite::LoadAll("Images/bad").empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
}

TEST_F(UiSpriteSheet, LoadedFilesNameEachImageOnceAndLeaveOutMissingOnes) {
    Write("Images/tap.png", PngHeader(16, 16));
    for (const char* reference : {"Images/icons#star", "Images/icons#coin", "Images/tap", "Images/vivelation_on"})
        Sprite::Load(reference);
    std::vector<std::filesystem::path> files = Sprite::LoadedFiles();
    // Sorted so that the test does not depend on the order in which LoadedFiles lists them.
    std::ranges::sort(files);
    EXPECT_EQ(files, (std::vector<std::filesystem::path>{folder / "Images/icons.png", folder / "Images/tap.png"}));
}

}  // namespace
}  // namespace engine
