#pragma once
#include <cstdint>
#include <string_view>

#include "engine/scene/Fields.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/ButtonBase.h"

namespace Vantrel::UI {

// A button that pays an amount fixed when it is created; its label shows that amount
// in place of the "{earned-coin}" mark of its template text.
class CollectButtonBase : public ButtonBase {
public:
    engine::Ref<engine::Text> gotRewards;

    static void Fields(engine::FieldList<CollectButtonBase>& f) { f.Add("gotRewards", &CollectButtonBase::gotRewards); }

protected:
    void ShowEarnedCoin(std::int64_t amount);
    void AddToMoney(std::int64_t amount);

    // The first collected result ends the first play of the tutorial.
    static void AdvanceTutorial();
    // The run's money is paid: the result goes and the next run's scene comes.
    void FinishResult(std::int64_t amount);
    // `paid` for the `offered` part of the offline reward: the offer goes, the home screen beneath
    // is current again, and whatever was earned beyond the offer keeps waiting.
    void FinishResume(std::int64_t paid, std::int64_t offered);

    // A multiplied collect stays only while its offer is ready; otherwise it goes and the
    // dialog's single collect, of type Single, takes its place.
    template <class Single>
    bool StaysWhileOffered(std::string_view offer) {
        if (IsOffered(offer)) return true;
        engine::SceneObject& dialog = GetTransform().GetRoot()->GetSceneObject();
        GiveWayTo(dialog.GetComponentInChildren<Single>());
        return false;
    }

private:
    static bool IsOffered(std::string_view offer);
    void GiveWayTo(engine::Component* single);
};

}  // namespace Vantrel::UI
