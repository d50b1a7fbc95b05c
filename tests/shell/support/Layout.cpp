/*
 * Measures the active controls and labels under a root and describes each fault in a line of text.
 * A first pass checks the controls against the screen and collects their rectangles, a second
 * compares those in pairs, and a third checks the labels. Rectangles are read as they stand, so a
 * test runs a frame after changing the screen before it asks.
 */
#include "support/Layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace shell_test {

namespace {

constexpr float kSlack = 0.5f;

bool Inside(const engine::Rect& r) {
    return engine::Rect{0.0f, 0.0f, 1280.0f, 720.0f}.Encloses(r, kSlack);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.Overlaps(b, kSlack);
}

// The casts drop the fraction, so a control at x -0.8 is printed at 0 although it is reported as
// off screen.
std::string Describe(const engine::GameObject& o, const engine::Rect& r) {
    return o.name() + " [" + std::to_string(static_cast<int>(r.x)) + "," +
           std::to_string(static_cast<int>(r.y)) + " " + std::to_string(static_cast<int>(r.width)) + "x" +
           std::to_string(static_cast<int>(r.height)) + "]";
}

}  // namespace

std::vector<std::string> LayoutFaults(const engine::GameObject& root, int smallest_font) {
    std::vector<std::string> faults;
    std::vector<std::pair<const engine::GameObject*, engine::Rect>> controls;
    for (engine::Selectable* control : root.GetComponentsInChildren<engine::Selectable>()) {
        const auto* rect = control->gameObject().GetComponent<engine::RectTransform>();
        if (!rect || !control->isActiveAndEnabled()) continue;
        const engine::Rect r = rect->screenRect();
        if (!Inside(r)) faults.push_back("off screen: " + Describe(control->gameObject(), r));
        // A control that is off screen is still kept, so it can be reported again for an overlap.
        controls.emplace_back(&control->gameObject(), r);
    }
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const auto& [a, ra] = controls[i];
            const auto& [b, rb] = controls[j];
            // A control nested in another, such as a button inside a clickable row, shares its
            // area by design.
            if (a->IsChildOf(*b) || b->IsChildOf(*a)) continue;
            if (Overlap(ra, rb))
                faults.push_back("overlap: " + Describe(*a, ra) + " and " + Describe(*b, rb));
        }
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
        const auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
        if (!rect || !text->isActiveAndEnabled()) continue;
        const engine::Rect r = rect->screenRect();
        if (!Inside(r)) faults.push_back("text off screen: " + Describe(text->gameObject(), r));
        // The limit itself passes: with the default of 14, a size of 14 is accepted and 13 is a
        // fault.
        if (text->fontSize < smallest_font) faults.push_back("text too small: " + text->gameObject().name());
        // As laid out in its box: wrapped on whole words, at the size a best fit shrinks it to.
        const engine::Vec2 needed = text->LaidOutSize();
        // Up to half a unit over the box is let through: 200.4 in a width of 200 passes, 200.7
        // does not.
        if (needed.x > rect->rect().width + 0.5f || needed.y > rect->rect().height + 0.5f)
            faults.push_back("text does not fit: " + text->gameObject().name() + " \"" + text->text + "\"");
    }
    return faults;
}

}  // namespace shell_test
