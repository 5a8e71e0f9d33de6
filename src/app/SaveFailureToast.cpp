/*
 * Splits a failed save into two steps: the save store's action only raises a flag, and a later
 * Update shows the toast. The toast is built under PopupCanvas when first needed and remembered
 * through a Ref; once that reads null, the next request builds another.
 */
#include "app/SaveFailureToast.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "foundation/save/GameDataManager2.h"

namespace Zanpo::App {

using Runtime::GameObject;

SaveFailureToast& SaveFailureToast::Install(Runtime::World& world) {
    GameObject& object = world.CreateObject("SaveFailureToast");
    world.DontDestroyOnLoad(object);
    auto& notice = object.AddComponent<SaveFailureToast>();
    // The action is handed to the save store, so it captures a Ref that is checked on every call,
    // not a plain reference that could dangle.
    const Runtime::Ref<SaveFailureToast> ref(&notice);
    DEZoveDaz::Data::GameDataManager2::SetSaveFailedAction([ref](const std::string&) {
        if (SaveFailureToast* n = ref.Get())
            n->OnSaveFailed();
    });
    return notice;
}

Velk::Popup::PopupToast* SaveFailureToast::Toast() {
    if (auto* toast = _toast.Get())
        return toast;
    GameObject* canvas = world().FindByPath("PopupCanvas", false);
    if (canvas == nullptr)
        return nullptr;
    GameObject& box = world().CreateUiObject("SaveFailedToast", &canvas->transform());
    // The box hangs from the middle of the canvas's y = 0 edge and spans 160 to 270 units from it.
    Runtime::RectTransform& rt = *box.rectTransform();
    rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt.SetPivot({0.5f, 0.0f});
    rt.SetSizeDelta({1100, 110});
    rt.SetAnchoredPosition({0, 160});
    box.AddComponent<Runtime::Image>().SetColor({0.1f, 0.08f, 0.08f, 0.85f});
    GameObject& label = world().CreateUiObject("Text", &box.transform());
    label.rectTransform()->StretchToParent();
    auto& text = label.AddComponent<Runtime::Text>();
    text.SetFontSize(42);
    text.SetColor(Runtime::Color::White());
    auto& toast = box.AddComponent<Velk::Popup::PopupToast>();
    toast.toastText = &text;
    toast.PreInit();
    const Runtime::Ref<Velk::Popup::PopupToast> ref(&toast);
    box.AddComponent<Runtime::Button>().onClick.AddListener([ref] {
        if (auto* t = ref.Get())
            t->OnPressedToast();
    });
    _toast = &toast;
    return &toast;
}

void SaveFailureToast::Update() {
    if (!_pending)
        return;
    Velk::Popup::PopupToast* toast = Toast();
    if (toast == nullptr)
        return;  // no scene with a popup canvas yet
    // Cleared only once a toast exists, so a failure without a canvas is tried again on the next
    // Update. Clearing it before the IsShowing check keeps a failure during a showing from being
    // repeated afterwards.
    _pending = false;
    if (toast->IsShowing())
        return;
    toast->SetText(kText);
    toast->Show();
}

}  // namespace Zanpo::App
