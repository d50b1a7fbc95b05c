#include "shell/StoryFirstLine.h"

#include "shell/StoryEventText.h"

namespace {
// The step that shows the first line; the steps before it show nothing.
constexpr int kFirstLineStep = 1;
}  // namespace

void StoryFirstLine::OnEnable() {
    if (!story) return;
    while (story->msgIndex <= kFirstLineStep)
        story->OnClick();
}
