/*
 * Holds the process's one settings object, built on first use.
 */
#include "engine/platform/PlayerSettings.h"

namespace engine {

PlayerSettings& PlayerSettings::Current() {
    static PlayerSettings settings;
    return settings;
}

} // namespace engine
