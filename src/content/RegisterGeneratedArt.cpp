/*
 * Passes one resource registry to the icon, interface skin and sound registrars in turn.
 */
#include "content/RegisterGeneratedArt.h"

#include "content/audio/SoundArt.h"
#include "content/icons/IconArt.h"
#include "content/ui/UiSkin.h"

void RegisterGeneratedArt(engine::Resources& resources) {
    RegisterIconArt(resources);
    skin::RegisterUiSkin(resources);
    RegisterSoundArt(resources);
}
