#pragma once
#include <chrono>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Manager {

// Money waiting to be paid into the profile, and the moment of the last pause.
class MoneyManager : public engine::Component {
public:
    // The run in progress; paid out by the result dialog.
    static inline std::int64_t blockDestroyMoney = 0;
    // The offline reward waiting for the resume dialog.
    static inline std::int64_t offlineRewardMoney = 0;

    std::chrono::system_clock::time_point PauseTime{};

    void SetPauseTime();
    void Resume();

    static void Fields(engine::FieldList<MoneyManager>&) {}

private:
    engine::Sequence WaitForGameReady();
    void OnStart() override;
    void OnPause(bool paused) override;
};

}  // namespace Vantrel::Manager
