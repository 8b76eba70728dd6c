#pragma once
// A component that writes every life-cycle step it receives into a shared log, and the
// fields (numbers, texts, references) the scene tests load, save and clone.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace engine::testing_probe {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Probe : public Component {
public:
    std::string label = "probe";
    float speed = 0;
    int count = 0;
    bool flag = false;
    glm::vec3 offset{0.0f};
    Ref<SceneObject> target;
    Ref<Probe> peer;
    std::vector<Ref<SceneObject>> targets;

    int updates = 0;
    int fixedSteps = 0;

    static void Fields(FieldList<Probe>& f) {
        f.Add("label", &Probe::label);
        f.Add("speed", &Probe::speed);
        f.Add("count", &Probe::count);
        f.Add("flag", &Probe::flag);
        f.Add("offset", &Probe::offset);
        f.Add("target", &Probe::target);
        f.Add("peer", &Probe::peer);
        f.Add("targets", &Probe::targets);
    }

    void OnCreate() override { Record("OnCreate"); }
    void OnActivate() override { Record("OnActivate"); }
    void OnDeactivate() override { Record("OnDeactivate"); }
    void OnStart() override { Record("OnStart"); }
    void OnFixedStep() override {
        ++fixedSteps;
        Record("OnFixedStep");
    }
    void OnUpdate() override {
        ++updates;
        Record("OnUpdate");
    }
    void OnAfterUpdate() override { Record("OnAfterUpdate"); }
    void OnDestroyed() override { Record("OnDestroyed"); }
    void OnPause(bool paused) override { Record(paused ? "OnPause(true)" : "OnPause(false)"); }

private:
    void Record(const char* step) { Events().push_back(label + "." + step); }
};

// The probe under the name scene files use; safe to call from every test.
inline void RegisterProbe() {
    static const bool registered = [] {
        ComponentRegistry::Instance().Register<Probe>("Probe");
        return true;
    }();
    (void)registered;
}

// Collects the log lines of a test instead of printing them.
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) errors.emplace_back(line);
        });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string AllErrors() const {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }

    std::vector<std::string> errors;
};

}  // namespace engine::testing_probe
