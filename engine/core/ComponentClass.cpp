#include "engine/core/ComponentClass.h"

namespace engine {

std::vector<std::uint16_t>& ComponentClass::UnusedByClass() {
    static std::vector<std::uint16_t> unused;  // by class index; look-ups run on the main thread only
    return unused;
}

std::uint16_t ComponentClass::UnusedHooks(std::uint16_t index) {
    const std::vector<std::uint16_t>& unused = UnusedByClass();
    return index < unused.size() ? unused[index] : 0;
}

void ComponentClass::NoteUnused(std::uint16_t index, std::uint16_t hook) {
    if (index == 0) return;
    std::vector<std::uint16_t>& unused = UnusedByClass();
    if (index >= unused.size()) unused.resize(index + 1u, 0);
    unused[index] |= hook;
}

std::uint16_t ComponentClass::Next() {
    static std::uint16_t last = 0;  // 0 stays for components made without MakeComponent
    return ++last;
}

}  // namespace engine
