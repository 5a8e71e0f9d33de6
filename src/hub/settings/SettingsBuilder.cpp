/*
 * Builds the two popups of the hub's settings in code: object tree, texts, pictures and button
 * bindings. Each builder creates a panel under the popup root and stores the addresses of the
 * parts in the public fields of the popup or its sections, which is how the running code finds
 * them later. Texts that depend on the save or the program start empty and are filled by those
 * classes. The order of the radio captions matters, since each radio button passes its row index
 * to its section.
 */
#include "hub/settings/SettingsBuilder.h"

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "hub/hud/ViewKit.h"
#include "hub/popupkit/PopupKit.h"

namespace Velk::Popup {

using namespace Velk::PopupKit;
using Runtime::GameObject;
using Runtime::Transform;
using Runtime::Vector2;
using Runtime::World;

namespace {

// Every radio starts with this picture; SelectRadios later sets the right one from the resources.
constexpr const char* kRadioOff = "Sprites/Velk/UI/radio_off";

// A row's caption on the left of the section.
void RowCaption(GameObject& section, const std::string& name, float y, const std::string& text) {
    Runtime::Text& t = Label(section, name, {-300, y}, {500, 70}, text, 42);
    t.SetAlignment(Runtime::Text::Alignment::MiddleLeft);
}

// A switch of two images, pressed through the popup's function.
ButtonToggle& Switch(GameObject& section, const std::string& name, float y, SettingPopup& popup,
                     void (SettingPopup::*fn)()) {
    GameObject& box = Box(section, name, {260, y}, {240, 96});
    ButtonToggle& toggle = box.AddComponent<ButtonToggle>();
    Runtime::Image& on = Picture(box, "On", {0, 0}, {240, 96}, kGreenButton);
    Runtime::Text& onCaption = Label(on.gameObject(), "Caption", {0, 4}, {220, 80}, "ON", 44, kCream);
    Runtime::Image& off = Picture(box, "Off", {0, 0}, {240, 96}, kBrownButton);
    Runtime::Text& offCaption = Label(off.gameObject(), "Caption", {0, 4}, {220, 80}, "OFF", 44, kCream);
    // Both pictures fill the same place. The toggle gets each one together with its caption, so
    // that picture and caption can change as one.
    toggle.onImages = {&on, &onCaption};
    toggle.offImages = {&off, &offCaption};
    Runtime::Image& hit = box.AddComponent<Runtime::Image>();
    // Alpha 0 makes this image invisible: it gives the button its area while the two pictures
    // carry the look.
    hit.SetColor({1, 1, 1, 0});
    Bind(box.AddComponent<Runtime::Button>(), popup, fn);
    return toggle;
}

// A section object over the whole frame (hidden until its section is shown).
GameObject& Section(GameObject& panel, const std::string& name) {
    GameObject& s = Velk::ViewKit::Stretch(panel, name);
    // UpdateSection shows the section later; the main section is turned on again by its own
    // builder.
    s.SetActive(false);
    return s;
}

// Radio rows: a radio image and a caption each, `step` apart from `top` down.
template <class S>
std::vector<Runtime::Ref<Runtime::Image>> Radios(GameObject& section,
                                                 const std::vector<std::string>& captions, float top,
                                                 float step, S& owner) {
    std::vector<Runtime::Ref<Runtime::Image>> radios;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Rows go downwards: with top 130 and step 90, three captions sit at 130, 40 and -50.
        const float y = top - step * static_cast<float>(i);
        GameObject& row = Box(section, "Radio_" + std::to_string(i), {0, y}, {700, 90});
        Runtime::Image& hit = row.AddComponent<Runtime::Image>();
        hit.SetColor({1, 1, 1, 0});
        // The row index is bound as the argument, so the captions must stay in the order the owner
        // expects: 0 and 1 for the limits, 0 to 2 as keys of the ban periods. The button covers
        // the whole row, not just the small radio picture.
        Bind(row.AddComponent<Runtime::Button>(), owner, &S::OnPressedRadioImages, static_cast<int>(i));
        radios.emplace_back(&Picture(row, "Radio", {-280, 0}, {72, 72}, kRadioOff));
        Runtime::Text& t = Label(row, "Caption", {60, 0}, {560, 80}, captions[i], 44);
        t.SetAlignment(Runtime::Text::Alignment::MiddleLeft);
    }
    return radios;
}

// The change and cancel buttons at the foot of a change section.
template <class S>
void ChangeAndCancel(GameObject& section, S& owner) {
    // Works for any owner with these two handlers, so both change sections share one layout for
    // the foot.
    BoundButton(section, "CancelButton", {-190, -240}, {320, 104}, kBrownButton, "취소", owner,
                &S::OnPressedCancelButton);
    BoundButton(section, "ChangeButton", {190, -240}, {320, 104}, kGreenButton, "변경", owner,
                &S::OnPressedChangeButton);
}

void BuildMainSection(GameObject& panel, SettingPopup& popup) {
    GameObject& main = Section(panel, "SettingSection");
    // Section hides what it makes, but this is the section the popup opens with.
    main.SetActive(true);
    popup.settingSection = &main;
    GameObject& content = Box(main, "Content", {0, 0}, {1200, 700});
    popup.scrollContent = content.rectTransform();
    RowCaption(content, "SfxCaption", 250, "효과음");
    popup.sfxToggle = &Switch(content, "SfxToggle", 250, popup, &SettingPopup::OnPressedSfxToggle);
    RowCaption(content, "BgmCaption", 130, "배경음");
    popup.bgmToggle = &Switch(content, "BgmToggle", 130, popup, &SettingPopup::OnPressedBgmToggle);
    BoundButton(content, "MyInfoButton", {-270, 0}, {460, 104}, kOrangeButton, "내 정보", popup,
                &SettingPopup::OnPressedMyInfoButton);
    BoundButton(content, "DataButton", {270, 0}, {460, 104}, kOrangeButton, "계정", popup,
                &SettingPopup::OnPressedDataButton);
    BoundButton(content, "TutorialButton", {-270, -130}, {460, 104}, kBeigeButton, "튜토리얼 다시 보기",
                popup, &SettingPopup::OnPressedTutorialButton, 38, kBrownInk);
    BoundButton(content, "CreditButton", {270, -130}, {460, 104}, kBeigeButton, "만든 사람들", popup,
                &SettingPopup::OnPressedCreditButton, 38, kBrownInk);
    Runtime::Text& privacy = Label(content, "TerminationText", {0, -250}, {600, 60}, "개인정보 처리방침", 34);
    // The text gets an invisible image and a button on its own object, so the words themselves can
    // be pressed like a link.
    privacy.gameObject().AddComponent<Runtime::Image>().SetColor({1, 1, 1, 0});
    Bind(privacy.gameObject().AddComponent<Runtime::Button>(), popup, &SettingPopup::OnTerminationTextButton);
    // Left empty here; PreInit writes the version.
    popup.versionText =
        &Label(content, "VersionText", {480, -320}, {200, 50}, "", 30, {0.55f, 0.45f, 0.38f, 1});
}

void BuildMyInfoSection(GameObject& panel, SettingPopup& popup) {
    GameObject& s = Section(panel, "MyInfoSection");
    // The component sits on the section object itself, because its SetActive switches its own
    // gameObject.
    MyInfoSection& info = s.AddComponent<MyInfoSection>();
    popup.myInfoSection = &info;
    RowCaption(s, "LoseMoneyCaption", 170, "하루 손실 한도");
    info.curLoseMoneyText =
        &Label(s, "CurLoseMoneyText", {60, 170}, {320, 70}, "", 42, {0.80f, 0.18f, 0.12f, 1});
    BoundButton(s, "LoseMoneyChangeButton", {390, 170}, {240, 96}, kOrangeButton, "변경", info,
                &MyInfoSection::OnPressedLoseMoneyChangeButton);
    RowCaption(s, "UserBanCaption", 20, "스스로 이용 제한");
    info.userBanPeriodText = &Label(s, "UserBanPeriodText", {60, 20}, {380, 70}, "", 34);
    // MakeButton hands back the caption through this pointer. MyInfoSection::SetActive recolours
    // that caption with the ban state, so its address is needed as well as the button's.
    Runtime::Text* caption = nullptr;
    Runtime::Button& ban =
        MakeButton(s, "UserBanButton", {390, 20}, {240, 96}, kOrangeButton, "설정", 44, &caption);
    Bind(ban, info, &MyInfoSection::OnPressedUserBanChangeButton);
    info.userBanButton = &ban;
    info.userBanButtonImage = ban.gameObject().GetComponent<Runtime::Image>();
    info.userBanButtonText = caption;
    Label(s, "Note", {0, -140}, {1000, 110},
          "이용 제한 중에는 판에 앉을 수 없고, 기간을 줄이거나 취소할 수 없습니다.", 32);
    Runtime::Image& badge =
        Picture(s, "AcceptBadge", {0, -250}, {420, 90}, "Sprites/Velk/Hud/top_section_bg");
    Label(badge.gameObject(), "Text", {0, 0}, {400, 70}, "변경되었습니다", 38, Runtime::Color::White());
    // The group sits on the badge's own object, the parent of its text, so one flash takes in both
    // picture and words.
    info.acceptGroup = &badge.gameObject().AddComponent<Runtime::CanvasGroup>();
}

}  // namespace

SettingPopup& BuildSettingPopup(World& w, Transform& popupRoot) {
    SettingPopup& popup = ScalingPanelPopup<SettingPopup>(w, popupRoot, {1300, SettingPopup::kSettingHeight});
    GameObject& panel = PanelObject(popup);
    popup.popupRectTrs = panel.rectTransform();
    // The title and the close button keep to the frame's top as its height changes.
    GameObject& top = Velk::ViewKit::Place(panel, "Top", {0.5f, 1.0f}, {0, 0}, {1300, 10});
    Runtime::Image& plate = Picture(top, "Title", {0, -6}, {520, 104}, "Sprites/MatchPopups/title_plate");
    Label(plate.gameObject(), "Text", {0, 4}, {480, 80}, "설정", 50, Runtime::Color::White());
    // Bound to OnPressedCloseButton and not to a plain hide, because inside a section it goes back
    // one level.
    CloseButton(top, {610, -40}, popup, &SettingPopup::OnPressedCloseButton);

    BuildMainSection(panel, popup);

    GameObject& credit = Section(panel, "CreditSection");
    popup.creditSection = &credit;
    Label(credit, "Credits", {0, 0}, {1100, 460},
          "잔포벨크\n\n기획 · 개발 · 그림 · 소리\n잔포벨크 팀\n\n글꼴: 나눔스퀘어라운드 (네이버)", 38);

    GameObject& data = Section(panel, "GameDataSection");
    // This builder leaves profileButton and the two callbacks unset; the section tests each before
    // use, so it also runs without them.
    DataSection& account = data.AddComponent<DataSection>();
    popup.gameDataSection = &account;
    GameObject& android = Velk::ViewKit::Stretch(data, "AndroidSection");
    account.androidSection = &android;
    // LoggedIn and NonLogIn cover the same area, and UpdateAndroidLoginSection shows exactly one
    // of them.
    GameObject& loggedIn = Velk::ViewKit::Stretch(android, "LoggedIn");
    Label(loggedIn, "Text", {0, 40}, {1000, 160},
          "게임 계정이 연결되어 있습니다.\n기록은 클라우드에 저장됩니다.", 40);
    account.androidLoggedIn = &loggedIn;
    GameObject& notLoggedIn = Velk::ViewKit::Stretch(android, "NonLogIn");
    Label(notLoggedIn, "Text", {0, 90}, {1000, 160},
          "게스트로 플레이 중입니다.\n계정을 연결하면 기록을 지킬 수 있어요.", 40);
    BoundButton(notLoggedIn, "LoginButton", {0, -120}, {460, 110}, kGreenButton, "계정 연결", account,
                &DataSection::OnPressedLoginButton);
    account.androidNonLogIn = &notLoggedIn;
    // DataSection::SetActive turns this object off and the Android one on each time it is called.
    GameObject& ios = Velk::ViewKit::Stretch(data, "IosSection");
    Label(ios, "Text", {0, 0}, {1000, 160}, "게임 센터 계정으로 기록이 저장됩니다.", 40);
    account.iosSection = &ios;

    BuildMyInfoSection(panel, popup);

    GameObject& lose = Section(panel, "ChangeLoseMoneySection");
    ChangeLoseMoneySection& loseSection = lose.AddComponent<ChangeLoseMoneySection>();
    popup.changeLoseMoneySection = &loseSection;
    Label(lose, "Hint", {0, 200}, {1100, 70}, "하루에 잃을 수 있는 한도를 고르세요.", 40);
    // Row 0 at y 80 is the 70억 limit and row 1 at y -30 the 350억 limit, matching kLimit70Index and
    // kLimit350Index. Swapping the captions alone would save a limit other than the one shown.
    loseSection.radioImages = Radios(lose, {"70억", "350억"}, 80, 110, loseSection);
    ChangeAndCancel(lose, loseSection);

    GameObject& ban = Section(panel, "ChangeUserBanSection");
    ChangeUserBanSection& banSection = ban.AddComponent<ChangeUserBanSection>();
    popup.changeUserBanSection = &banSection;
    Label(ban, "Hint", {0, 220}, {1100, 70}, "쉬어 갈 기간을 고르세요. 시작하면 줄일 수 없습니다.", 36);
    // The captions repeat the days held in _banPeriodDictionary, so a changed period has to be
    // changed in both places.
    banSection.radioImages = Radios(ban, {"3일", "10일", "15일"}, 130, 90, banSection);
    // Empty until OnPressedRadioImages writes the period of the chosen row, which SetActive
    // triggers for row 0 on opening.
    banSection.banPeriodText = &Label(ban, "BanPeriodText", {0, -130}, {900, 60}, "", 38);
    ChangeAndCancel(ban, banSection);
    return popup;
}

GameSettingPopup& BuildGameSettingPopup(World& w, Transform& popupRoot) {
    GameSettingPopup& popup = PanelPopup<GameSettingPopup>(w, popupRoot, {1700, 900}, "테스트 패널");
    GameObject& panel = PanelObject(popup);
    // Shares the back key's handler, so both ways out act the same.
    CloseButton(panel, {810, 410}, popup, &GameSettingPopup::OnPressedBackKey);
    Runtime::Text& winLose = Label(panel, "WinLoseText", {-560, 200}, {520, 160}, "", 36);
    winLose.SetAlignment(Runtime::Text::Alignment::MiddleLeft);
    popup.winLoseText = &winLose;
    Runtime::Text& money = Label(panel, "UserMoneyText", {-560, -60}, {520, 220}, "", 36);
    money.SetAlignment(Runtime::Text::Alignment::MiddleLeft);
    popup.userMoneyText = &money;
    // Ties object name, caption and handler together, so a new test button needs one line in the
    // table and no layout code of its own.
    struct Entry {
        const char* name;
        const char* caption;
        void (GameSettingPopup::*fn)();
    };
    const Entry entries[] = {
        {"WinButton", "승 +1", &GameSettingPopup::OnPressedWinButton},
        {"LoseButton", "패 +1", &GameSettingPopup::OnPressedLoseButton},
        {"ResetWinLoseButton", "승패 초기화", &GameSettingPopup::OnPressedResetWinLoseButton},
        {"AddMoney100", "골드 +100만", &GameSettingPopup::OnPressedAddMoney100},
        {"AddMoney1000", "골드 +50억", &GameSettingPopup::OnPressedAddMoney1000},
        {"SubMoney100", "골드 -100만", &GameSettingPopup::OnPressedSubMoney100},
        {"SubMoney1000", "골드 -1000만", &GameSettingPopup::OnPressedSubMoney1000},
        {"ResetMoney", "골드 0", &GameSettingPopup::OnPressedResetMoney},
        {"AddLightning100", "번개 +100", &GameSettingPopup::OnPressedAddLightning100},
        {"AddLightning1000", "번개 +1000", &GameSettingPopup::OnPressedAddLightning1000},
        {"ResetLighting", "번개 0", &GameSettingPopup::OnPressedResetLighting},
        {"ResetLightingBoost", "부스트 없애기", &GameSettingPopup::OnPressedResetLightingBoost},
        {"ResetEarnMoney", "임대료 지금", &GameSettingPopup::OnPressedResetEarnMoney},
        {"ResetEarnX2", "임대료 x2 지금", &GameSettingPopup::OnPressedResetEarnX2},
        {"ResetBan", "이용 제한 끝", &GameSettingPopup::OnPressedResetBan},
        {"ResetMaxMoney", "손실 한도 초기화", &GameSettingPopup::OnPressedResetMaxMoney},
        {"ResetFreeRefillData", "무료 충전 초기화", &GameSettingPopup::OnPressedResetFreeRefillData},
        {"ResetCoinEventData", "코인 광고 초기화", &GameSettingPopup::OnPressedResetCoinEventData},
    };
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        // Three columns are filled row by row, with i / 3 as whole-number division: entry 4 gets x
        // 320 (-20 + 340) and y 170 (290 - 120). The last of the 18 entries lands at x 660, y
        // -310; a nineteenth would start a new row at y -430, in a panel 900 high.
        const float x = -20.0f + 340.0f * static_cast<float>(i % 3);
        const float y = 290.0f - 120.0f * static_cast<float>(i / 3);
        BoundButton(panel, entries[i].name, {x, y}, {320, 100}, kBeigeButton, entries[i].caption, popup,
                    entries[i].fn, 34);
    }
    return popup;
}

// Both popups are built under the same root, and the result carries only their addresses.
HubSettingsPopups BuildHubSettingsPopups(World& w, Transform& popupRoot) {
    HubSettingsPopups popups;
    popups.setting = &BuildSettingPopup(w, popupRoot);
    popups.gameSetting = &BuildGameSettingPopup(w, popupRoot);
    return popups;
}

}  // namespace Velk::Popup
