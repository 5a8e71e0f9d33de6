/*
 * Edits a line of UTF-8 text around a caret counted in code points, and mirrors the result into a
 * label, a placeholder and a caret image. While the field is focused, Update takes the frame's
 * text events first, then the keys, and ends with Refresh, which redraws from text_, composition_
 * and caret_. Focus is held both here in focused_ and in the UiSystem, and Update ends the edit
 * when the two disagree. Edits made by typing and by SetText signal onValueChanged, and the end of
 * an edit signals onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "base/Utf8.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace Runtime {
namespace {

namespace Utf8 = DEZoveDaz::Util::Utf8;

}  // namespace

int InputField::Length() const {
    return static_cast<int>(Utf8::CountCodePoints(text_));
}

void InputField::SetText(std::string text) {
    Assign(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Assign(std::move(text), false);
}

// Replaces the whole text after cleaning and cutting it to the limit. The signal depends on the
// cleaned text, so setting a value that comes out equal to the present one notifies nobody.
void InputField::Assign(std::string text, bool notify) {
    std::string clean = Utf8::Sanitize(text, false);
    if (characterLimit > 0) {
        clean = Utf8::Truncate(clean, static_cast<std::size_t>(characterLimit));
    }
    const bool changed = clean != text_;
    text_ = std::move(clean);
    // A shorter text could leave the caret past its end, so it is pulled back. Without focus it
    // simply goes to the end.
    caret_ = std::min(caret_, Length());
    if (!focused_) {
        caret_ = Length();
    }
    Refresh();
    if (changed && notify) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, Length());
    blink_ = 0.0f;
    Refresh();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    UiSystem& ui = UiSystem::Of(world());
    // The previous field is ended before the focus moves, so its onEndEdit comes while this field
    // is not yet focused.
    if (auto* other = dynamic_cast<InputField*>(ui.Focus()); other != nullptr && other != this) {
        other->DeactivateInputField();
    }
    ui.SetFocus(this);
    // Activating a field that is already focused keeps its caret and its composition.
    if (!focused_) {
        focused_ = true;
        focusedThisFrame_ = true;
        composition_.clear();
        caret_ = Length();
        blink_ = 0.0f;
    }
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the signal below, so a handler that calls this method again returns at once
    // instead of signalling twice.
    focused_ = false;
    composition_.clear();
    UiSystem& ui = UiSystem::Of(world());
    // Another object may already hold the focus, and then it must keep it.
    if (ui.Focus() == this) {
        ui.SetFocus(nullptr);
    }
    Refresh();
    onEndEdit.Invoke(text_);
}

// Disabling a focused field counts as the end of the edit, so onEndEdit is signalled here too.
void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) {
        DeactivateInputField();
    }
}

void InputField::OnPointerClick(const PointerEventData& /*data*/) {
    ActivateInputField();
}

// Puts typed text in at the caret and moves the caret behind it. Only what fits is kept: with a
// limit of 10 and 8 code points present, typing 5 inserts the first 2. It does not redraw; Update
// does that afterwards.
void InputField::Insert(const std::string& typed) {
    std::string clean = Utf8::Sanitize(typed, false);
    if (clean.empty()) {
        return;
    }
    if (characterLimit > 0) {
        const int room = characterLimit - Length();
        if (room <= 0) {
            return;
        }
        clean = Utf8::Truncate(clean, static_cast<std::size_t>(room));
    }
    const std::size_t at = Utf8::OffsetOfCodePoint(text_, static_cast<std::size_t>(caret_));
    text_.insert(at, clean);
    caret_ += static_cast<int>(Utf8::CountCodePoints(clean));
    onValueChanged.Invoke(text_);
}

void InputField::HandleKeys() {
    const InputState& in = world().Input();
    if (!composition_.empty()) {
        return;  // the IME owns the keys while it composes
    }
    // The caret counts code points but the string is edited by bytes, so the index is converted
    // first. One Backspace then removes a whole multi-byte character while the caret moves back by
    // one.
    const std::size_t at = Utf8::OffsetOfCodePoint(text_, static_cast<std::size_t>(caret_));
    if (in.GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
        const std::size_t prev = Utf8::PreviousOffset(text_, at);
        text_.erase(prev, at - prev);
        --caret_;
        onValueChanged.Invoke(text_);
    }
    if (in.GetKeyDown(KeyCode::Delete) && caret_ < Length()) {
        text_.erase(at, Utf8::CodePointLength(text_, at));
        onValueChanged.Invoke(text_);
    }
    if (in.GetKeyDown(KeyCode::LeftArrow)) {
        caret_ = std::max(0, caret_ - 1);
    }
    if (in.GetKeyDown(KeyCode::RightArrow)) {
        caret_ = std::min(Length(), caret_ + 1);
    }
    if (in.GetKeyDown(KeyCode::Home)) {
        caret_ = 0;
    }
    if (in.GetKeyDown(KeyCode::End)) {
        caret_ = Length();
    }
    if (in.GetKeyDown(KeyCode::Return)) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
    }
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) {
        return;
    }
    UiSystem& ui = UiSystem::Of(world());
    // The focus can be taken away or the field made non-interactable from outside, so both are
    // checked before any input is used.
    if (ui.Focus() != this || !IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const InputState& in = world().Input();
    // The check is skipped in the first update after activation, so a press in the frame that gave
    // the focus cannot take it away again. A press that hits no object counts as outside.
    if (!focusedThisFrame_ && in.PointerDownThisFrame()) {
        const GameObject* pressed = in.PressedObject();
        if (pressed == nullptr || !pressed->transform().IsChildOf(transform())) {
            DeactivateInputField();
            return;
        }
    }
    focusedThisFrame_ = false;
    for (const InputEvent& e : in.TextEventsThisFrame()) {
        if (e.kind == InputEvent::Kind::TextInput) {
            // Committed text replaces the syllable shown so far, so the preview goes before the
            // text is inserted.
            composition_.clear();
            Insert(e.text);
        } else if (e.kind == InputEvent::Kind::TextEditing) {
            composition_ = Utf8::Sanitize(e.text, false);
        }
    }
    // Keys come after the text events, so that composition_ is up to date when HandleKeys decides
    // whether to ignore them.
    HandleKeys();
    // Return ends the edit inside HandleKeys, which has already refreshed the field.
    if (!focused_) {
        return;
    }
    blink_ += world().Time().UnscaledDeltaTime();
    Refresh();
}

void InputField::Refresh() {
    Text* label = textComponent.Get();
    std::string shown = text_;
    if (focused_ && !composition_.empty()) {
        // The composition goes into a copy only, so text_ stays the committed text. The
        // placeholder tests this copy and therefore hides as soon as composing starts.
        shown.insert(Utf8::OffsetOfCodePoint(shown, static_cast<std::size_t>(caret_)), composition_);
    }
    if (label != nullptr) {
        label->SetSupportRichText(false);
        label->SetText(shown);
    }
    if (Graphic* p = placeholder.Get()) {
        p->SetEnabled(shown.empty());
    }
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* label = textComponent.Get();
    if (label == nullptr) {
        return;
    }
    // The caret image is made on first focus and then reused. It is no raycast target, so it does
    // not catch presses meant for the field.
    if (caretImage_.IsNone() && focused_) {
        GameObject& caret = world().CreateUiObject("Caret", &label->transform());
        Image& image = caret.AddComponent<Image>();
        image.SetColor(label->color());
        image.SetRaycastTarget(false);
        caretImage_ = &image;
    }
    Image* image = caretImage_.Get();
    if (image == nullptr) {
        return;
    }
    // Shown while focused, blinking every half second, and hidden while a syllable is being composed.
    const bool on = focused_ && composition_.empty() && std::fmod(blink_, 1.0f) < 0.5f;
    image->SetEnabled(on);
    RectTransform* rt = image->gameObject().rectTransform();
    const RectTransform* box = label->gameObject().rectTransform();
    if (rt == nullptr || box == nullptr) {
        return;
    }
    TextSettings s = SettingsOf(*label);
    s.wrap = false;
    const Rect r = box->GetRect();
    // The layout supplies the start of the line, which moves with the alignment; the width of the
    // text before the caret is added to it.
    const TextLayoutResult layout = LayoutText(s, {r.width, r.height});
    const float lineX = layout.lines.empty() ? 0.0f : layout.lines.front().x;
    const std::string before =
        text_.substr(0, Utf8::OffsetOfCodePoint(text_, static_cast<std::size_t>(caret_)));
    const float x = lineX + CurrentFontMetrics().Width(before, s.font);
    const float height = layout.lineHeight > 0.0f ? layout.lineHeight : static_cast<float>(s.font.size);
    rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt->SetPivot({0.0f, 0.5f});
    // The caret grows with the font but stays at least 2 wide: size 24 gives 2, size 48 gives 3.
    rt->SetSizeDelta({std::max(2.0f, static_cast<float>(s.font.size) / 16.0f), height});
    rt->SetAnchoredPosition({x, 0.0f});
}

}  // namespace Runtime
