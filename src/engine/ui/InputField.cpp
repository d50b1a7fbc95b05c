/*
 * Edits one line of text while the event system has this object selected. The setters, a new limit
 * and typed input all go through Limited and then Assign, so the stored text, the shown text and
 * the change event stay in step. Being selected starts an edit; being deselected, disabled or sent
 * Return leads to EndEdit, whose focus check lets only the first call report the end.
 */
#include "engine/ui/InputField.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::SetText(std::string_view text) {
    Assign(Limited(Utf8Sanitize(text, true)), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(Limited(Utf8Sanitize(text, true)), false);
}

void InputField::SetCharacterLimit(int limit) {
    character_limit_ = limit < 0 ? 0 : limit;
    Assign(Limited(text_), true);
}

std::string InputField::Limited(std::string_view text) const {
    if (character_limit_ <= 0) return std::string(text);
    return std::string(Utf8Prefix(text, static_cast<size_t>(character_limit_)));
}

void InputField::Assign(std::string value, bool notify) {
    const bool changed = value != text_;
    // Stored and shown before the event goes out, so a listener that reads the field finds the new
    // value.
    text_ = std::move(value);
    Show();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    engine().Service<EventSystem>().SetSelected(&gameObject());
}

void InputField::DeactivateInputField() {
    auto* events = engine().FindService<EventSystem>();
    if (events && events->selected() == &gameObject()) {
        events->SetSelected(nullptr);  // deselect ends the edit
    } else {
        EndEdit();
    }
}

void InputField::OnEnable() {
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (auto* events = engine().FindService<EventSystem>()) events->ReleaseSelection(gameObject());
    EndEdit();
}

void InputField::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (event.button == 0) ActivateInputField();
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    focused_ = true;
    composition_.clear();
    Show();
}

void InputField::OnDeselect() {
    EndEdit();
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    const Input& input = engine().input();
    composition_ = input.composition();
    // Typing, Backspace and the limit act on a copy, so one update raises at most one change
    // event. Typed text is added first, so a Backspace in the same update removes its last
    // character.
    std::string next = text_;
    if (!input.textInput().empty()) next += Utf8Sanitize(input.textInput(), true);
    // While an input method composes, Backspace edits the composition, not the text.
    if (input.GetKeyDown(Key::Backspace) && composition_.empty()) Utf8PopBack(next);
    Assign(Limited(next), true);
    // Comes after Assign so that the end event carries text typed in the same frame.
    if (input.GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not end the
    // edit twice.
    focused_ = false;
    composition_.clear();
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::Show() {
    const bool empty = text_.empty() && composition_.empty();
    if (Text* t = textComponent.get()) {
        t->richText = false;  // typed "<" is just a character
        t->text = focused_ ? text_ + composition_ : text_;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(empty);
}

}  // namespace engine
