#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "engine/scene/Fields.h"
#include "game/util/Singleton.h"

namespace Vantrel::Manager {

// Loads scenes by name and keeps the date of the installation's first start.
class SceneManager : public Util::Singleton<SceneManager> {
public:
    static constexpr const char* KEY_INSTALLED_AT = "KEY_INSTALLED_AT";

    void LoadScene(const std::string& sceneName);
    const std::string& GetScene() const;
    bool IsActiveScene(std::string_view pName) const;

    bool HasInstalledAt() const;
    void SetInstalledAt();
    // The stored install date; the current UTC time (to whole seconds) when none is stored
    // or the stored text does not read as a date.
    std::chrono::system_clock::time_point GetInstalledAt() const;

    static void Fields(engine::FieldList<SceneManager>&) {}

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Vantrel::Manager
