#include "engine/core/ComponentClass.h"

namespace engine {

std::uint16_t ComponentClass::Next() {
    static std::uint16_t last = 0;  // 0 stays for components made without MakeComponent
    return ++last;
}

}  // namespace engine
