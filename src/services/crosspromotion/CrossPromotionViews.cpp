/*
 * Builds the object trees of four promotion views: full-screen picture, full-screen video, small
 * corner video and sliding banner. Each Build function makes a root under the given parent, adds
 * the view component, creates the parts through the helpers, stores handles to them in the view's
 * fields and wires presses to its methods. The promoted app's own content comes later, when a
 * model is bound. The picture and the banner start inactive, while the two video views stay active
 * and hide through their canvas group.
 */
#include "services/crosspromotion/CrossPromotionViews.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "services/crosspromotion/CrossPromotionViewKit.h"

namespace NewCrossPromotion {

using Runtime::Button;
using Runtime::GameObject;
using Runtime::Image;
using Runtime::RectTransform;
using Runtime::Text;
using Runtime::Vector2;

namespace {

// Channels run from 0 to 1: 0x2b is 43, and 43 / 255 gives 0.169.
constexpr Runtime::Color kInk{0.169f, 0.106f, 0.090f, 1.0f};          // #2b1b17, the outline of our art
constexpr Runtime::Color kCream{0.965f, 0.937f, 0.863f, 1.0f};        // #f6efdc
constexpr Runtime::Color kPlayDefault{0.918f, 0.722f, 0.227f, 1.0f};  // #eab83a until a colour comes

// Both anchors get the same point, so the size stays fixed and the position counts from that point
// of the parent: anchor {1, 1} with {-80, -80} is 80 left of and 80 below the top right corner.
GameObject& Ui(Runtime::World& world, const char* name, Runtime::Transform& parent, Vector2 anchor,
               Vector2 position, Vector2 size) {
    GameObject& g = world.CreateUiObject(name, &parent);
    RectTransform& r = *g.rectTransform();
    r.SetAnchors(anchor, anchor);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return g;
}

GameObject& Stretched(Runtime::World& world, const char* name, Runtime::Transform& parent) {
    GameObject& g = world.CreateUiObject(name, &parent);
    g.rectTransform()->StretchToParent();
    return g;
}

Image& Filled(GameObject& g, Runtime::Color color) {
    Image& image = g.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Text& Label(GameObject& g, int size, Runtime::Color color) {
    Text& t = g.AddComponent<Text>();
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetFontStyle(Text::FontStyle::Bold);
    t.SetAlignment(Text::Alignment::MiddleCenter);
    t.SetSupportRichText(false);  // downloaded names are shown as they stand
    // Best fit picks a size between 20 and the given one, so a long app name shrinks to fit its
    // box. The given size must therefore not be below 20; the callers here pass 30 to 46.
    t.SetResizeTextForBestFit(true);
    t.SetResizeTextMinSize(20);
    t.SetResizeTextMaxSize(size);
    return t;
}

template <class Fn>
void OnClick(GameObject& g, Fn fn) {
    // Adds a Button on each call, so use it once per object.
    g.AddComponent<Button>().onClick.AddListener(fn);
}

// A touch area over a video: nothing to tint.
template <class Fn>
void TouchArea(GameObject& g, Fn fn) {
    // The graphic takes the touch, and the Button beside it turns that into a press.
    g.AddComponent<CrossInvisibleGraphic>();
    Button& button = g.AddComponent<Button>();
    button.transition = Button::Transition::None;
    button.onClick.AddListener(fn);
}

// The breathing play button: the button's own colour comes from the download; its label is ours.
Image& PlayButton(Runtime::World& world, Runtime::Transform& parent, Vector2 position) {
    GameObject& button = Ui(world, "PlayButton", parent, {0.5f, 0.5f}, position, {400, 112});
    Image& image = button.AddComponent<Image>();
    image.SetSprite(Runtime::Resources::Load<Runtime::Sprite>("Sprites/CrossPromotion/play_button"));
    image.SetColor(kPlayDefault);
    // With a centred pivot the label, shifted 28 to the right, leaves 78 of the button free on its
    // left and 22 on its right.
    GameObject& label = Ui(world, "Label", button.transform(), {0.5f, 0.5f}, {28, 4}, {300, 80});
    Label(label, 44, kInk).SetText(kPlayButtonLabel);
    return image;
}

Image& CloseButton(Runtime::World& world, Runtime::Transform& parent) {
    GameObject& close = Ui(world, "CloseButton", parent, {1, 1}, {-80, -80}, {96, 96});
    // The image has no sprite yet; CrossIntersitial, for one, sets it when it binds a model.
    return close.AddComponent<Image>();
}

// The image a video view draws its video on: the aspect kept, touches passing through.
template <class M>
void VideoImage(GameObject& raw, PromotionVideoView<M>& view) {
    Image& rawImage = raw.AddComponent<Image>();
    rawImage.SetPreserveAspect(true);
    rawImage.SetRaycastTarget(false);
    view._rawImage = Runtime::Ref<Image>(&rawImage);
}

// The player of a video view, last under its root; the view starts hidden.
template <class M>
void AddVideoPlayer(Runtime::World& world, GameObject& root, PromotionVideoView<M>& view) {
    GameObject& player = world.CreateObject("VideoPlayer", &root.transform());
    view._videoPlayer =
        Runtime::Ref<Platform::Video::VideoPlayer>(&player.AddComponent<Platform::Video::VideoPlayer>());
    // Needs the view's _group, which both callers assign before they get here.
    view.SetCanavsGroup(false);
}

}  // namespace

CrossIntersitial& BuildCrossIntersitial(Runtime::World& world, Runtime::Transform& parent) {
    Runtime::World::BuildScope scope(world);
    GameObject& root = Stretched(world, "CrossIntersitial", parent);
    CrossIntersitial& view = root.AddComponent<CrossIntersitial>();
    Filled(Stretched(world, "Dimming", root.transform()), {0.05f, 0.04f, 0.05f, 0.82f});

    // Heights count from the parent's centre: the picture spans -280 to 440, the name -362 to -298
    // and the play button -486 to -374, so changing one size means moving the others.
    GameObject& content = Ui(world, "Content", root.transform(), {0.5f, 0.5f}, {0, 80}, {1280, 720});
    view._contentImage = Runtime::Ref<Image>(&content.AddComponent<Image>());
    // view is a reference to the component, not a local object, so the handler stays valid after
    // this function returns.
    OnClick(content, [&view] { view.OnPressedInter(); });

    GameObject& name = Ui(world, "AppNameText", root.transform(), {0.5f, 0.5f}, {0, -330}, {1200, 64});
    view.appNameText = Runtime::Ref<Text>(&Label(name, 46, kCream));

    Image& play = PlayButton(world, root.transform(), {0, -430});
    view.playButtonImage = Runtime::Ref<Image>(&play);
    view._playButtonTrs = Runtime::Ref<Runtime::Transform>(&play.transform());
    OnClick(play.gameObject(), [&view] { view.OnPressedInter(); });

    Image& close = CloseButton(world, root.transform());
    view._closeImage = Runtime::Ref<Image>(&close);
    OnClick(close.gameObject(), [&view] { view.OnPressedCloseButton(); });

    // Switched off once all is wired; ShowIntersitial switches it on.
    root.SetActive(false);
    return view;
}

CrossVideo& BuildCrossVideo(Runtime::World& world, Runtime::Transform& parent) {
    Runtime::World::BuildScope scope(world);
    GameObject& root = Stretched(world, "CrossVideo", parent);
    CrossVideo& view = root.AddComponent<CrossVideo>();
    view._group = Runtime::Ref<Runtime::CanvasGroup>(&root.AddComponent<Runtime::CanvasGroup>());
    Filled(Stretched(world, "Background", root.transform()), {0.02f, 0.02f, 0.03f, 1.0f});

    VideoImage(Ui(world, "RawImage", root.transform(), {0.5f, 0.5f}, {0, 90}, {1344, 756}), view);

    // Same place and size as the video image, which lets touches through. Change the two together.
    GameObject& touch = Ui(world, "TouchArea", root.transform(), {0.5f, 0.5f}, {0, 90}, {1344, 756});
    TouchArea(touch, [&view] { view.OnPressedCrossVideo(); });

    GameObject& name = Ui(world, "AppNameText", root.transform(), {0.5f, 0.5f}, {0, -335}, {1200, 60});
    view.appNameText = Runtime::Ref<Text>(&Label(name, 44, kCream));

    Image& play = PlayButton(world, root.transform(), {0, -435});
    view._playButtonImage = Runtime::Ref<Image>(&play);
    OnClick(play.gameObject(), [&view] { view.OnPressedCrossVideo(); });

    Image& close = CloseButton(world, root.transform());
    view._closeImage = Runtime::Ref<Image>(&close);
    OnClick(close.gameObject(), [&view] { view.OnPressedCloseButton(); });

    AddVideoPlayer(world, root, view);
    return view;
}

BannerVideo& BuildBannerVideo(Runtime::World& world, Runtime::Transform& parent) {
    Runtime::World::BuildScope scope(world);
    GameObject& root = Ui(world, "BannerVideo", parent, {1, 0}, {-40, 40}, {480, 330});
    // With pivot and anchor both in the bottom right corner, {-40, 40} is a plain margin of 40. A
    // centred pivot would put 200 of the 480 width beyond the right edge.
    root.rectTransform()->SetPivot({1, 0});
    BannerVideo& view = root.AddComponent<BannerVideo>();
    view._group = Runtime::Ref<Runtime::CanvasGroup>(&root.AddComponent<Runtime::CanvasGroup>());
    Filled(Stretched(world, "Frame", root.transform()), {kInk.r, kInk.g, kInk.b, 0.92f});

    // Centred 140 below the top, the 456 by 256 image leaves a border of 12 above and at each
    // side.
    VideoImage(Ui(world, "RawImage", root.transform(), {0.5f, 1}, {0, -140}, {456, 256}), view);

    GameObject& name = Ui(world, "AppNameText", root.transform(), {0.5f, 0}, {0, 30}, {456, 44});
    view.appNameText = Runtime::Ref<Text>(&Label(name, 30, kCream));

    // Covers the whole box, so a press on the name or the frame counts too.
    GameObject& touch = Stretched(world, "TouchArea", root.transform());
    TouchArea(touch, [&view] { view.OnPressedBannerVideo(); });

    AddVideoPlayer(world, root, view);
    return view;
}

CrossBanner& BuildCrossBanner(Runtime::World& world, Runtime::Transform& parent) {
    Runtime::World::BuildScope scope(world);
    GameObject& root = Ui(world, "CrossBanner", parent, {0, 0}, {0, 150}, {720, 160});
    // The pivot on the left edge makes x = 0 the place flush with the parent's left side. At
    // ShowBanner's start of -960 the 720 wide banner ends at -240, fully outside.
    root.rectTransform()->SetPivot({0, 0.5f});
    CrossBanner& view = root.AddComponent<CrossBanner>();
    view._bannerBg = Runtime::Ref<Image>(&root.AddComponent<Image>());
    OnClick(root, [&view] { view.OnPressedCrossBanner(); });

    // SetPrePosition puts the icon back at local x 92, so the two numbers belong together. They
    // agree because the icon's anchor and the root's pivot are the same point.
    GameObject& icon = Ui(world, "AppIcon", root.transform(), {0, 0.5f}, {92, 0}, {128, 128});
    Image& iconImage = icon.AddComponent<Image>();
    // Touches on the icon are left to the banner's own button.
    iconImage.SetRaycastTarget(false);
    view._appIcon = Runtime::Ref<Image>(&iconImage);
    // SetPrePosition activates the banner again, so it has to run before the slide can be seen.
    root.SetActive(false);
    return view;
}

}  // namespace NewCrossPromotion
