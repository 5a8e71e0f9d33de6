/*
 * Builds the object tree of the start-up scene in code, run by the scene manager through the
 * callback that RegisterSplashScene hands over. BuildScene prepares the static data tables first,
 * then makes the screen canvas with its logo, then a second canvas that holds the four popups, and
 * last the scene component, which receives references into both canvases. The local popup builders
 * follow one pattern: make the panel, add its widgets, store in the popup component the ones it
 * needs later, and bind each button to one of the popup's methods.
 */
#include "splash/SplashSceneBuilder.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/ui/InputField.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/popupkit/PopupKit.h"
#include "hub/profile/ProfileBuilder.h"
#include "hub/scene/AskSyncDataPopup.h"
#include "hub/scene/VelkScene.h"
#include "splash/SplashPopups.h"
#include "splash/SplashScene.h"

namespace Splash {

using Runtime::GameObject;
using Runtime::Transform;
using Runtime::World;
using namespace Velk::PopupKit;

namespace {

void BuildSelectLoginPopup(World& w, Transform& popupRoot) {
    auto& popup = PanelPopup<Popup::SelectLoginPopup>(w, popupRoot, {1100, 620}, "로그인");
    GameObject& panel = PanelObject(popup);
    popup.messageText =
        &Label(panel, "Message", {0, 90}, {960, 200},
               "로그인 방법을 골라 주세요.\n게스트로 시작하면 기록은 이 기기에만 남아요.", 40);
    // The two buttons sit 460 units apart (-230 and 230) and are 400 wide, which leaves a gap of
    // 60 between them; a wider button needs new offsets.
    BoundButton(panel, "GoogleLoginButton", {-230, -170}, {400, 120}, kGreenButton, "로그인", popup,
                &Popup::SelectLoginPopup::OnPressedGoogleLoginButton);
    BoundButton(panel, "GuestLoginButton", {230, -170}, {400, 120}, kBrownButton, "게스트", popup,
                &Popup::SelectLoginPopup::OnPressedGuestLoginButton);
}

void BuildInviteUserInputPopup(World& w, Transform& popupRoot) {
    auto& popup = PanelPopup<Popup::InviteUserInputPopup>(w, popupRoot, {1100, 660}, "추천인 입력");
    GameObject& panel = PanelObject(popup);
    Label(panel, "Desc", {0, 150}, {960, 120}, "추천해 준 친구의 닉네임을 입력해 주세요.", 40);
    Runtime::Image& box = Picture(panel, "InviteNicknameInput", {0, 20}, {700, 100}, kBeigeButton, true);
    Runtime::Text& typed = Label(box.gameObject(), "Text", {0, 0}, {640, 80}, "", 44);
    Runtime::Text& hint =
        Label(box.gameObject(), "Placeholder", {0, 0}, {640, 80}, "닉네임", 44, {0.6f, 0.5f, 0.42f, 1.0f});
    // The input field shares the object of the box picture, and both labels are children of that
    // object. They are made first because the field only takes pointers to them.
    Runtime::InputField& input = box.gameObject().AddComponent<Runtime::InputField>();
    input.textComponent = &typed;
    input.placeholder = &hint;
    popup.inviteNicknameInput = &input;
    BoundButton(panel, "NoneButton", {-230, -190}, {400, 120}, kBrownButton, "없음", popup,
                &Popup::InviteUserInputPopup::OnPressedNoneButton);
    BoundButton(panel, "SubmitButton", {230, -190}, {400, 120}, kGreenButton, "확인", popup,
                &Popup::InviteUserInputPopup::OnPressedSubmitButton);
    Runtime::Image& toast =
        Picture(panel, "NicknameCheckToast", {0, -60}, {880, 130}, "Sprites/Velk/Hud/top_section_bg");
    // The group sits on the toast's root object, so one alpha covers the picture and the label
    // inside it.
    popup.nicknameCheckToast = &toast.gameObject().AddComponent<Runtime::CanvasGroup>();
    popup.errorToastText =
        &Label(toast.gameObject(), "Text", {0, 0}, {840, 110}, "", 34, Runtime::Color::White());
}

void BuildScene(World& w) {
    // Tables come before any object: the old ones are released, the table types registered, and
    // then both folders handed to the manager. Keep this order when adding a folder.
    DEZoveDaz::NewSdb::SdbManager::ReleaseAllSdb();
    Velk::VelkScene::RegisterTableTypes();
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Common", "Sdb/Velk"});
    GameObject& rootObject = w.CreateObject("SplashScene");

    GameObject& canvas = MakeCanvas(w, "Canvas", 1);
    GameObject& screenRoot = Stretched(w, canvas.transform(), "ScreenRoot");
    GameObject& screenObject = Stretched(w, screenRoot.transform(), "SplashScreen");
    screenObject.AddComponent<Runtime::CanvasGroup>();
    screenObject.AddComponent<Runtime::Image>().SetColor({0.98f, 0.93f, 0.82f, 1.0f});
    GameObject& logo = Box(screenObject, "Logo", {0, 60}, {1200, 300});
    Label(logo, "Title", {0, 0}, {1200, 300}, "뉴잔포벨크", 160, kBrownInk);
    // The logo pointers are filled in after the component was added, so its constructor cannot
    // rely on them.
    auto& screen = screenObject.AddComponent<SplashScreen>();
    screen.logo = &logo.transform();
    screen.logoGroup = &logo.AddComponent<Runtime::CanvasGroup>();

    GameObject& popupCanvas = MakeCanvas(w, "PopupCanvas", 10);
    GameObject& popupRoot = Stretched(w, popupCanvas.transform(), "PopupRoot");
    BuildSelectLoginPopup(w, popupRoot.transform());
    Velk::Popup::BuildProfileEditPopup(w, popupRoot.transform());
    BuildInviteUserInputPopup(w, popupRoot.transform());
    Velk::Popup::BuildAskSyncDataPopup(w, popupRoot.transform());

    auto& scene = rootObject.AddComponent<SplashScene>();
    scene.screenRoot = &screenRoot.transform();
    scene.popupRoots = {popupRoot.rectTransform()};
    // Both canvases hand over their scaler here; a further canvas in this scene would have to be
    // added to this list as well.
    scene.canvasScalers = {canvas.GetComponent<Runtime::CanvasScaler>(),
                           popupCanvas.GetComponent<Runtime::CanvasScaler>()};
}

}  // namespace

void RegisterSplashScene(World& world) {
    // Registering builds nothing yet. The callback keeps a reference to the world, so the world
    // must outlive the registration.
    world.Scenes().Register("SplashScene", [&world] { BuildScene(world); });
}

}  // namespace Splash
