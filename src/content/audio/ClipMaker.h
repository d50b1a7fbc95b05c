#pragma once

#include <string>
#include <vector>

#include "engine/resources/assets.h"

namespace synth {

// 16-bit clip from float samples (interleaved when channels is 2), scaled so that the
// loudest sample reaches `peak` of full scale: nothing clips, and quiet recipes still
// sound at a useful level. A silent signal stays silent.
engine::AudioClipPtr MakeClip(std::string name, int rate, int channels, const std::vector<float>& samples,
                              float peak = 0.89f);

// Short fades at both ends of a mono one-shot, so its start and end never click.
void FadeEdges(std::vector<float>& samples, int rate, float fade_in_s = 0.001f, float fade_out_s = 0.01f);

}  // namespace synth
