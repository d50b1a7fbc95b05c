/*
 * Drives a text input field through simulated clicks, typed text and key taps, then reads back its
 * text, its focus and the events it raised. The fixture builds a field with a text child and a
 * hint child on a canvas, and two listeners copy each reported text into journals that the tests
 * compare. Input is queued and takes effect when a frame runs, so the typing helper also advances
 * one frame. A click has to come before typing, because text typed while no field is focused is
 * dropped.
 */
#include "engine/ui/InputField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "support/ui_fixture.h"

namespace {

using engine::Key;
using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InputFieldTest : public ::testing::Test, public testing_support::UiFixture {
  public:
    InputFieldTest() : canvas(MakeCanvas("Canvas")), field(MakeField("Name", {100, 100, 300, 40})) {
        field.onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
        field.onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
    }
    // The engine goes after our journals; a field still focused then ends its edit.
    ~InputFieldTest() override {
        field.onEndEdit.RemoveAllListeners();
        field.onValueChanged.RemoveAllListeners();
    }

  protected:
    engine::InputField& MakeField(const std::string& name, engine::Rect r) {
        auto& image = MakeImage(name, canvas.gameObject(), r);
        auto& f = image.gameObject().AddComponent<engine::InputField>();
        f.textComponent = &MakeRect(name + " Text", image.gameObject(), {0, 0, r.width, r.height})
                               .gameObject()
                               .AddComponent<engine::Text>();
        f.placeholder = &MakeRect(name + " Hint", image.gameObject(), {0, 0, r.width, r.height})
                             .gameObject()
                             .AddComponent<engine::Text>();
        // Both labels cover the whole field, so they are taken out of raycasts and a click lands
        // on the image that carries the field.
        f.placeholder->raycastTarget = false;
        f.textComponent->raycastTarget = false;
        return f;
    }
    // One call is one chunk of text within one frame, so it leads to at most one change report.
    void Type(const std::string& text) {
        engine.input().QueueText(text);
        Frames(1);
    }
    // The point lies inside the field's rectangle, which spans x 100 to 400 and y 100 to 140.
    void Focus() { ClickAt({150, 120}); }
    std::string Shown() const { return field.textComponent->text; }

    // Declared before field because MakeField parents the new image to this canvas, and members
    // are initialised in declaration order.
    engine::Canvas& canvas;
    engine::InputField& field;
    std::vector<std::string> ended;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, TypingGoesInOnlyAfterAClickFocusesTheField) {
    Type("ignored");
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(field.placeholder->enabled());

    Focus();
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(events().selected(), &field.gameObject());
    // The text typed before the click was dropped, not held back: it does not turn up in front of
    // "Hero".
    Type("Hero");
    Type("123");
    EXPECT_EQ(field.text(), "Hero123");
    EXPECT_EQ(Shown(), "Hero123");
    EXPECT_FALSE(field.placeholder->enabled());
    // Each report carries the whole text after the change, not the piece that was added.
    EXPECT_THAT(changes, ElementsAre("Hero", "Hero123"));
    EXPECT_THAT(ended, IsEmpty());
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacterWhateverItsLength) {
    Focus();
    Type("a가é😀");
    // In UTF-8 the four characters take 1, 3, 2 and 4 bytes, so removing single bytes would leave
    // broken sequences. The fifth tap meets an empty text and changes nothing.
    const std::vector<std::string> after = {"a가é", "a가", "a", "", ""};
    for (const std::string& expected : after) {
        KeyTap(Key::Backspace);
        EXPECT_EQ(field.text(), expected);
    }
}

TEST_F(InputFieldTest, ReturnEndsTheEditOnce) {
    Focus();
    Type("Name");
    KeyTap(Key::Return);
    EXPECT_THAT(ended, ElementsAre("Name"));
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(events().selected(), nullptr);

    // Return also dropped the selection, so the later text and the second Return reach no field
    // and report nothing.
    Frames(3);
    Type("more");
    KeyTap(Key::Return);
    EXPECT_EQ(field.text(), "Name");
    EXPECT_THAT(ended, ElementsAre("Name"));
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field.SetCharacterLimit(5);
    Focus();
    // A chunk that is too long is cut to what fits, not refused whole: seven letters leave five,
    // and the next one finds no room.
    Type("abcdefg");
    Type("h");
    EXPECT_EQ(field.text(), "abcde");

    field.SetText("");
    field.SetCharacterLimit(2);
    // The field is still focused after SetText. Each syllable takes three bytes, so a limit of 2
    // keeps six bytes.
    Type("한국어");
    EXPECT_EQ(field.text(), "한국");
    // Lowering the limit trims the text already there, without waiting for input.
    field.SetCharacterLimit(1);
    EXPECT_EQ(field.text(), "한");
    // Zero lifts the limit, so the second syllable goes in.
    field.SetCharacterLimit(0);
    Type("말");
    EXPECT_EQ(field.text(), "한말");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditAndMovesTheFocus) {
    engine::InputField& other = MakeField("Other", {100, 300, 300, 40});
    Focus();
    Type("first");
    ClickAt({700, 600});  // nothing there
    EXPECT_THAT(ended, ElementsAre("first"));
    EXPECT_FALSE(field.isFocused());

    Focus();
    ClickAt({150, 320});
    // The second edit changed nothing, yet its end is reported all the same.
    EXPECT_THAT(ended, ElementsAre("first", "first"));
    EXPECT_TRUE(other.isFocused());
    Type("second");
    EXPECT_EQ(other.text(), "second");
    EXPECT_EQ(field.text(), "first");
}

TEST_F(InputFieldTest, HidingTheFieldEndsTheEdit) {
    Focus();
    Type("ab");
    field.gameObject().SetActive(false);
    EXPECT_THAT(ended, ElementsAre("ab"));
    EXPECT_EQ(events().selected(), nullptr);
    // Showing the field again does not give the focus back, so the next letter is dropped.
    field.gameObject().SetActive(true);
    Type("c");
    EXPECT_EQ(field.text(), "ab");
    EXPECT_THAT(ended, ElementsAre("ab"));
}

TEST_F(InputFieldTest, CompositionIsShownButNotKeptUntilCommitted) {
    Focus();
    Type("ab");
    engine.input().QueueComposition("ㅎ");
    Frames(1);
    EXPECT_EQ(field.text(), "ab");
    EXPECT_EQ(field.composition(), "ㅎ");
    EXPECT_EQ(Shown(), "abㅎ");
    KeyTap(Key::Backspace);  // the input method's own
    EXPECT_EQ(field.text(), "ab");
    // Committed text takes the place of the composition on screen instead of following it.
    Type("한");
    EXPECT_EQ(field.text(), "ab한");
    EXPECT_EQ(Shown(), "ab한");
}

TEST_F(InputFieldTest, ControlCharactersAndBrokenBytesAreDropped) {
    Focus();
    // Byte ff cannot occur in UTF-8. Byte c3 opens a two-byte sequence, but the bracket cannot
    // continue it, so the lead byte goes and the bracket stays.
    Type("a\tb\n\xff\xc3(c");
    EXPECT_EQ(field.text(), "ab(c");
    // SetText filters like typing does: e2 82 is a three-byte sequence cut short by the end of the
    // string.
    field.SetText("x\ry\xe2\x82");
    EXPECT_EQ(field.text(), "xy");
    // Typed markup is shown as typed.
    field.SetText("<color=red>x</color>");
    EXPECT_FALSE(field.textComponent->richText);
    EXPECT_EQ(field.textComponent->displayedText(), "<color=red>x</color>");
}

TEST_F(InputFieldTest, NonInteractableFieldTakesNoFocus) {
    field.interactable = false;
    Focus();
    Type("x");
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(field.text(), "");
}

}  // namespace
