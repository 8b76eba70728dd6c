/*
 * Ties one upgrade kind to a button. OnCreate subscribes to the player's money and to the kind's
 * level, and changes of either refresh the button's look. A tap runs Levelup, which checks level
 * and money, takes the price and raises the level; the new price and look then come through those
 * subscriptions, not from Levelup itself.
 */
#include "game/ui/UpgradeButtonBase.h"

#include "engine/core/Log.h"
#include "game/extensions/ButtonExtensions.h"
#include "game/services/GameSound.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/ProfileAccess.h"
#include "game/ui/SceneParticle.h"
#include "game/util/Datas.h"
#include "game/util/TextEx.h"

namespace Vantrel::UI {

using Util::Parameter::Datas;

void UpgradeButtonBase::OnCreate() {
    ButtonBase::OnCreate();
    Model::Player* player = CurrentPlayer(*this);
    if (!player) return;
    player->ObservableMoney->Subscribe([this](std::int64_t) { UpdateDisabuleButton(); }).AddTo(*this);
    // The price is written before the look, because at the top level the look may replace it with
    // MAX_LEVEL_TEXT; the other order would put the price back over that text.
    kind.ObservableLevel(*player)
        .Subscribe([this](std::int32_t) {
            UpdateTextCost();
            UpdateDisabuleButton();
        })
        .AddTo(*this);
    if (button) Extensions::ButtonExtensions::OnOneClick(*button, [this] { Levelup(); });
}

void UpgradeButtonBase::UpdateTextCost() {
    Model::Player* player = CurrentPlayer(*this);
    if (textCost && player) textCost->text = NumberFormat::Grouped(Datas::GetCost(kind.LevelOf(*player)));
}

void UpgradeButtonBase::UpdateDisabuleButton() {
    Model::Player* player = CurrentPlayer(*this);
    if (!player) return;
    const std::int32_t level = kind.LevelOf(*player);
    // IsOverCost is true when the money covers the price, an exact match included.
    const UpgradeLook& look = kind.LookFor(level, !kind.IsAtTop(level) && Datas::IsOverCost(level));
    if (buttonCommon) buttonCommon->sprite = engine::Sprite::Load(look.buttonCommonSprite);
    if (buttonUpgrade) buttonUpgrade->sprite = engine::Sprite::Load(look.buttonUpgradeSprite);
    if (!textCost) return;
    Util::TextEx::SetTextAlpha(*textCost, look.textCostAlpha);
    if (look.showsMaxLevel) textCost->text = MAX_LEVEL_TEXT;
}

void UpgradeButtonBase::Levelup() {
    StoreButtonTapTop();
    Model::Player* player = CurrentPlayer(*this);
    if (!player) return;
    const std::int32_t level = kind.LevelOf(*player);
    // The look only changes sprites and text and does not block taps, so level and money are
    // tested again before anything is sold.
    if (kind.IsAtTop(level) || !Datas::IsOverCost(level)) return;
    PlaySceneParticle(kind.particleName);
    // Money first: the looks follow the money with the old level, then the new level.
    player->SetMoney(player->Money() - Datas::GetCost(level));
    kind.SetLevel(*player, level + 1);
    Sound::GameSound::UpgradeBought();
    AfterLevelup();
}

}  // namespace Vantrel::UI
