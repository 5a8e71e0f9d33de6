// SDL's events into the world: Korean typed through the text-input events into a text field, the mouse
// and fingers through the view mapping, keys, the window switches and the application's pause.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/sdl/EventPump.h"
#include "engine/sdl/SdlTestSupport.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/ui/InputField.h"

namespace {

using namespace Runtime;
using Runtime::Sdl::EventPump;
using Runtime::Sdl::ViewMapping;

// The fixture declares this before its SdlVideo. Members are built in the order of declaration, so
// the hint is set before the video starts, and no real display is needed.
struct OffscreenVideo {
    OffscreenVideo() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"); }
};

// Feeds made-up events into SDL's own queue, lets the pump pass them to the world and steps a
// frame so that components react. Tests push all events of one frame first and then call
// PumpAndStep once.
class EventPumpTest : public ::testing::Test {
protected:
    OffscreenVideo driver;
    Sdl::SdlVideo video;
    SdlTest::DrawnScene s{{1920, 1080}};
    EventPump pump;

    void SetUp() override {
        // Drops events left by the window's creation or by an earlier test, which would otherwise
        // arrive in the first pump.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pump.SetMapping(ViewMapping::For(1920, 1080, 1920));
    }
    EventPump::Actions PumpAndStep() {
        const EventPump::Actions a = pump.Pump(s.w);
        s.h.Step();
        return a;
    }
    // SDL_PushEvent copies the event and returns 1 when it was queued; 0 would mean that a filter
    // dropped it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Editing(const char* text, int start) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        // The event starts zeroed and the last byte is never written, so the text stays terminated
        // even if it is cut.
        std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
        e.edit.start = start;
        e.edit.length = 0;
        Push(e);
    }
    static void Committed(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        Push(e);
    }
    static void Key(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Push(e);
    }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        Push(e);
    }
};

TEST_F(EventPumpTest, KoreanTypedThroughTheImeEventsEndsUpInTheField) {
    GameObject& box = s.Box("Nickname", nullptr, {600, 100});
    box.AddComponent<Image>();
    InputField& field = box.AddComponent<InputField>();
    field.textComponent = &s.Label(box, "", 48, Color::Black());
    s.h.Step();
    // The middle of the 1920 x 1080 window, where the field lies.
    Mouse(SDL_MOUSEBUTTONDOWN, 960, 540);  // a click on the field
    Mouse(SDL_MOUSEBUTTONUP, 960, 540);
    PumpAndStep();
    ASSERT_TRUE(field.isFocused());

    // 고스톱: each syllable grows in the IME's composition and is committed when the next one starts.
    const char* steps[][2] = {{"ㄱ", nullptr}, {"고", nullptr}, {"ㅅ", "고"},   {"스", nullptr},
                              {"ㅅ", "스"},    {"사", nullptr}, {"삽", nullptr}};
    // The second column is committed before the first becomes the new composition. At {"ㅅ", "고"}
    // the field's text becomes "고" while "ㅅ" is still being composed.
    for (const auto& step : steps) {
        if (step[1] != nullptr) {
            Committed(step[1]);
        }
        Editing(step[0], 1);
        PumpAndStep();
    }
    EXPECT_EQ(field.text(), "고스");
    EXPECT_EQ(field.compositionString(), "삽");
    // The label shows the committed text followed by the composition, though text() holds the
    // committed part alone.
    EXPECT_EQ(field.textComponent->text(), "고스삽");
    Key(SDLK_BACKSPACE, true);  // the IME takes it: the field leaves its text alone while composing
    Key(SDLK_BACKSPACE, false);
    Editing("사", 1);
    PumpAndStep();
    EXPECT_EQ(field.text(), "고스");
    // The empty composition has to come first, so that "삽" is gone when "톱" is added.
    Editing("", 0);  // the IME changes the syllable into the final one and commits it
    Committed("톱");
    PumpAndStep();
    EXPECT_EQ(field.text(), "고스톱");
    EXPECT_EQ(field.textComponent->text(), "고스톱");
    Key(SDLK_RETURN, true);
    Key(SDLK_RETURN, false);
    PumpAndStep();
    EXPECT_FALSE(field.isFocused());
}

TEST_F(EventPumpTest, KeysTheMouseAndFingersGoThroughTheMapping) {
    // A 2560 x 1600 drawable in a 1280 x 800 window (high-DPI): 16:10 fits, and a point is two pixels.
    pump.SetMapping(ViewMapping::For(2560, 1600, 1280));
    // The world's screen size has to follow the mapping, since positions are given in its pixels.
    s.w.SetScreenSize(pump.Mapping().ScreenSize());
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Key(SDLK_AC_BACK, true);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    PumpAndStep();
    EXPECT_TRUE(s.w.Input().GetKeyDown(KeyCode::Escape));  // the Android back key is the back key
    ASSERT_EQ(s.w.Input().TouchCount(), 2);
    // The window point (100, 50) is pixel (200, 100) from the top. The world counts y from the
    // bottom, which gives 1600 - 100 = 1500.
    EXPECT_EQ(s.w.Input().GetTouch(0).position, (Vector2{200, 1600 - 100}));
    EXPECT_EQ(s.w.Input().GetTouch(0).fingerId, 0);
    // SDL gives fingers as fractions of the window: 0.5 * 2560 = 1280 across and 0.25 * 1600 = 400
    // down, so 1200 from the bottom. The mouse is touch 0, and SDL's finger id 77 becomes 1.
    EXPECT_EQ(s.w.Input().GetTouch(1).position, (Vector2{1280, 1200}));
    EXPECT_EQ(s.w.Input().GetTouch(1).fingerId, 1);
    finger.type = SDL_FINGERUP;
    Push(finger);
    Mouse(SDL_MOUSEBUTTONUP, 100, 50);
    PumpAndStep();
    // One more frame, so that the one in which the touches end is over before they are counted.
    s.h.Step();
    EXPECT_EQ(s.w.Input().TouchCount(), 0);
}

TEST_F(EventPumpTest, TheWindowSwitchesAreNotGameInput) {
    Key(SDLK_F11, true);
    EXPECT_TRUE(PumpAndStep().toggleFullscreen);
    Key(SDLK_RETURN, true, KMOD_LALT);
    const EventPump::Actions a = PumpAndStep();
    EXPECT_TRUE(a.toggleFullscreen);
    // The Return of Alt+Return is used up by the switch and must not reach the game as well.
    EXPECT_FALSE(s.w.Input().GetKey(KeyCode::Return));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(PumpAndStep().quit);
}

// The application is active only while it has the focus and is not minimised. Restoring it without
// focus changes nothing, so the third event leaves it inactive, while the last one, with focus,
// makes it active.
TEST_F(EventPumpTest, FocusAndMinimiseMakeTheApplicationsPause) {
    struct Listener : Component {
        std::vector<bool> pauses;
        void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    };
    Listener& l = s.canvas.AddComponent<Listener>();
    s.h.Step();
    struct Step {
        SDL_WindowEventID event;
        bool active;
    };
    // clang-format off
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_MINIMIZED, false},
        {SDL_WINDOWEVENT_RESTORED, false},   {SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {SDL_WINDOWEVENT_MINIMIZED, false},  {SDL_WINDOWEVENT_RESTORED, true},
    };
    // clang-format on
    for (const Step& st : steps) {
        Window(st.event);
        pump.Pump(s.w);
        EXPECT_EQ(pump.Active(), st.active) << st.event;
        // Sends a pause only when the state differs from the one last sent: six events lead to the
        // four calls expected below.
        pump.SendPauseIfChanged(s.w);
    }
    EXPECT_EQ(l.pauses, (std::vector<bool>{true, false, true, false}));
}

// The screen may be anything from 4:3 to 21:9. For the square window the height is limited to 1080
// * 3 / 4 = 810, with bars of (1080 - 810) / 2 = 135.
TEST(ViewMappingTest, TheScreenFillsTheWindowWithinTheGamesAspectsAndKeepsTheNearestBeyond) {
    struct Case {
        int dw, dh;
        ViewMapping expected;
    };
    // clang-format off
    const Case cases[] = {
        {1920, 1080, {0, 0, 1920, 1080, 1}},
        {2400, 1080, {0, 0, 2400, 1080, 1}},  // 20:9 phones: the scalers match the height
        {1440, 1080, {0, 0, 1440, 1080, 1}},  // 4:3
        {1080, 1080, {0, 135, 1080, 810, 1}},  // square: bars above and below
        {2800, 900, {0, 0, 2100, 900, 1}},     // wider than 21:9: bars at the sides
    };
    // clang-format on
    for (const Case& c : cases) {
        ViewMapping m = ViewMapping::For(c.dw, c.dh, c.dw);
        EXPECT_EQ(m.width, c.expected.width) << c.dw << "x" << c.dh;
        EXPECT_EQ(m.height, c.expected.height) << c.dw << "x" << c.dh;
        EXPECT_EQ(m.y, c.expected.y) << c.dw << "x" << c.dh;
    }
    // The screen is 900 * 21 / 9 = 2100 pixels wide, which leaves bars of 350. The window is 1400
    // points wide, so a point is two pixels.
    const ViewMapping m = ViewMapping::For(2800, 900, 1400);
    EXPECT_EQ(m.x, 350);
    // Point 175 is pixel 350, the left edge of the screen, and the window's top is y = 900. The
    // way back halves the pixels again.
    EXPECT_EQ(m.FromWindowPoint(175, 0), (Vector2{0, 900}));
    EXPECT_EQ(m.ToWindowRect({0, 0, 2100, 900}), (Rect{175, 0, 1050, 450}));
}

}  // namespace
