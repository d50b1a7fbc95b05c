#include "content/RegisterGeneratedArt.h"

#include "content/audio/SoundArt.h"
#include "content/icons/IconArt.h"

void RegisterGeneratedArt(engine::Resources& resources) {
    RegisterIconArt(resources);
    RegisterSoundArt(resources);
}
