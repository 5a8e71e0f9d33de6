/*
 * Registers a scene that is built wholly in code: a grid of card sprites, a column of buttons, a
 * nickname field, and a second canvas for two popups and a toast. BuildCanvas makes the objects,
 * wires the buttons and last of all gives DemoSceneRoot its references. When the scene starts,
 * that component sets up PopupManager2, which has to happen before a popup is shown. From then on
 * buttons and keys ask the manager for popups by name, and the component reads the back and quit
 * keys in its update.
 */
#include "app/DemoScene.h"

#include <cstdio>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "foundation/extensions/DeviceUtil.h"
#include "foundation/ui/LoadingPopup.h"
#include "foundation/ui/PopupBase.h"
#include "foundation/ui/PopupLayout.h"
#include "foundation/ui/PopupManager2.h"
#include "foundation/ui/PopupToast.h"

namespace Zanpo::App {

using namespace Runtime;
using ZIDer::Popup::PopupManager2;

namespace {

const Color kTable{0.16f, 0.36f, 0.24f, 1};
const Color kInk{0.17f, 0.11f, 0.09f, 1};
const Color kCream{0.96f, 0.94f, 0.86f, 1};

// A question popup of the kind the match asks: it scales up, closes with its button or the back key.
class DemoPopup : public DEZoveDaz::UI::PopupBase {
public:
    // Closes through the manager, by the name it was shown under, instead of hiding itself. The OK
    // button and the back key both end here, so the two ways of closing cannot drift apart.
    void OnPressedOk() { PopupManager2::Instance()->HidePopup("DemoPopup", 0); }
    void OnPressedBackKey() override { OnPressedOk(); }
};

// The scene root: sets up the popup queue on its popup canvas, and reads the back key once a frame.
class DemoSceneRoot : public Component {
public:
    // BuildCanvas fills these fields after it adds the component, and Start reads them. The scaler
    // and the toast are tested before use, but popupRoot goes to the manager untested and so has
    // to be set.
    Ref<RectTransform> popupRoot;
    Ref<CanvasScaler> scaler;
    Ref<Velk::Popup::PopupToast> toast;
    bool popupAtStart = false;

protected:
    void Start() override {
        // Set ahead of the GetScaleMatch call and the popup setup, so that code in them which
        // reads the flag finds it already on.
        DEZoveDaz::Util::DeviceUtil::isLandScapeGame = true;
        Application::SetTargetFrameRate(60);
        if (CanvasScaler* s = scaler.Get()) {
            s->SetMatchWidthOrHeight(DEZoveDaz::Util::DeviceUtil::GetScaleMatch());
        }
        ZIDer::Popup::PopupManagerSettings2 settings;
        settings.isOnlyOnePopup = true;
        settings.dimmingTime = 0.2f;
        // Has to come before the ShowPopup call below, because this is where the manager receives
        // the root that holds the popups.
        PopupManager2::Instance()->PreInit({popupRoot.Get()}, settings);
        if (auto* t = toast.Get()) {
            t->PreInit();
        }
        if (popupAtStart) {
            PopupManager2::Instance()->ShowPopup("DemoPopup", 0.1f);
        }
    }
    void Update() override {
        // Asked again on each update, so a scale match that changes while the scene runs, as after
        // a resize, reaches the canvas.
        if (CanvasScaler* s = scaler.Get()) {
            s->SetMatchWidthOrHeight(DEZoveDaz::Util::DeviceUtil::GetScaleMatch());
        }
        if (Input::GetKeyDown(KeyCode::Escape)) {
            // The back key goes to the top popup if one is showing, and quits the program only
            // when there is none, so one press never does both.
            if (DEZoveDaz::UI::PopupBase* top = PopupManager2::Instance()->TopShowingPopup()) {
                top->OnPressedBackKey();
            } else {
                Application::Quit();
            }
        }
        // Q is also a letter a player may type, so it quits only while no UI element has the
        // focus. Without that test, a q in the nickname field would end the program.
        if (Input::GetKeyDown(KeyCode::Q) && UiSystem::Of(world()).Focus() == nullptr) {
            Application::Quit();
        }
    }
};

// One point serves as both anchors and as the pivot, so the offset runs from a point of the parent
// to the same point of the box. With anchor {1, 0} and offset {-40, 60}, the box's bottom right
// corner sits 40 left of and 60 above the parent's. Because the two anchors coincide, size is the
// box's real size and does not stretch with the parent.
GameObject& Box(World& w, const std::string& name, Transform& parent, Vector2 size, Vector2 at,
                Vector2 anchor = {0.5f, 0.5f}) {
    GameObject& g = w.CreateUiObject(name, &parent);
    RectTransform& rt = *g.rectTransform();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return g;
}

// The text goes on a child stretched over the parent, so the parent's box sets the area the text
// is laid out in. The Text is returned for callers that adjust it further, as the popup's body
// does with its line spacing.
Text& Label(World& w, GameObject& parent, const std::string& text, int size, Color color, bool bold = false) {
    GameObject& g = w.CreateUiObject("Text", &parent.transform());
    g.rectTransform()->StretchToParent();
    Text& t = g.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetFontStyle(bold ? Text::FontStyle::Bold : Text::FontStyle::Normal);
    return t;
}

Button& SlicedButton(World& w, const std::string& name, Transform& parent, Vector2 at,
                     const std::string& caption, const char* sprite, Color captionColor) {
    GameObject& g = Box(w, name, parent, {300, 104}, at);
    Image& image = g.AddComponent<Image>();
    image.SetSprite(Resources::Load<Sprite>(sprite));
    // Sliced drawing stretches the middle of the sprite and keeps its corners in shape, which lets
    // one sprite fill the fixed 300 x 104 button.
    image.SetType(Image::Type::Sliced);
    Label(w, g, caption, 44, captionColor, true);
    return g.AddComponent<Button>();
}

void BuildCanvas(World& w, DemoOptions options) {
    // The root object is made first, but its component is added at the very end, when the objects
    // it refers to exist.
    GameObject& root = w.CreateObject("DemoSceneRoot");
    GameObject& canvas = w.CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<Image>().SetColor(kTable);
    Transform& c = canvas.transform();

    GameObject& title = Box(w, "Title", c, {1800, 80}, {0, -24}, {0.5f, 1});
    Label(w, title, "잔포 고스톱 · 엔진 데모", 52, kCream, true);

    // The 48 faces, a month to a column, the positions down.
    GameObject& cards = Box(w, "Cards", c, {1420, 760}, {40, -130}, {0, 1});
    GridLayoutGroup& grid = cards.AddComponent<GridLayoutGroup>();
    grid.cellSize = {110, 176};
    grid.spacing = {8, 14};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 12;
    // The position is the outer loop because the grid fills row by row: the thirteenth child,
    // position 1 of month 0, opens the second row. The inner count has to match constraintCount,
    // or the months would slip out of their columns.
    for (int position = 0; position < 4; ++position) {
        for (int month = 0; month < 12; ++month) {
            char name[32];
            // Both numbers count from 0, so the names run from card_00_0 to card_11_3.
            std::snprintf(name, sizeof name, "card_%02d_%d", month, position);
            GameObject& card = w.CreateUiObject(name, &cards.transform());
            Image& image = card.AddComponent<Image>();
            image.SetSprite(Resources::Load<Sprite>(std::string("Sprites/Cards/") + name));
            image.SetPreserveAspect(true);
        }
    }
    const char* extras[] = {"card_13_0", "card_13_1", "card_back", "card_bomb"};
    for (int i = 0; i < 4; ++i) {
        // Two columns 120 apart and two rows 190 apart, measured from the top right corner: i = 0
        // lands at {-200, -120} and i = 3 at {-80, -310}.
        GameObject& card = Box(w, extras[i], c, {110, 176},
                               {-200.0f + 120.0f * (i % 2), -120.0f - 190.0f * (i / 2)}, {1, 1});
        card.AddComponent<Image>().SetSprite(
            Resources::Load<Sprite>(std::string("Sprites/Cards/") + extras[i]));
    }

    // Controls.
    GameObject& controls = Box(w, "Controls", c, {340, 560}, {-40, 60}, {1, 0});
    Transform& k = controls.transform();
    // The four centres are 120 apart and a button is 104 high, which leaves gaps of 16 inside the
    // 560-high column.
    Button& popup = SlicedButton(w, "PopupButton", k, {0, 180}, "팝업", "Sprites/UI/button_yellow", kInk);
    Button& loading = SlicedButton(w, "LoadingButton", k, {0, 60}, "로딩", "Sprites/UI/button_yellow", kInk);
    Button& toastButton =
        SlicedButton(w, "ToastButton", k, {0, -60}, "토스트", "Sprites/UI/button_yellow", kInk);
    Button& quit =
        SlicedButton(w, "QuitButton", k, {0, -180}, "종료", "Sprites/UI/button_red", Color::White());
    // These listeners capture nothing and look the manager up when pressed. The toast button gets
    // its listener further down, because the toast does not exist yet.
    popup.onClick.AddListener([] { PopupManager2::Instance()->ShowPopup("DemoPopup", 0); });
    loading.onClick.AddListener([] { PopupManager2::Instance()->ShowPopup("LoadingPopup", 0); });
    quit.onClick.AddListener([] { Application::Quit(); });

    GameObject& field = Box(w, "NicknameField", c, {1420, 96}, {40, 40}, {0, 0});
    field.AddComponent<Image>().SetColor(kCream);
    // 40 narrower and 16 lower than the field, so the text keeps 20 free at the sides and 8 above
    // and below. The placeholder uses the same box, so the hint stands where the typed text will.
    GameObject& fieldText = Box(w, "Text", field.transform(), {1380, 80}, {0, 0});
    Text& typed = fieldText.AddComponent<Text>();
    typed.SetFontSize(44);
    typed.SetColor(kInk);
    typed.SetAlignment(Text::Alignment::MiddleLeft);
    GameObject& hint = Box(w, "Placeholder", field.transform(), {1380, 80}, {0, 0});
    Text& hintText = hint.AddComponent<Text>();
    hintText.SetText("닉네임을 입력하세요 (한글 입력 가능)");
    hintText.SetFontSize(44);
    hintText.SetColor({0.5f, 0.45f, 0.4f, 1});
    hintText.SetAlignment(Text::Alignment::MiddleLeft);
    InputField& input = field.AddComponent<InputField>();
    input.textComponent = &typed;
    input.placeholder = &hintText;
    input.characterLimit = 12;

    GameObject& footer = Box(w, "Keys", c, {1800, 40}, {0, 6}, {0.5f, 0});
    Label(w, footer, "Esc 뒤로 · Q 종료 · F11 전체 화면", 26, {0.85f, 0.9f, 0.85f, 1});

    // The popup canvas above everything.
    GameObject& popupCanvas = w.CreateUiObject("PopupCanvas");
    popupCanvas.AddComponent<Canvas>().SetSortingOrder(10);
    popupCanvas.AddComponent<CanvasScaler>();
    // Both popups are built under this object, which is also the one DemoSceneRoot passes to the
    // manager. The toast hangs directly on the canvas, outside it.
    GameObject& popupRoot = w.CreateUiObject("PopupRoot", &popupCanvas.transform());
    popupRoot.rectTransform()->StretchToParent();

    DEZoveDaz::UI::PopupLayoutOptions layout;
    layout.panelSize = {1100, 620};
    layout.panelSprite = Resources::Load<Sprite>("Sprites/UI/popup_panel");
    layout.dimmingColor = {0, 0, 0, 0.55f};
    DemoPopup& demo = DEZoveDaz::UI::BuildPopup<DemoPopup>(w, popupRoot.transform(), layout);
    demo.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::ScaleUp;
    demo.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::ScaleDown;
    // OutBack runs a little past full size before it settles, and InBack swells slightly before it
    // shrinks, so opening and closing mirror each other.
    demo.showEase = Ease::OutBack;
    demo.hideEase = Ease::InBack;
    Transform& panel = DEZoveDaz::UI::PanelOf(demo);
    Label(w, Box(w, "Title", panel, {900, 90}, {0, 210}), "알림", 60, kInk, true);
    // Offsets are from the panel's centre, whose half height is 310. The title spans 165 to 255,
    // this body -110 to 150 and the button -252 to -148, so the three do not overlap.
    Text& body = Label(w, Box(w, "Body", panel, {900, 260}, {0, 20}),
                       "<color=#cc5200>3고</color> 하시겠습니까?\n승리 시 획득할 수 있는 최대 금액은 "
                       "<color=#D32929>35억냥</color> 입니다.",
                       46, kInk);
    body.SetLineSpacing(1.2f);
    Button& ok = SlicedButton(w, "OkButton", panel, {0, -200}, "확인", "Sprites/UI/button_yellow", kInk);
    // The listener holds a Ref and tests it at the press, so a press does nothing if the popup is
    // no longer there.
    const Ref<DemoPopup> demoRef(&demo);
    ok.onClick.AddListener([demoRef] {
        if (DemoPopup* p = demoRef.Get()) {
            p->OnPressedOk();
        }
    });

    DEZoveDaz::UI::PopupLayoutOptions small;
    small.panelSize = {760, 220};
    small.panelSprite = layout.panelSprite;
    auto& loadingPopup =
        DEZoveDaz::UI::BuildPopup<Velk::Popup::LoadingPopup>(w, popupRoot.transform(), small);
    Label(w, Box(w, "Text", DEZoveDaz::UI::PanelOf(loadingPopup), {700, 120}, {0, 0}),
          "잠시만 기다려 주세요...", 48, kInk);

    GameObject& toastObject = Box(w, "PopupToast", popupCanvas.transform(), {900, 110}, {0, 160}, {0.5f, 0});
    toastObject.AddComponent<Image>().SetColor({0.1f, 0.08f, 0.08f, 0.85f});
    auto& toast = toastObject.AddComponent<Velk::Popup::PopupToast>();
    toast.mustShowSec = 0.5f;
    toast.showingSec = 2.0f;
    toast.toastText = &Label(w, toastObject, "하루 손실 한도에 도달했어요", 42, Color::White());
    // One Ref serves two listeners: pressing the toast itself calls OnPressedToast, while the
    // button in the control column calls Show.
    const Ref<Velk::Popup::PopupToast> toastRef(&toast);
    toastObject.AddComponent<Button>().onClick.AddListener([toastRef] {
        if (auto* t = toastRef.Get()) {
            t->OnPressedToast();
        }
    });
    toastButton.onClick.AddListener([toastRef] {
        if (auto* t = toastRef.Get()) {
            t->Show();
        }
    });

    // Comes last because it needs the popup root, the scaler and the toast made above.
    DemoSceneRoot& sceneRoot = root.AddComponent<DemoSceneRoot>();
    sceneRoot.popupRoot = popupRoot.rectTransform();
    sceneRoot.scaler = &scaler;
    sceneRoot.toast = &toast;
    sceneRoot.popupAtStart = options.popupAtStart;
}

}  // namespace

// Builds nothing yet: the scene manager keeps the function and calls it for a load of kDemoScene.
// The options are copied into it, but the world is held by reference and so must outlive the
// registration.
void RegisterDemoScene(World& world, DemoOptions options) {
    world.Scenes().Register(kDemoScene, [&world, options] { BuildCanvas(world, options); });
}

}  // namespace Zanpo::App
