/*
 * Tests the Showroom component on a small scene built by hand, without any scene file. Build wires
 * up a camera, a slide container and a number label, Press feeds arrow keys through the engine's
 * input, and ExpectShown checks that index, camera, container and label agree. Slide positions
 * follow from the index, so a wrong slide shows up in several values at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiRect.h"
#include "game/ui/Showroom.h"
#include "tests/game/GameFixture.h"

class ShowroomTest : public GameFixture {
protected:
    // Slide k puts the camera at x = 10k and the container at x = -1000k.
    void Build(int slideCount, int startSlide) {
        camera = &world->CreateObject("ShowroomCamera");
        // The height and depth are not zero, so ExpectShown notices if a slide change overwrites
        // more than x. The container's y of 40 serves the same end.
        camera->GetTransform().SetPosition({0.0f, 3.0f, -8.0f});
        engine::SceneObject& canvas = world->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& container = world->CreateObject("Slides", &canvas.GetTransform());
        container.GetTransform().SetLocalPosition({0.0f, 40.0f, 0.0f});
        engine::SceneObject& label = world->CreateObject("SlideNumber", &canvas.GetTransform());

        engine::SceneObject& host = world->CreateObject("Showroom", nullptr, true);
        showroom = &host.AddComponent<Showroom>();
        showroom->showroomCamera = camera;
        showroom->slidesContainer = &container.AddComponent<engine::UiRect>();
        showroom->slideNumber = &label.AddComponent<engine::Text>();
        showroom->currentSlide = startSlide;
        for (int k = 0; k < slideCount; ++k)
            showroom->slides.push_back({10.0f * static_cast<float>(k), -1000.0f * static_cast<float>(k)});
        // Comes after the fields are filled, because the component needs its references and slides
        // when it starts. The frame that follows lets it place the first slide.
        world->Awaken(host);
        Frames(1);
    }

    // The keys go down before a single frame runs, so two keys arrive together. Letting them go
    // afterwards makes the next Press a new one.
    void Press(const std::vector<std::string>& keys) {
        for (const auto& key : keys) world->GetSystem<engine::InputState>().KeyDown(key);
        Frames(1);
        for (const auto& key : keys) world->GetSystem<engine::InputState>().KeyUp(key);
    }

    // k counts from 0 and the label from 1: for k = 2 of 5 the camera is at x 20, the container at
    // x -2000 and the text is "3/5".
    void ExpectShown(int k, const std::string& text) {
        EXPECT_EQ(showroom->currentSlide, k);
        EXPECT_FLOAT_EQ(camera->GetTransform().GetPosition().x, 10.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(camera->GetTransform().GetPosition().y, 3.0f);
        EXPECT_FLOAT_EQ(camera->GetTransform().GetPosition().z, -8.0f);
        const glm::vec3 local = showroom->slidesContainer->GetTransform().GetLocalPosition();
        EXPECT_FLOAT_EQ(local.x, -1000.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(local.y, 40.0f);
        EXPECT_EQ(showroom->slideNumber->text, text);
    }

    // Build sets both pointers, and has to run again after FreshWorld so that they point into the
    // new world.
    engine::SceneObject* camera = nullptr;
    Showroom* showroom = nullptr;
};

TEST_F(ShowroomTest, StartPlacesTheSceneSlide) {
    Build(5, 2);
    ExpectShown(2, "3/5");
}

TEST_F(ShowroomTest, ArrowKeysStepAndWrapRound) {
    struct Case {
        int slideCount;
        int start;
        std::vector<std::string> keys;
        int shown;
        const char* text;
    };
    // With both keys down, slide 4 must end on 4 again, and the camera must still return from -77
    // to 40. A single slide wraps onto itself.
    const Case cases[] = {
        {5, 4, {"RightArrow"}, 0, "1/5"},
        {5, 0, {"LeftArrow"}, 4, "5/5"},
        {5, 1, {"RightArrow"}, 2, "3/5"},
        {5, 3, {"LeftArrow"}, 2, "3/5"},
        {5, 4, {"RightArrow", "LeftArrow"}, 4, "5/5"},
        {1, 0, {"RightArrow"}, 0, "1/1"},
        {1, 0, {"LeftArrow"}, 0, "1/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " of " + std::to_string(c.slideCount) + ", keys " +
                     std::to_string(c.keys.size()));
        FreshWorld();
        Build(c.slideCount, c.start);
        // Moved away by hand, so only a fresh placing brings them back.
        camera->GetTransform().SetPosition({-77.0f, 3.0f, -8.0f});
        Press(c.keys);
        ExpectShown(c.shown, c.text);
    }
}

TEST_F(ShowroomTest, ChangeSlideWrapsFromEitherEnd) {
    Build(3, 0);
    // No frame runs before the check, so the change must take effect within the call. A bare
    // remainder would not do here: in C++ -1 % 3 is -1, not 2.
    showroom->ChangeSlide(-1);
    ExpectShown(2, "3/3");
    showroom->ChangeSlide(1);
    ExpectShown(0, "1/3");
}

TEST_F(ShowroomTest, ASlideNumberOutsideTheListStartsAtTheFirstSlide) {
    // The start index is reset and not wrapped: 7 % 3 would give slide 1, but slide 0 is expected.
    Build(3, 7);
    ExpectShown(0, "1/3");
}
