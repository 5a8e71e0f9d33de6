/*
 * Supplies the parts that popup layouts are put together from, and starts the managers of a scene.
 * MakeButton is built from Picture and Label, and both of those from Box, so a change to Box
 * shifts every layout made with them. The functions keep no state of their own; Flash does, in the
 * handles of its two running tweens.
 */
#include "hub/popupkit/PopupKit.h"

#include "base/Log.h"
#include "engine/Transform.h"
#include "foundation/extensions/DeviceUtil.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/ui/PopupManager2.h"
#include "foundation/ui/ScreenManager.h"
#include "hub/hud/ViewKit.h"

namespace Velk::PopupKit {

Runtime::GameObject& Stretched(Runtime::World& w, Runtime::Transform& parent, const char* name) {
    Runtime::GameObject& g = w.CreateUiObject(name, &parent);
    g.rectTransform()->StretchToParent();
    return g;
}

// Created without a parent, which makes it a root. The scaler keeps its default match value until
// it is passed to StartSceneManagers.
Runtime::GameObject& MakeCanvas(Runtime::World& w, const char* name, int sortingOrder) {
    Runtime::GameObject& canvas = w.CreateUiObject(name);
    canvas.AddComponent<Runtime::Canvas>().SetSortingOrder(sortingOrder);
    canvas.AddComponent<Runtime::CanvasScaler>();
    return canvas;
}

void StartSceneManagers(Runtime::Transform* screenRoot,
                        const std::vector<Runtime::RectTransform*>& popupRoots,
                        const std::vector<Runtime::Ref<Runtime::CanvasScaler>>& canvasScalers,
                        std::function<void(const std::vector<std::string>&)> onChangedPopupList) {
    // An empty reference is skipped, so a scene may pass scalers that are not there.
    for (const auto& scaler : canvasScalers) {
        if (Runtime::CanvasScaler* s = scaler.Get())
            s->SetMatchWidthOrHeight(DEZoveDaz::Util::DeviceUtil::GetScaleMatch());
    }
    DEZoveDaz::UI::ScreenManagerSettings screens;
    screens.defaultChangeTime = 0.2f;
    screens.changeScreenBoth = false;
    // A null `screenRoot` leaves the screen manager unstarted, while the popup queue is started
    // either way.
    if (screenRoot != nullptr)
        DEZoveDaz::UI::ScreenManager::Instance()->PreInit(*screenRoot, screens);
    ZIDer::Popup::PopupManagerSettings2 popups;
    popups.dimmingTime = 0.2f;
    popups.isOnlyOnePopup = true;
    popups.onChangedPopupList = std::move(onChangedPopupList);
    ZIDer::Popup::PopupManager2::Instance()->PreInit(popupRoots, popups);
}

// The anchor {0.5, 0.5} is what makes `at` an offset from the parent's centre, with positive y
// upwards.
Runtime::GameObject& Box(Runtime::GameObject& parent, const std::string& name, Runtime::Vector2 at,
                         Runtime::Vector2 size) {
    return Velk::ViewKit::Place(parent, name, {0.5f, 0.5f}, at, size);
}

Runtime::Text& Label(Runtime::GameObject& parent, const std::string& name, Runtime::Vector2 at,
                     Runtime::Vector2 size, const std::string& text, int fontSize, Runtime::Color color) {
    Runtime::Text& t = Velk::ViewKit::AddText(Box(parent, name, at, size), text, fontSize, color);
    t.SetHorizontalOverflow(Runtime::Text::HorizontalWrapMode::Wrap);
    return t;
}

Runtime::Image& Picture(Runtime::GameObject& parent, const std::string& name, Runtime::Vector2 at,
                        Runtime::Vector2 size, const std::string& sprite, bool takesTouches) {
    Runtime::GameObject& box = Box(parent, name, at, size);
    Runtime::Image& image = Velk::ViewKit::AddImage(box, sprite, false, takesTouches);
    // The sprite is tested first because it can be null. Slicing keeps the borders undistorted
    // when one sprite serves boxes of many sizes.
    if (image.sprite() && image.sprite()->HasBorder()) {
        image.SetType(Runtime::Image::Type::Sliced);
    }
    return image;
}

// The picture is made to take touches, since the button relies on it to be hit. The caption is
// inset from the button's size: 320 x 104 leaves 300 x 94 for the text.
Runtime::Button& MakeButton(Runtime::GameObject& parent, const std::string& name, Runtime::Vector2 at,
                            Runtime::Vector2 size, const std::string& sprite, const std::string& caption,
                            int fontSize, Runtime::Text** captionOut, Runtime::Color captionColor) {
    Runtime::Image& image = Picture(parent, name, at, size, sprite, true);
    Runtime::Button& button = image.gameObject().AddComponent<Runtime::Button>();
    Runtime::Text& text = Label(image.gameObject(), "Caption", {0, 4}, {size.x - 20, size.y - 10}, caption,
                                fontSize, captionColor);
    if (captionOut != nullptr) {
        *captionOut = &text;
    }
    return button;
}

Runtime::GameObject& PanelObject(const Runtime::Component& popup) {
    return DEZoveDaz::UI::PanelOf(popup).gameObject();
}

// The plate straddles the panel's top edge. For a height of 800 its centre is at 394 and it spans
// 342 to 446, so 46 of its 104 stand above the edge at 400.
Runtime::Text& TitlePlate(Runtime::GameObject& panel, float panelHeight, const std::string& title) {
    Runtime::Image& plate =
        Picture(panel, "Title", {0, panelHeight / 2 - 6}, {520, 104}, "Sprites/MatchPopups/title_plate");
    return Label(plate.gameObject(), "Text", {0, 4}, {480, 80}, title, 50, Runtime::Color::White());
}

// The result can be null, and the error line doesn't stop the caller, who must test it before use.
std::shared_ptr<Data::UserData> HeldUser(const std::string& who, const std::string& consequence) {
    auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    if (!user) {
        DEZoveDaz::Util::Log::Error(who + ": no save record is held; " + consequence);
    }
    return user;
}

// Release comes first so that a replay drops the tweens of the previous flash and the scale starts
// from 0 again. The growth ends at 0.3 s, and the fade runs from 1 s to 1.5 s. Use one Flash per
// group: playing it on another would stop the first group's tweens midway.
void Flash::Play(Runtime::CanvasGroup& group) {
    Release(group);
    group.SetAlpha(1.0f);
    _fade = Runtime::Tweens::Fade(group, 0.0f, 0.5f).SetDelay(1.0f);
    _scale = Runtime::Tweens::Scale(group.transform(), 1.0f, 0.3f).SetEase(Runtime::Ease::OutBack);
}

// The tweens are killed before the values are set, or a running one would overwrite them. Play
// also calls this before any tween exists.
void Flash::Release(Runtime::CanvasGroup& group) {
    _fade.Kill();
    _scale.Kill();
    group.SetAlpha(0.0f);
    group.transform().SetLocalScale({0.0f, 0.0f, 1.0f});
}

}  // namespace Velk::PopupKit
