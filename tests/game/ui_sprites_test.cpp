#include <gtest/gtest.h>

#include "game/util/Sprites.h"
#include "tests/game/ui_fixture.h"

using Vantrel::Util::Sprites;

class SpritesTest : public UiFixture {};

TEST_F(SpritesTest, FindsAPartByItsExactName) {
    // A plain image is a sheet of one part, named as its file.
    engine::SpriteRef coin = Sprites::GetSprite("Images/coin", "coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->IsEmpty());
    EXPECT_EQ(Sprites::GetSprite("Images/coin", "Coin"), nullptr);
    EXPECT_EQ(Sprites::GetSprite("Images/coin", "coi"), nullptr);
}

TEST_F(SpritesTest, MissingSheetGivesNothing) {
    EXPECT_EQ(Sprites::GetSprite("Images/no_such_sheet", "no_such_sheet"), nullptr);
}
