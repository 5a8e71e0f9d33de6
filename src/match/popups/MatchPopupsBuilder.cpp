#include "match/popups/MatchPopupsBuilder.h"

#include <memory>
#include <string>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "foundation/ui/PopupLayout.h"

namespace Zanpo::UI::Popup {

using namespace Runtime;
using DEZoveDaz::UI::PanelOf;
using DEZoveDaz::UI::PopupLayoutOptions;

namespace {

// ---- the look shared by the match's popups

constexpr Color kInk{0.17f, 0.11f, 0.09f, 1.0f};
constexpr Color kBrown{0.48f, 0.18f, 0.10f, 1.0f};
constexpr Color kCream{0.99f, 0.97f, 0.90f, 1.0f};
constexpr Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color kRed{0.83f, 0.16f, 0.16f, 1.0f};
constexpr Color kInvisible{1.0f, 1.0f, 1.0f, 0.0f};
constexpr const char* kRoundFont = "NanumSquareRoundB";

std::shared_ptr<Sprite> S(World& w, const std::string& path) {
    std::shared_ptr<Sprite> sprite = w.Resources().Load<Sprite>(path);
    if (!sprite) {
        DEZoveDaz::Util::Log::Error("Match popups: no sprite \"" + path + "\"");
    }
    return sprite;
}

GameObject& Box(World& w, const std::string& name, Transform& parent, Vector2 size, Vector2 at,
                Vector2 anchor = {0.5f, 0.5f}) {
    GameObject& g = w.CreateUiObject(name, &parent);
    RectTransform& rt = *g.rectTransform();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return g;
}

Image& AddImage(GameObject& g, std::shared_ptr<Sprite> sprite, bool raycast = false) {
    Image& image = g.AddComponent<Image>();
    if (sprite) {
        image.SetType(sprite->HasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    }
    image.SetSprite(std::move(sprite));
    image.SetRaycastTarget(raycast);
    return image;
}

Text& AddText(GameObject& g, const std::string& text, int size, Color color, bool round = true) {
    Text& t = g.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetAlignment(Text::Alignment::MiddleCenter);
    if (round) {
        t.SetFont(kRoundFont);
    }
    return t;
}

Text& Label(World& w, const std::string& name, Transform& parent, Vector2 size, Vector2 at,
            const std::string& text, int fontSize, Color color, bool round = true) {
    return AddText(Box(w, name, parent, size, at), text, fontSize, color, round);
}

template <class P>
void Bind(Button& button, P& popup, void (P::*fn)()) {
    const Ref<P> ref(&popup);
    button.onClick.AddListener([ref, fn] {
        if (P* p = ref.Get()) {
            (p->*fn)();
        }
    });
}

// A sliced button with its caption ("Caption").
Button& MakeButton(World& w, const std::string& name, Transform& parent, Vector2 size, Vector2 at,
                   bool yellow, const std::string& caption, Text** captionOut = nullptr) {
    GameObject& g = Box(w, name, parent, size, at);
    AddImage(g, S(w, yellow ? "Sprites/UI/button_yellow" : "Sprites/UI/button_red"), true);
    GameObject& label = Box(w, "Caption", g.transform(), {size.x - 40.0f, size.y - 30.0f}, {0.0f, 4.0f});
    Text& text = AddText(label, caption, 54, yellow ? kInk : Color::White());
    if (captionOut != nullptr) {
        *captionOut = &text;
    }
    return g.AddComponent<Button>();
}

PopupLayoutOptions PanelOptions(World& w, Vector2 size, float dimming) {
    PopupLayoutOptions o;
    o.panelSize = size;
    o.dimming = dimming > 0.0f;
    o.dimmingColor = {0.0f, 0.0f, 0.0f, dimming};
    o.panelSprite = S(w, "Sprites/UI/popup_panel");
    return o;
}

// The title plate over the panel's top edge.
void Title(World& w, Transform& panel, float panelHeight, const std::string& title, float width = 420.0f) {
    GameObject& plate = Box(w, "TitlePlate", panel, {width, 100.0f}, {0.0f, panelHeight / 2.0f - 4.0f});
    AddImage(plate, S(w, "Sprites/MatchPopups/title_plate"));
    GameObject& label = Box(w, "Title", plate.transform(), {width - 60.0f, 80.0f}, {0.0f, 4.0f});
    AddText(label, title, 50, Color::White());
}

void DecisionTransitions(DEZoveDaz::UI::PopupBase& popup) {
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::ScaleUp;
    popup.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::ScaleDown;
    popup.showEase = Ease::OutBack;
    popup.hideEase = Ease::InBack;
    popup.showingTime = 0.25f;
    popup.hidingTime = 0.2f;
}

// A row of card images centred at `at`, `spacing` apart, each `size` (the card art is 100 x 160).
std::vector<Ref<Image>> CardRow(World& w, Transform& parent, int count, Vector2 size, float spacing,
                                Vector2 at, const std::string& prefix = "Card") {
    std::vector<Ref<Image>> images;
    const float first = at.x - spacing * static_cast<float>(count - 1) / 2.0f;
    for (int i = 0; i < count; ++i) {
        GameObject& card = Box(w, prefix + std::to_string(i), parent, size, {first + spacing * i, at.y});
        Image& image = AddImage(card, S(w, "Sprites/Cards/card_back"));
        image.SetType(Image::Type::Simple);
        images.emplace_back(&image);
    }
    return images;
}

Animator& AddAnimator(GameObject& g, const std::string& controller) {
    Animator& animator = g.AddComponent<Animator>();
    if (auto c = AnimatorController::Load(controller)) {
        animator.SetController(c);
    } else {
        DEZoveDaz::Util::Log::Error("Match popups: no animator controller \"" + controller + "\"");
    }
    return animator;
}

ParticleSystem& AddParticles(World& w, const std::string& name, Transform& parent, Vector2 at,
                             std::shared_ptr<Sprite> sprite) {
    GameObject& g = Box(w, name, parent, {10.0f, 10.0f}, at);
    ParticleSystem& ps = g.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.renderer.sprite = std::move(sprite);
    g.AddComponent<ParticleSystemRenderer>().SetRaycastTarget(false);
    return ps;
}

}  // namespace

// ---- decision popups

AskGoAndStopPopup& BuildAskGoAndStopPopup(World& w, Transform& popupRoot) {
    const Vector2 size{1040.0f, 680.0f};
    auto& popup = DEZoveDaz::UI::BuildPopup<AskGoAndStopPopup>(w, popupRoot, PanelOptions(w, size, 0.6f));
    DecisionTransitions(popup);
    Transform& panel = PanelOf(popup);
    Title(w, panel, size.y, "고 / 스톱");

    popup.goAskText = &Label(w, "GoAskText", panel, {960, 96}, {0, 200}, "", 68, kInk);
    popup.stopSignText = &Label(w, "StopSignText", panel, {960, 64}, {0, 118}, "", 44, kBrown);

    GameObject& warning = Box(w, "StopWarning", panel, {540, 128}, {0, 8});
    AddImage(warning, S(w, "Sprites/MatchPopups/warning_box"));
    popup.stopWarningObject = &warning;
    popup.stopWarningTrs = warning.rectTransform();
    GameObject& desc = Box(w, "Desc", warning.transform(), {500, 110}, {0, 0});
    Text& descText = AddText(desc, "", 30, kCream, false);
    descText.SetLineSpacing(1.15f);
    descText.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    descText.SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    popup.stopWarningObjectText = &descText;
    ContentSizeFitter& fitter = desc.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    popup.descFitter = &fitter;

    GameObject& slider = Box(w, "TimeSlider", panel, {860, 34}, {0, -104});
    AddImage(slider, S(w, "Sprites/MatchPopups/gauge_back"));
    GameObject& fillArea = Box(w, "FillArea", slider.transform(), {0, 0}, {0, 0});
    fillArea.rectTransform()->StretchToParent();
    fillArea.rectTransform()->SetSizeDelta({-8, -8});
    GameObject& fill = Box(w, "Fill", fillArea.transform(), {0, 0}, {0, 0});
    fill.rectTransform()->SetAnchors({0, 0}, {1, 1});
    fill.rectTransform()->SetSizeDelta({0, 0});
    AddImage(fill, S(w, "Sprites/UI/gauge_bar"));
    Slider& timeSlider = slider.AddComponent<Slider>();
    timeSlider.fillRect = fill.rectTransform();
    timeSlider.transition = Selectable::Transition::None;
    timeSlider.SetInteractable(false);
    timeSlider.SetValueWithoutNotify(1.0f);
    popup.timeSlider = &timeSlider;

    Text* goCaption = nullptr;
    Button& go = MakeButton(w, "GoButton", panel, {400, 132}, {-225, -232}, true, "고", &goCaption);
    popup.goText = goCaption;
    Button& stop = MakeButton(w, "StopButton", panel, {400, 132}, {225, -232}, false, "스톱");
    Bind(go, popup, &AskGoAndStopPopup::OnPressedGo);
    Bind(stop, popup, &AskGoAndStopPopup::OnPressedStop);
    return popup;
}

AskKookjinPopup& BuildAskKookjinPopup(World& w, Transform& popupRoot) {
    const Vector2 size{1040.0f, 600.0f};
    auto& popup = DEZoveDaz::UI::BuildPopup<AskKookjinPopup>(w, popupRoot, PanelOptions(w, size, 0.6f));
    DecisionTransitions(popup);
    Transform& panel = PanelOf(popup);
    Title(w, panel, size.y, "국진");

    GameObject& card = Box(w, "KookjinCard", panel, {150, 240}, {-300, 48});
    AddImage(card, S(w, "Sprites/Cards/card_08_0")).SetType(Image::Type::Simple);
    Label(w, "Question", panel, {600, 150}, {110, 92}, "국진을 쌍피로\n사용하시겠습니까?", 54, kInk)
        .SetLineSpacing(1.15f);
    Label(w, "Hint", panel, {600, 60}, {110, -20}, "아니오를 고르면 열끗으로 남아요", 32, kBrown, false);

    Button& yes = MakeButton(w, "YesButton", panel, {380, 128}, {-210, -190}, true, "예");
    Button& no = MakeButton(w, "NoButton", panel, {380, 128}, {210, -190}, false, "아니오");
    Bind(yes, popup, &AskKookjinPopup::OnPressedYes);
    Bind(no, popup, &AskKookjinPopup::OnPressedNo);
    return popup;
}

AskShakingPopup& BuildAskShakingPopup(World& w, Transform& popupRoot) {
    const Vector2 size{1040.0f, 720.0f};
    auto& popup = DEZoveDaz::UI::BuildPopup<AskShakingPopup>(w, popupRoot, PanelOptions(w, size, 0.6f));
    DecisionTransitions(popup);
    Transform& panel = PanelOf(popup);
    Title(w, panel, size.y, "흔들기");

    GameObject& cards = Box(w, "Cards", panel, {600, 260}, {0, 120});
    popup.cardSlots = CardRow(w, cards.transform(), 3, {150, 240}, 180, {0, 0});
    Label(w, "Question", panel, {900, 80}, {0, -72}, "흔드시겠습니까?", 56, kInk);

    Button& yes = MakeButton(w, "YesButton", panel, {380, 128}, {-210, -232}, true, "예");
    Button& no = MakeButton(w, "NoButton", panel, {380, 128}, {210, -232}, false, "아니오");
    Bind(yes, popup, &AskShakingPopup::OnPressedYes);
    Bind(no, popup, &AskShakingPopup::OnPressedNo);
    return popup;
}

ChoiceCardPopup& BuildChoiceCardPopup(World& w, Transform& popupRoot) {
    const Vector2 size{900.0f, 680.0f};
    auto& popup = DEZoveDaz::UI::BuildPopup<ChoiceCardPopup>(w, popupRoot, PanelOptions(w, size, 0.6f));
    DecisionTransitions(popup);
    Transform& panel = PanelOf(popup);
    Title(w, panel, size.y, "카드 선택");
    Label(w, "Desc", panel, {820, 70}, {0, 216}, "가져갈 카드를 선택하세요", 44, kInk);

    const Ref<ChoiceCardPopup> ref(&popup);
    for (int i = 0; i < 2; ++i) {
        GameObject& slot =
            Box(w, "CardButton" + std::to_string(i), panel, {200, 320}, {i == 0 ? -170.0f : 170.0f, -56});
        GameObject& outline = Box(w, "OutLine", slot.transform(), {240, 360}, {0, 0});
        Image& outlineImage = AddImage(outline, S(w, "Sprites/sp_ingame/card_outline"));
        Image& cardImage = AddImage(slot, S(w, "Sprites/Cards/card_back"), true);
        cardImage.SetType(Image::Type::Simple);
        popup.slots.emplace_back(&cardImage);
        popup.slotOutLines.emplace_back(&outlineImage);
        slot.AddComponent<Button>().onClick.AddListener([ref, i] {
            if (ChoiceCardPopup* p = ref.Get()) {
                p->OnChoiceCard(i);
            }
        });
    }
    return popup;
}

// ---- announcements

namespace {

// The animator is added last, when the objects its curves name exist.
void AnnouncementLayout(DEZoveDaz::UI::AnimatorPopup& popup, const std::string& controller) {
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::None;
    popup.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::None;
    popup.showingTime = 0.0f;
    popup.hidingTime = 0.2f;
    popup.popupAnimator = &AddAnimator(popup.gameObject(), controller);
}

template <class P>
P& BuildFirstBonusPopup(World& w, Transform& popupRoot, const std::string& title,
                        const std::string& caption) {
    const Vector2 size{860.0f, 400.0f};
    auto& popup = DEZoveDaz::UI::BuildPopup<P>(w, popupRoot, PanelOptions(w, size, 0.4f));
    Transform& panel = PanelOf(popup);
    Title(w, panel, size.y, title);
    Label(w, "Caption", panel, {780, 60}, {0, 70}, caption, 40, kBrown);
    Text& money = Label(w, "MoneyText", panel, {800, 120}, {0, -56}, "", 84, kRed);
    popup.moneyText = &money;
    AnnouncementLayout(popup, "Animations/Match/FirstBonusPopup");
    return popup;
}

}  // namespace

ShookCardPopup& BuildShookCardPopup(World& w, Transform& popupRoot) {
    const Vector2 size{860.0f, 400.0f};
    auto& popup = DEZoveDaz::UI::BuildPopup<ShookCardPopup>(w, popupRoot, PanelOptions(w, size, 0.4f));
    Transform& panel = PanelOf(popup);
    Title(w, panel, size.y, "흔들기!");
    GameObject& cards = Box(w, "Cards", panel, {600, 250}, {0, -20});
    popup.cardSlots = CardRow(w, cards.transform(), 3, {140, 224}, 170, {0, 0});
    AnnouncementLayout(popup, "Animations/Match/ShookCardPopup");
    return popup;
}

ChongTongPopup& BuildChongTongPopup(World& w, Transform& popupRoot) {
    const Vector2 size{980.0f, 520.0f};
    auto& popup = DEZoveDaz::UI::BuildPopup<ChongTongPopup>(w, popupRoot, PanelOptions(w, size, 0.5f));
    DecisionTransitions(popup);
    Transform& panel = PanelOf(popup);
    Title(w, panel, size.y, "총통");
    GameObject& cards = Box(w, "Cards", panel, {700, 230}, {0, 44});
    popup.cardSlots = CardRow(w, cards.transform(), 4, {130, 208}, 160, {0, 0});
    popup.descText = &Label(w, "DescText", panel, {900, 80}, {0, -158}, "", 54, kInk);
    return popup;
}

FirstPpukPopup& BuildFirstPpukPopup(World& w, Transform& popupRoot) {
    return BuildFirstBonusPopup<FirstPpukPopup>(w, popupRoot, "첫뻑!", "첫뻑 보너스");
}

FirstDdadakPopup& BuildFirstDdadakPopup(World& w, Transform& popupRoot) {
    return BuildFirstBonusPopup<FirstDdadakPopup>(w, popupRoot, "첫따닥!", "첫따닥 보너스");
}

OtherWaitingPopup& BuildOtherWaitingPopup(World& w, Transform& popupRoot) {
    PopupLayoutOptions o = PanelOptions(w, {1160.0f, 150.0f}, 0.0f);
    o.panelSprite = S(w, "Sprites/MatchPopups/bubble");
    auto& popup = DEZoveDaz::UI::BuildPopup<OtherWaitingPopup>(w, popupRoot, o);
    popup.showingTime = 0.15f;
    popup.hidingTime = 0.15f;
    popup.randomDecideRange = {0.6f, 1.2f};
    Transform& panel = PanelOf(popup);
    popup.descText = &Label(w, "DescText", panel, {1100, 110}, {0, 0}, "", 42, kCream);
    return popup;
}

AiComeWaitingPopup& BuildAiComeWaitingPopup(World& w, Transform& popupRoot) {
    PopupLayoutOptions o;
    o.panelSize = {10.0f, 10.0f};
    o.dimmingColor = {0.0f, 0.0f, 0.0f, 0.5f};
    o.panelColor = kInvisible;
    auto& popup = DEZoveDaz::UI::BuildPopup<AiComeWaitingPopup>(w, popupRoot, o);
    popup.showingTime = 0.2f;
    popup.hidingTime = 0.2f;
    return popup;
}

// ---- first-player draw

SelectFirstPlayerPopup& BuildSelectFirstPlayerPopup(World& w, Transform& popupRoot) {
    const Vector2 size{1240.0f, 800.0f};
    auto& popup =
        DEZoveDaz::UI::BuildPopup<SelectFirstPlayerPopup>(w, popupRoot, PanelOptions(w, size, 0.6f));
    DecisionTransitions(popup);
    Transform& panel = PanelOf(popup);
    Title(w, panel, size.y, "선 정하기");
    Label(w, "Desc", panel, {1160, 56}, {0, 300}, "카드를 한 장 고르세요. 높은 월을 뽑은 쪽이 선입니다.", 34,
          kBrown, false);
    Label(w, "OtherSide", panel, {300, 56}, {0, 236}, "상대", 40, kRed);
    Label(w, "MySide", panel, {300, 56}, {0, -344}, "나", 40, Color{0.15f, 0.42f, 0.85f, 1.0f});

    // The draw's own table, shown at 1.8 times its design size.
    GameObject& board = Box(w, "Board", panel, {700, 400}, {0, -54});
    board.transform().SetLocalScale({1.8f, 1.8f, 1.0f});
    Transform& b = board.transform();
    const float xs[3] = {-180.0f, 0.0f, 180.0f};
    const Ref<SelectFirstPlayerPopup> ref(&popup);
    for (int k = 0; k < 3; ++k) {
        GameObject& pos = Box(w, "CardPos" + std::to_string(k), b, {70, 112}, {xs[k], 0});
        AddImage(pos, nullptr, true).SetColor(kInvisible);
        pos.AddComponent<Button>().onClick.AddListener([ref, k] {
            if (SelectFirstPlayerPopup* p = ref.Get()) {
                p->OnPressedCard(k);
            }
        });
        popup.cardPosTrsArr[static_cast<std::size_t>(k)] = &pos.transform();
    }
    GameObject& hwatooRoot = Box(w, "HwatooRoot", b, {0, 0}, {0, 0});
    hwatooRoot.rectTransform()->StretchToParent();
    popup.hwatooRoot = &hwatooRoot.transform();
    // The pick backgrounds and outlines wait here until each is put under its card view.
    GameObject& spare = Box(w, "PickMarks", b, {0, 0}, {0, 0});
    for (int k = 0; k < 3; ++k) {
        GameObject& bg = Box(w, "PickBg" + std::to_string(k), spare.transform(), {100, 160}, {0, 0});
        popup.cardChoiceBgArr[static_cast<std::size_t>(k)] =
            &AddImage(bg, S(w, "Sprites/MatchPopups/pick_bg"));
        GameObject& outline = Box(w, "OutLine" + std::to_string(k), spare.transform(), {120, 180}, {0, 0});
        popup.cardOutLineBgArr[static_cast<std::size_t>(k)] =
            &AddImage(outline, S(w, "Sprites/sp_ingame/card_outline"));
    }
    for (int k = 0; k < 3; ++k) {
        GameObject& deco = Box(w, "Decoration" + std::to_string(k), b, {70, 112}, {xs[k], 0});
        deco.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
        FirstCardDecoration& d = deco.AddComponent<FirstCardDecoration>();
        GameObject& box = Box(w, "MonthBox", deco.transform(), {68, 38}, {0, -44});
        AddImage(box, S(w, "Sprites/sp_ingame/month_box"));
        d.monthBoxTrs = &box.transform();
        d.monthText = &Label(w, "MonthText", box.transform(), {64, 32}, {0, 1}, "", 19, kInk);
        // The arrow points down at the card from the opponent's side, and is turned for the user's.
        GameObject& arrow = Box(w, "Arrow", deco.transform(), {30, 35}, {0, 115});
        d.arrowImage = &AddImage(arrow, S(w, "Sprites/sp_ingame/pick_arrow"));
        GameObject& mark = Box(w, "FirstMark", deco.transform(), {42, 42}, {34, 54});
        AddImage(mark, S(w, "Sprites/sp_ingame/first_mark"));
        d.firstMark = &mark;
        popup.firstCardDecorations[static_cast<std::size_t>(k)] = &d;
    }

    std::shared_ptr<Prefab> prefab = w.Resources().Load<Prefab>(Zanpo::Ingame::Client::Hwatoo::kPrefabPath);
    if (!prefab) {
        Zanpo::Ingame::Client::Hwatoo::RegisterPrefab(w.Resources());
        prefab = w.Resources().Load<Prefab>(Zanpo::Ingame::Client::Hwatoo::kPrefabPath);
    }
    if (prefab) {
        popup.hwatooTemplate = prefab->Template().GetComponent<Zanpo::Ingame::Client::Hwatoo>();
    }
    return popup;
}

// ---- result

namespace {

void WinningParticles(World& w, GameResultPopup& popup, Transform& parent) {
    const std::shared_ptr<Sprite> spark = S(w, "Sprites/MatchPopups/spark");
    for (int side = 0; side < 2; ++side) {
        ParticleSystem& ps = AddParticles(w, side == 0 ? "ConfettiLeft" : "ConfettiRight", parent,
                                          {side == 0 ? -420.0f : 420.0f, 300.0f}, spark);
        ps.main.loop = false;
        ps.main.duration = 0.5f;
        ps.main.startLifetime = {1.2f, 1.8f};
        ps.main.startSpeed = {380.0f, 620.0f};
        ps.main.startSize = {16.0f, 30.0f};
        ps.main.startRotation = {0.0f, 360.0f};
        ps.main.gravity = 520.0f;
        ps.main.startColor.min = kGold;
        ps.main.startColor.max = Color{1.0f, 1.0f, 0.9f, 1.0f};
        ps.emission.rateOverTime = 0.0f;
        ps.emission.bursts.push_back({0.0f, {26.0f, 32.0f}});
        ps.shape.shape = ParticleShape::Cone;
        ps.shape.angle = 30.0f;
        ps.shape.radius = 20.0f;
        ps.colorOverLifetime.enabled = true;
        ps.colorOverLifetime.color.keys = {
            {0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, kInvisible}};
        popup.winningParticles.emplace_back(&ps);
    }
}

BigWinParticleEffect& Firework(World& w, Transform& parent, int index, Vector2 at, Color color) {
    GameObject& root = Box(w, "BigWin" + std::to_string(index), parent, {10, 10}, at);
    BigWinParticleEffect& effect = root.AddComponent<BigWinParticleEffect>();
    const std::shared_ptr<Sprite> spark = S(w, "Sprites/MatchPopups/spark");

    ParticleSystem& start = AddParticles(w, "Start", root.transform(), {0, 0}, spark);
    start.transform().SetLocalScale({100.0f, 100.0f, 1.0f});
    start.main.loop = false;
    start.main.duration = 0.1f;
    start.main.startLifetime = 0.6f;
    start.main.startSpeed = 0.0f;
    start.main.startSize = 0.28f;
    start.main.startColor = Color{1.0f, 0.95f, 0.8f, 1.0f};
    start.emission.rateOverTime = 0.0f;
    start.emission.bursts.push_back({0.0f, 1.0f});
    start.shape.enabled = false;
    start.velocityOverLifetime.enabled = true;
    start.velocityOverLifetime.velocity = {0.0f, 4.0f};

    ParticleSystem& end = AddParticles(w, "End", root.transform(), {0, 0}, spark);
    end.transform().SetLocalScale({100.0f, 100.0f, 1.0f});
    end.main.loop = false;
    end.main.duration = 0.1f;
    end.main.startLifetime = {0.7f, 1.0f};
    end.main.startSpeed = {1.6f, 2.6f};
    end.main.startSize = {0.14f, 0.24f};
    end.main.gravity = 1.2f;
    end.main.startColor.min = color;
    end.main.startColor.max = Color::White();
    end.emission.rateOverTime = 0.0f;
    end.emission.bursts.push_back({0.0f, {36.0f, 44.0f}});
    end.shape.shape = ParticleShape::Circle;
    end.shape.radius = 0.05f;
    end.colorOverLifetime.enabled = true;
    end.colorOverLifetime.color.keys = {{0.0f, Color::White()}, {0.6f, Color::White()}, {1.0f, kInvisible}};

    effect.startParticle = &start;
    effect.endParticle = &end;
    return effect;
}

}  // namespace

GameResultPopup& BuildGameResultPopup(World& w, Transform& popupRoot) {
    PopupLayoutOptions o;
    o.panelSize = {1920.0f, 1080.0f};
    o.dimmingColor = {0.0f, 0.0f, 0.0f, 0.6f};
    o.panelColor = kInvisible;
    auto& popup = DEZoveDaz::UI::BuildPopup<GameResultPopup>(w, popupRoot, o);
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::None;
    popup.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::None;
    popup.showingTime = 0.1f;
    popup.hidingTime = 0.25f;
    Transform& panel = PanelOf(popup);
    panel.gameObject().GetComponent<Image>()->SetRaycastTarget(false);

    GameObject& content = Box(w, "Content", panel, {1000, 700}, {0, -20});
    content.AddComponent<CanvasGroup>();
    popup.popupRootRectTrs = content.rectTransform();
    Transform& c = content.transform();

    // Kept inside the screen: the software renderer draws a turned sprite that reaches past the screen edge
    // with stray pixels.
    GameObject& ray = Box(w, "WinningRay", c, {480, 480}, {0, 0}, {0.5f, 1.0f});
    ray.rectTransform()->SetAnchoredPosition({0, -10});
    AddImage(ray, S(w, "Sprites/sp_ingame/winning_ray"));
    ray.transform().SetLocalScale({0, 0, 0});
    popup.winningEffectTrs = &ray.transform();

    GameObject& frame = Box(w, "Frame", c, {0, 0}, {0, 0});
    frame.rectTransform()->StretchToParent();
    AddImage(frame, S(w, "Sprites/UI/popup_panel"));

    // The band and the word come from the resources table's result sprites.
    GameObject& ribbon = Box(w, "Ribbon", c, {760, 200}, {0, -10}, {0.5f, 1.0f});
    popup.ribbonImage = &AddImage(ribbon, nullptr);
    GameObject& resultText = Box(w, "ResultText", ribbon.transform(), {340, 160}, {0, 10});
    popup.resultTextImage = &AddImage(resultText, nullptr);
    GameObject& word = Box(w, "ResultWord", ribbon.transform(), {440, 100}, {0, 14});
    popup.resultWordText = &AddText(word, "", 72, Color::White());

    GameObject& normal = Box(w, "NormalCase", c, {0, 0}, {0, 0});
    normal.rectTransform()->StretchToParent();
    popup.normalCaseGroup = &normal.AddComponent<CanvasGroup>();
    GameObject& scoreBox = Box(w, "ScoreBox", normal.transform(), {860, 370}, {0, -150}, {0.5f, 1.0f});
    scoreBox.rectTransform()->SetPivot({0.5f, 1.0f});
    scoreBox.rectTransform()->SetAnchoredPosition({0, -150});
    AddImage(scoreBox, S(w, "Sprites/MatchPopups/score_box"));
    popup.scoreBoxRectTrs = scoreBox.rectTransform();
    Transform& box = scoreBox.transform();
    GameObject& money = Box(w, "TotalMoney", box, {820, 110}, {0, -72}, {0.5f, 1.0f});
    popup.totalMoneyText = &AddText(money, "", 92, kRed);
    GameObject& detail = Box(w, "Detail", box, {820, 64}, {0, -170}, {0.5f, 1.0f});
    popup.detailText = &AddText(detail, "", 44, kInk);

    // The lightning row at the bottom of the score box.
    GameObject& area = Box(w, "LightningArea", box, {760, 96}, {0, 64}, {0.5f, 0.0f});
    AddImage(area, S(w, "Sprites/MatchPopups/bubble"));
    LightningArea& lightning = area.AddComponent<LightningArea>();
    GameObject& icon = Box(w, "LightningIcon", area.transform(), {72, 72}, {-190, 0});
    AddImage(icon, S(w, "Sprites/Velk/UI/icon_lightning"));
    lightning.lightningIconTrs = &icon.transform();
    GameObject& count = Box(w, "LightningCount", area.transform(), {140, 80}, {-20, 0});
    Text& countText = AddText(count, "", 58, Color::White());
    countText.SetAlignment(Text::Alignment::MiddleLeft);
    count.rectTransform()->SetPivot({0.0f, 0.5f});
    count.rectTransform()->SetAnchoredPosition({-148, 0});
    lightning.lightningCountText = &countText;
    GameObject& boostRoot = Box(w, "Boost", area.transform(), {360, 100}, {170, 0});
    lightning.boostRootObj = &boostRoot;
    GameObject& boostIcon = Box(w, "BoostIcon", boostRoot.transform(), {256, 256}, {-80, 0});
    lightning.boostIcon = &AddImage(boostIcon, nullptr, true);
    boostIcon.AddComponent<Button>().onClick.AddListener([ref = Ref<LightningArea>(&lightning)] {
        if (LightningArea* a = ref.Get()) {
            a->OnPressedBoostInfo();
        }
    });
    GameObject& boostCount = Box(w, "BoostCount", boostRoot.transform(), {200, 70}, {80, 0});
    lightning.curBoostCountText = &AddText(boostCount, "", 44, Color::White());
    for (int scale = 2; scale <= 4; ++scale) {
        lightning.lightningBoostSprites.push_back(
            S(w, "Sprites/Velk/Boosts/boost_x" + std::to_string(scale)));
    }
    GameObject& bubble = Box(w, "BoostInfo", boostRoot.transform(), {360, 130}, {-80, 130});
    AddImage(bubble, S(w, "Sprites/MatchPopups/bubble"));
    lightning.boostInfoTrs = &bubble.transform();
    GameObject& info = Box(w, "Text", bubble.transform(), {330, 110}, {0, 0});
    lightning.curBoostInfoText = &AddText(info, "", 32, Color::White());
    ParticleSystem& twinkle =
        AddParticles(w, "Twinkle", boostRoot.transform(), {-80, 0}, S(w, "Sprites/MatchPopups/spark"));
    twinkle.main.loop = false;
    twinkle.main.duration = 0.3f;
    twinkle.main.startLifetime = {0.4f, 0.8f};
    twinkle.main.startSpeed = {60.0f, 160.0f};
    twinkle.main.startSize = {12.0f, 26.0f};
    twinkle.main.startColor = Color{1.0f, 0.95f, 0.55f, 1.0f};
    twinkle.emission.rateOverTime = 0.0f;
    twinkle.emission.bursts.push_back({0.0f, 14.0f});
    twinkle.shape.shape = ParticleShape::Circle;
    twinkle.shape.radius = 40.0f;
    twinkle.colorOverLifetime.enabled = true;
    twinkle.colorOverLifetime.color.keys = {{0.0f, Color::White()}, {1.0f, kInvisible}};
    lightning.twinkleParticle = &twinkle;
    popup.lightningArea = &lightning;

    GameObject& draw = Box(w, "DrawCase", c, {0, 0}, {0, 0});
    draw.rectTransform()->StretchToParent();
    popup.drawCaseGroup = &draw.AddComponent<CanvasGroup>();
    Label(w, "Caption", draw.transform(), {860, 60}, {0, 90}, "이번 판은 나가리입니다", 42, kBrown);
    popup.drawNagariMultiplyText =
        &Label(w, "NagariMultiply", draw.transform(), {860, 130}, {0, -20}, "", 96, kRed);

    Button& next = MakeButton(w, "ContinueButton", c, {380, 124}, {-215, 86}, true, "계속하기");
    Button& exit = MakeButton(w, "ExitButton", c, {380, 124}, {215, 86}, false, "나가기");
    for (Button* button : {&next, &exit}) {
        RectTransform& rt = *button->gameObject().rectTransform();
        rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rt.SetAnchoredPosition({rt.AnchoredPosition().x, 86});
    }
    Bind(next, popup, &GameResultPopup::OnPressedContinue);
    Bind(exit, popup, &GameResultPopup::OnPressedExit);

    WinningParticles(w, popup, panel);
    const Color fireworkColors[3] = {
        {1.0f, 0.45f, 0.3f, 1.0f}, {0.45f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.3f, 1.0f}};
    const Vector2 fireworkAt[3] = {{-640, -260}, {640, -220}, {0, -300}};
    for (int i = 0; i < 3; ++i) {
        popup.bigWinParticles.emplace_back(&Firework(w, panel, i, fireworkAt[i], fireworkColors[i]));
    }
    AddAnimator(popup.gameObject(), "Animations/Match/GameResultPopup");
    return popup;
}

MatchPopups BuildMatchPopups(World& w, Transform& popupRoot) {
    MatchPopups p;
    p.askGoAndStop = &BuildAskGoAndStopPopup(w, popupRoot);
    p.askKookjin = &BuildAskKookjinPopup(w, popupRoot);
    p.askShaking = &BuildAskShakingPopup(w, popupRoot);
    p.choiceCard = &BuildChoiceCardPopup(w, popupRoot);
    p.shookCard = &BuildShookCardPopup(w, popupRoot);
    p.chongTong = &BuildChongTongPopup(w, popupRoot);
    p.firstPpuk = &BuildFirstPpukPopup(w, popupRoot);
    p.firstDdadak = &BuildFirstDdadakPopup(w, popupRoot);
    p.otherWaiting = &BuildOtherWaitingPopup(w, popupRoot);
    p.aiComeWaiting = &BuildAiComeWaitingPopup(w, popupRoot);
    p.selectFirstPlayer = &BuildSelectFirstPlayerPopup(w, popupRoot);
    p.gameResult = &BuildGameResultPopup(w, popupRoot);
    return p;
}

}  // namespace Zanpo::UI::Popup
