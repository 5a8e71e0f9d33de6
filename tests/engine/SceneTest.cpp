/*
 * Steps a small world frame by frame and checks what scene loads, prefab templates and resource
 * lookups leave behind. The scene tests share two registered builders, each making one probe that
 * writes its lifecycle calls to a common log, so the order of a scene change can be compared line
 * by line. The resource tests build a real folder tree per test and point a harness at it or at a
 * subfolder. Loads are requested through static calls and take effect as the harness steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace Runtime;
using EngineTest::Probe;

class SceneTest : public ::testing::Test {
protected:
    // Declared before the harness, so it is destroyed after it: probes keep a raw pointer to this
    // vector and may still write while the world is torn down.
    std::vector<std::string> log;
    Harness h;
    World& w = h.world();

    void SetUp() override {
        w.Scenes().Register("First", [this] {
            GameObject& root = w.CreateObject("FirstRoot");
            Probe& p = root.AddComponent<Probe>();
            p.log = &log;
            p.tag = "first";
        });
        w.Scenes().Register("Second", [this] {
            GameObject& root = w.CreateObject("SecondRoot");
            Probe& p = root.AddComponent<Probe>();
            p.log = &log;
            p.tag = "second";
        });
    }
};

TEST_F(SceneTest, LoadingDestroysWhatDoesNotSurviveAtTheEndOfTheFrame) {
    h.LoadScene("First");
    EXPECT_EQ(w.Scenes().ActiveSceneName(), "First");
    GameObject& keeper = w.CreateObject("Keeper");
    w.DontDestroyOnLoad(keeper);
    GameObject& child = w.CreateObject("KeeperChild", &keeper.transform());
    h.Step();
    // Drops what the first scene logged while starting, so the exact comparison below holds only
    // the frame of the change.
    log.clear();

    SceneManager::LoadScene("Second");
    EXPECT_NE(w.FindByPath("FirstRoot", true), nullptr);  // not before the end of the frame
    h.Step();
    EXPECT_EQ(w.FindByPath("FirstRoot", true), nullptr);
    EXPECT_NE(w.FindByPath("Keeper/KeeperChild", true), nullptr);
    // The same address shows that the child was kept along with its parent and not built anew.
    EXPECT_EQ(&child, w.FindByPath("Keeper/KeeperChild", true));
    // The old scene still gets its full frame of updates before it is torn down. The new one wakes
    // in that same frame, but its Start waits for the next.
    EXPECT_EQ(log, (std::vector<std::string>{"first:Update", "first:LateUpdate", "first:OnDisable",
                                             "first:OnDestroy", "second:Awake", "second:OnEnable"}));
    log.clear();
    h.Step();
    EXPECT_EQ(log.front(), "second:Start");
}

TEST_F(SceneTest, BackgroundLoadWaitsForItsActivation) {
    h.LoadScene("First");
    const SceneLoadOperation op = SceneManager::LoadSceneAsync("Second");
    op.SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op.Progress(), 0.0f);
    h.Step(10);
    // With activation held back, progress stops at 0.9 however many frames pass, and the old scene
    // stays in place.
    EXPECT_FLOAT_EQ(op.Progress(), 0.9f);
    EXPECT_FALSE(op.IsDone());
    EXPECT_NE(w.FindByPath("FirstRoot", true), nullptr);
    op.SetAllowSceneActivation(true);
    h.Step();
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(w.FindByPath("FirstRoot", true), nullptr);
    EXPECT_NE(w.FindByPath("SecondRoot", true), nullptr);
}

TEST_F(SceneTest, AnUnknownSceneIsLoggedAndNothingChanges) {
    h.LoadScene("First");
    ZanpoTest::LogCapture logs;
    SceneManager::LoadScene("Nowhere");
    h.Step();
    EXPECT_EQ(logs.Count("Scene \"Nowhere\" is not registered; it cannot be loaded"), 1);
    EXPECT_NE(w.FindByPath("FirstRoot", true), nullptr);
}

class Counter : public Component {
public:
    int count = 0;
    // Starts at -1 so that a component that never woke differs from one that woke with a count of
    // 0.
    int countAtAwake = -1;
    void Awake() override { countAtAwake = count; }
};

TEST_F(SceneTest, TemplatesAreBuiltByPathAndCopiedWithTheirValues) {
    w.Resources().RegisterPrefab("Prefabs/Effects/Test/Spark", [](GameObject& root) {
        root.AddComponent<Counter>().count = 3;
        GameObject& child = root.world().CreateUiObject("Glow", &root.transform());
        child.rectTransform()->SetAnchoredPosition({4, 5});
    });
    // Has no Counter, so the typed folder lookup must leave it out and return one template, not
    // two.
    w.Resources().RegisterPrefab("Prefabs/Effects/Test/Plain", [](GameObject&) {});
    const auto templates = w.Resources().LoadAllTemplates<Counter>("Prefabs/Effects/Test");
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]->count, 3);
    EXPECT_EQ(templates[0]->countAtAwake, -1);  // a template never wakes
    EXPECT_EQ(w.FindObjectsOfType<Counter>(true).size(), 0u);

    GameObject& parent = w.CreateUiObject("Parent");
    Counter* copy = Instantiate(*templates[0], &parent.transform());
    ASSERT_NE(copy, nullptr);
    // The copy had its 3 before Awake ran; values copied after waking would leave 0 here.
    EXPECT_EQ(copy->countAtAwake, 3);
    EXPECT_EQ(copy->transform().Parent(), &parent.transform());
    EXPECT_EQ(copy->gameObject().name(), "Spark");
    EXPECT_EQ(w.FindByPath("Parent/Spark/Glow", true)->rectTransform()->AnchoredPosition(), (Vector2{4, 5}));
    // Loading a scene keeps the templates.
    h.LoadScene("First");
    EXPECT_EQ(w.Resources().LoadAllTemplates<Counter>("Prefabs/Effects/Test").size(), 1u);
}

class ResourceTest : public ::testing::Test {
protected:
    // The test's name is part of the folder, so the tests don't share files. It can be read here
    // because the fixture is built while its test is already current.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("zanpo_res_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        std::filesystem::create_directories(root / "Sdb/Common/Deeper");
        // The temporary stream closes at the end of the statement, so the content is written out
        // before a test reads it.
        std::ofstream(root / "Sdb/Common/GameSetting.json") << "{\"a\":1}";
        std::ofstream(root / "Sdb/Common/Deeper/Extra.txt") << "extra";
        std::ofstream(root / "Sdb/Common/skip.png") << "not text";
        std::ofstream(root / "secret.txt") << "outside";
    }
    void TearDown() override { std::filesystem::remove_all(root); }
};

TEST_F(ResourceTest, RefusesAbsolutePathsAndParentFolders) {
    // The resource root is the Sdb subfolder, which puts secret.txt one level above it, where
    // "../secret" points.
    Harness h(HarnessOptions{1.0 / 64, {1920, 1080}, (root / "Sdb").string()});
    const char* refused[] = {"/etc/passwd", "../secret", "Common/../../secret", "..", "C:/x", "a\\b", ""};
    for (const char* path : refused) {
        // A new capture for each path, so the count of 1 belongs to this path alone.
        ZanpoTest::LogCapture logs;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_EQ(logs.Count("Resources: refused path", false), 1) << path;
    }
    EXPECT_NE(Resources::Load<TextAsset>("Common/GameSetting"), nullptr);
    EXPECT_NE(Resources::Load<TextAsset>("./Common/GameSetting"), nullptr);
}

TEST_F(ResourceTest, LoadsByPathAndWholeFoldersAndUnloadsUnused) {
    Harness h(HarnessOptions{1.0 / 64, {1920, 1080}, root.string()});
    const auto setting = Resources::Load<TextAsset>("Sdb/Common/GameSetting");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->text(), "{\"a\":1}");
    EXPECT_EQ(setting->name(), "GameSetting");
    EXPECT_EQ(Resources::Load<TextAsset>("Sdb/Common/Missing"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Sdb/Common/skip"), nullptr);  // no sprite loader in the core

    auto all = Resources::LoadAll<TextAsset>("Sdb/Common");
    ASSERT_EQ(all.size(), 2u);
    // Subfolders are searched too, the results come in path order, and skip.png is not among them.
    EXPECT_EQ(all[0]->path(), "Sdb/Common/Deeper/Extra");
    EXPECT_EQ(all[1]->path(), "Sdb/Common/GameSetting");

    h.world().Resources().Add("Sprites/sp_ingame/back", std::make_shared<Sprite>("back", Vector2{10, 20}));
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/sp_ingame/back")->Size(), (Vector2{10, 20}));

    all.clear();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);  // Extra; GameSetting is still held here
    // Only GameSetting is left in the count; the sprite added by hand shows up neither here nor
    // among the unloaded.
    EXPECT_EQ(h.world().Resources().LoadedCount(), 1u);
}

}  // namespace
