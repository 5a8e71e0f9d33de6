/*
 * Drives a small menu through the harness by object path: taps, the back key, stepping until a
 * condition holds, and text dumps of the scene tree. The fixture registers a builder as the scene
 * "Menu" and loads it before each test, so every test starts from a new menu. Button callbacks
 * count into fixture fields, which the tests compare after each tap.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "support/Golden.h"
#include "support/LogCapture.h"

namespace {

using namespace Runtime;

class BackKeyCounter : public Component {
public:
    int presses = 0;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) {
            ++presses;
        }
    }
};

// A menu: a title, two buttons, a cover over the second one, and a locked panel.
class HarnessTest : public ::testing::Test {
protected:
    // Has to stay declared before w, which is initialised from it.
    Harness h;
    World& w = h.world();
    int okClicks = 0;
    int lockedClicks = 0;

    void SetUp() override {
        w.Scenes().Register("Menu", [this] { Build(); });
        h.LoadScene("Menu");
    }

    RectTransform& Ui(const char* name, Transform& parent, Vector2 pos, Vector2 size) {
        RectTransform& rt = *w.CreateUiObject(name, &parent).rectTransform();
        rt.SetAnchoredPosition(pos);
        rt.SetSizeDelta(size);
        return rt;
    }

    // The order of creation matters: Cover is a later sibling than CoveredButton and so lies over
    // it. The golden files hold a dump of this tree, so a change here has to go together with a
    // change there.
    void Build() {
        GameObject& canvas = w.CreateUiObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.0f);
        canvas.AddComponent<BackKeyCounter>();
        Transform& root = canvas.transform();

        RectTransform& title = Ui("Title", root, {0, 400}, {600, 80});
        title.gameObject().AddComponent<Text>().SetText("메뉴");

        RectTransform& ok = Ui("OkButton", root, {-300, 0}, {200, 80});
        auto& okImage = ok.gameObject().AddComponent<Image>();
        okImage.SetSprite(std::make_shared<Sprite>("btn_ok", Vector2{200, 80}));
        ok.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++okClicks; });

        RectTransform& covered = Ui("CoveredButton", root, {300, 0}, {200, 80});
        covered.gameObject().AddComponent<Image>();
        // Counts into the same field as OkButton, so an unchanged okClicks after a failed tap
        // shows that neither button fired.
        covered.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++okClicks; });
        // Has the same position as the covered button but measures 400 x 200 against 200 x 80, so
        // it hides the button completely. OkButton, at x -300, stays clear of it.
        RectTransform& cover = Ui("Cover", root, {300, 0}, {400, 200});
        cover.gameObject().AddComponent<Image>().SetColor(Color{0, 0, 0, 0.5f});

        RectTransform& panel = Ui("LockedPanel", root, {0, -300}, {800, 200});
        auto& group = panel.gameObject().AddComponent<CanvasGroup>();
        // Set on the panel only; the button inside has no group of its own and is locked through
        // its parent.
        group.SetInteractable(false);
        group.SetAlpha(0.5f);
        RectTransform& locked = Ui("LockedButton", panel, {0, 0}, {200, 80});
        locked.gameObject().AddComponent<Image>();
        locked.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++lockedClicks; });

        RectTransform& hidden = Ui("Hidden", root, {0, 0}, {10, 10});
        hidden.gameObject().SetActive(false);
    }
};

// Each refused tap has another cause: a graphic on top, a locked group, an inactive object and a
// path that leads nowhere. Tap returns false for all of them and throws for none.
TEST_F(HarnessTest, TapsReachOnlyVisibleUncoveredInteractableButtons) {
    ZanpoTest::LogCapture logs;
    EXPECT_TRUE(h.Tap("Canvas/OkButton"));
    EXPECT_EQ(okClicks, 1);
    EXPECT_FALSE(h.Tap("Canvas/CoveredButton"));
    // Read right after the covered tap, before the other refused taps can add to the log.
    EXPECT_EQ(logs.Count("did not reach it", false), 1);
    EXPECT_FALSE(h.Tap("Canvas/LockedPanel/LockedButton"));
    EXPECT_EQ(lockedClicks, 0);
    EXPECT_FALSE(h.Tap("Canvas/Hidden"));
    EXPECT_FALSE(h.Tap("Canvas/Nothing"));
    EXPECT_EQ(okClicks, 1);

    // A cover that lets rays through does not block.
    h.FindComponent<Image>("Canvas/Cover")->SetRaycastTarget(false);
    // The cover is still there and still drawn; only its part in ray casting changed, and the tap
    // follows that without a frame in between.
    EXPECT_TRUE(h.Tap("Canvas/CoveredButton"));
    EXPECT_EQ(okClicks, 2);
}

TEST_F(HarnessTest, BackKeyIsDownForOneFrame) {
    auto* counter = h.FindComponent<BackKeyCounter>("Canvas");
    h.PressBackKey();
    // Steps past the frame of the press on purpose: a key that stayed down would raise the count
    // to 2 or 3.
    h.Step(3);
    EXPECT_EQ(counter->presses, 1);
}

TEST_F(HarnessTest, StepUntilStopsAtTheConditionOrTheLimit) {
    // Counted from here because loading the scene in SetUp may already have used frames.
    const auto start = w.Time().FrameCount();
    // The condition holds after 5 of the 10 allowed frames, and the next check proves that no
    // further frame was run.
    EXPECT_TRUE(h.StepUntil([&] { return w.Time().FrameCount() >= start + 5; }, 10));
    EXPECT_EQ(w.Time().FrameCount(), start + 5);
    ZanpoTest::LogCapture logs;
    EXPECT_FALSE(h.StepUntil([] { return false; }, 3));
    EXPECT_EQ(logs.Count("did not hold within 3 frames", false), 1);
}

TEST_F(HarnessTest, SceneTreeDumpMatchesItsGolden) {
    EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/engine/golden/menu_tree.txt", h.Dump()));
    // With a path, the dump covers only the part of the tree under that object.
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenText("tests/engine/golden/menu_panel.txt", h.Dump("Canvas/LockedPanel")));
}

}  // namespace
