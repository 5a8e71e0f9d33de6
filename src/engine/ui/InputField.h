#pragma once

#include <string>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Object.h"

namespace Runtime {

// A one-line text field. A click gives it the keyboard (the platform then shows its text input, with
// the IME's composition window at the field); typed text comes in through the text-input events of
// the frame, Backspace, Delete, the arrows, Home and End edit it, Return submits it, and a touch
// anywhere else ends the edit. While a Korean syllable is being composed it is shown at the caret but
// is not yet part of `text()`. What the player types is shown as typed: the text component's rich
// text is switched off, and control characters and broken UTF-8 never get in.
class InputField : public Selectable, public PointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the field is empty
    int characterLimit = 0;    // code points; 0: no limit
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
    Signal<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    const std::string& compositionString() const { return composition_; }
    // The caret as a code-point index into text().
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Assign(std::string text, bool notify);
    void Insert(const std::string& typed);
    void HandleKeys();
    void Refresh();
    void PlaceCaret();
    int Length() const;

    std::string text_;
    std::string composition_;
    int caret_ = 0;
    bool focused_ = false;
    bool focusedThisFrame_ = false;
    float blink_ = 0.0f;
    Ref<Image> caretImage_;
};

}  // namespace Runtime
