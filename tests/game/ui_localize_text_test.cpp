/*
 * Checks that localising components fill the label beside them with the translation for their key.
 * Create builds the object unawakened, adds the label and key, then wakes it, and the tests read
 * the resulting text or the logged error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/RecordingSystemInfo.h"
#include "engine/ui/RichText.h"
#include "game/services/LocalizeRichText.h"
#include "game/services/LocalizeText.h"
#include "tests/game/ui_fixture.h"

using Vantrel::UI::LocalizeRichText;
using Vantrel::UI::LocalizeText;

class LocalizeLabelTest : public UiFixture {
protected:
    // An object with a label and its localising component for `key`, created as an asset would be.
    template <class Label, class Localizer>
    Label* Create(const char* key, bool withLabel = true) {
        engine::SceneObject& object = world->CreateObject(key, nullptr, true);
        Label* label = withLabel ? &object.AddComponent<Label>() : nullptr;
        // The key is set before waking, because the component looks it up from then on.
        object.AddComponent<Localizer>().key = key;
        world->Awaken(object);
        return label;
    }
    static void SetDeviceLanguage(const char* name) {
        dynamic_cast<engine::RecordingSystemInfo&>(engine::Services::SystemInfo()).languageName = name;
    }
};

TEST_F(LocalizeLabelTest, LabelsTakeTheDeviceLanguage) {
    EXPECT_EQ((Create<engine::Text, LocalizeText>("collect")->text), "COLLECT");
    // Localize is shared by the whole process, so it is reset to make the next label pick up the
    // new device language.
    Localize::Reset();
    SetDeviceLanguage("Japanese");
    EXPECT_EQ((Create<engine::RichText, LocalizeRichText>("collect")->text), "受け取る");
}

TEST_F(LocalizeLabelTest, UnknownKeyShowsTheKey) {
    EXPECT_EQ((Create<engine::Text, LocalizeText>("no-such-key")->text), "no-such-key");
}

TEST_F(LocalizeLabelTest, MissingLabelIsReportedAndSkipped) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&errors](engine::Log::Level level, std::string_view line) {
        if (level == engine::Log::Level::Error) errors.emplace_back(line);
    });
    Create<engine::Text, LocalizeText>("collect", false);
    // The sink holds a reference to the local `errors`, so it is removed before that goes out of
    // scope, and ahead of the ASSERT, which can leave the test early.
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"collect\""), std::string::npos);
}
