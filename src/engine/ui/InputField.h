#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A one-line text field. Pressing it gives it the focus; while focused it takes
// the engine's typed text (and shows the input method's composition), Backspace
// removes the last character (every byte of it), and Return ends the edit.
// Losing the focus any other way (a press elsewhere, the field hidden) ends the
// edit too; each edit ends once, with `onEndEdit`. Text is kept as valid UTF-8
// without control characters, at most `characterLimit` characters (0: no limit).
class InputField : public Selectable,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
  public:
    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the field is empty
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    int characterLimit() const { return character_limit_; }
    // Cuts the current text to the new limit.
    void SetCharacterLimit(int limit);

    bool isFocused() const { return focused_; }
    const std::string& composition() const { return composition_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

  private:
    std::string Limited(std::string_view text) const;
    void Assign(std::string value, bool notify);
    void EndEdit();
    void Show();

    std::string text_;
    std::string composition_;
    int character_limit_ = 0;
    bool focused_ = false;
};

}  // namespace engine
