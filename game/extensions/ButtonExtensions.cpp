/*
 * Turns a button's raw down, up and click streams into one filtered tap callback. Press lengths
 * are measured first, then joined to clicks, and the dialog check comes last, at the moment of the
 * tap.
 */
#include "game/extensions/ButtonExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/manager/DialogManager.h"
#include "game/services/GameSound.h"

namespace Vantrel::Extensions {

void ButtonExtensions::OnOneClick(engine::Button& button, std::function<void()> callback) {
    const auto now = [](const auto&) { return engine::Time::RealtimeSinceStartup(); };
    // A press from 10.0 to 10.3 gives 0.3 and passes the filter below; one of exactly 1.0 does
    // not.
    auto pressLength = button.OnPointerDownAsObservable().Select(now).Zip(
        button.OnPointerUpAsObservable().Select(now), [](double down, double up) { return up - down; });
    engine::SceneObject& object = button.GetSceneObject();
    button.OnClickAsObservable()
        .Zip(pressLength, [](const engine::rx::Unit&, double length) { return length; })
        .Where([](double length) { return length > 0.0 && length < LONG_PRESS_SECONDS; })
        .First()
        .RepeatUntilDestroyed(object)
        .Subscribe([&object, callback = std::move(callback)](double) {
            // The root of a dialog's buttons is the dialog object itself.
            engine::SceneObject& root = object.GetTransform().GetRoot()->GetSceneObject();
            Manager::DialogManager* dialogs = Manager::DialogManager::Instance();
            // A tap refused here makes no sound either, so a button under another dialog stays
            // silent.
            if (!dialogs || !dialogs->isCurrentDialog(&root)) return;
            Sound::GameSound::ButtonTap();
            callback();
        })
        .AddTo(object);
}

}  // namespace Vantrel::Extensions
