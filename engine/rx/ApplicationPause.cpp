/*
 * Creates the one subject on the first call; later calls share it.
 */
#include "engine/rx/ApplicationPause.h"

namespace engine::rx {

Subject<bool>& ApplicationPause() {
    static Subject<bool> pause;
    return pause;
}

}  // namespace engine::rx
