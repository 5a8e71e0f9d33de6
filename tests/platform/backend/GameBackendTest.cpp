// The hosted game backend's stand-ins: the local one on SQLite and the scripted fake. Both answer on the
// main thread a few frames after the call, and the client's state (initialised, the logged-in account,
// its nickname) changes only when a successful answer arrives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/harness/Harness.h"
#include "platform/backend/FakeGameBackend.h"
#include "platform/backend/LocalGameBackend.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Platform::BackendResult;
using Platform::FakeGameBackend;
using Platform::IGameBackend;
using Platform::LocalGameBackend;

// The one answer of a call, once it has come.
struct Answer {
    // Empty until the answer arrives, which lets a test tell "not yet answered" from a failure.
    std::optional<BackendResult> result;
    // The callback holds a pointer to this object, so an Answer has to stay in place and alive
    // until the call is answered. A second answer would replace the first.
    Platform::BackendCallback Callback() {
        return [this](const BackendResult& r) { result = r; };
    }
    // Gives "none" while there is no answer, so a comparison with a status code fails cleanly
    // instead of reading an empty optional.
    std::string Status() const { return result ? result->statusCode : std::string("none"); }
};

// The backends are locals of the tests, so they are gone before the folder and the harness of the
// fixture are taken down.
struct LocalBackendTest : ::testing::Test {
    Runtime::Harness h;
    ZanpoTest::TempFolder folder;

    // Backends made with different device names share one database. They act as two devices on the
    // same server, while the same name stands for the same device started again.
    LocalGameBackend::Options Options(const std::string& device = "device.json") {
        LocalGameBackend::Options o;
        o.database = folder / "server" / "backend.sqlite3";
        o.deviceFile = folder / device;
        o.passwordIterations = 16;
        return o;
    }

    // Initialises the backend, stepping until it has answered.
    void Start(IGameBackend& backend) {
        // An optional and not a plain bool, because an answer of false has to differ from no
        // answer. The ASSERTs end this helper alone; the calling test goes on after a failure.
        std::optional<bool> done;
        backend.Initialize([&](bool ok) { done = ok; });
        ASSERT_TRUE(h.StepUntil([&] { return done.has_value(); }, 10));
        ASSERT_TRUE(*done);
    }
    // Makes the call and steps until it has answered; the status code.
    template <class Call>
    BackendResult Run(Call call) {
        // Each call gets a fresh Answer, so the status of an earlier call cannot be taken for this
        // one's. The checks are EXPECTs because an ASSERT cannot be used in a function that
        // returns a value; without an answer the caller gets a default result.
        Answer a;
        call(a.Callback());
        EXPECT_FALSE(a.result) << "answered inside the call";
        EXPECT_TRUE(h.StepUntil([&] { return a.result.has_value(); }, 10));
        return a.result.value_or(BackendResult{});
    }
    // Two players of the machine, each logged in with the guest account of its own device.
    void StartGuests(LocalGameBackend& a, LocalGameBackend& b) {
        Start(a);
        Start(b);
        // 201 means a new account was made: neither device file exists yet, so the two guests are
        // different accounts.
        ASSERT_EQ(Run([&](auto cb) { a.GuestLogin(cb); }).statusCode, "201");
        ASSERT_EQ(Run([&](auto cb) { b.GuestLogin(cb); }).statusCode, "201");
    }
};

// Uses the raw calls rather than Start, because the moments between call and answer are the
// subject here.
TEST_F(LocalBackendTest, CallsBeforeTheInitialisationFailAndTheStateChangesOnlyWhenTheAnswerComes) {
    LocalGameBackend backend(Options());
    // Even this refusal comes through the callback some frames later, as Run checks.
    EXPECT_EQ(Run([&](auto cb) { backend.GuestLogin(cb); }).statusCode, "503");

    std::optional<bool> done;
    backend.Initialize([&](bool ok) { done = ok; });
    EXPECT_FALSE(backend.IsInitialized()) << "initialised only when the answer comes";
    // One frame is too short for the answer, so code that waits a single frame would still find
    // the backend uninitialised.
    h.Step();
    EXPECT_FALSE(done.has_value());
    ASSERT_TRUE(h.StepUntil([&] { return done.has_value(); }, 10));
    EXPECT_TRUE(*done);
    EXPECT_TRUE(backend.IsInitialized());

    Answer signUp;
    // A successful sign-up also logs the new account in; no separate login follows.
    backend.CustomSignUp("player-one", "secret", signUp.Callback());
    EXPECT_FALSE(backend.IsLoggedIn()) << "logged in only when the answer comes";
    ASSERT_TRUE(h.StepUntil([&] { return signUp.result.has_value(); }, 10));
    EXPECT_EQ(signUp.Status(), "201");
    EXPECT_TRUE(backend.IsLoggedIn());
    EXPECT_FALSE(backend.AccountInDate().empty());
    EXPECT_EQ(backend.Nickname(), "");
}

// Walks one client through refusals and successes in turn. The order matters, as the later codes
// depend on the account made and logged in before them.
TEST_F(LocalBackendTest, AccountsSignUpLogInAndKeepTheGuestOfTheDevice) {
    LocalGameBackend backend(Options());
    Start(backend);
    // An unknown name gets the same 401 as the wrong password further down, so the code does not
    // tell the two apart.
    EXPECT_EQ(Run([&](auto cb) { backend.CustomLogin("nobody", "pw", cb); }).statusCode, "401");
    EXPECT_EQ(Run([&](auto cb) { backend.UpdateNickname("name", cb); }).statusCode, "401") << "not logged in";
    EXPECT_EQ(Run([&](auto cb) { backend.CustomSignUp(" padded", "pw", cb); }).statusCode, "400");
    EXPECT_EQ(Run([&](auto cb) { backend.CustomSignUp("player", "", cb); }).statusCode, "400");
    EXPECT_EQ(Run([&](auto cb) { backend.CustomSignUp("player", "pw", cb); }).statusCode, "201");
    const std::string player = backend.AccountInDate();
    // The name is taken, whatever the password, and the player stays logged in with the account
    // from before.
    EXPECT_EQ(Run([&](auto cb) { backend.CustomSignUp("player", "other", cb); }).statusCode, "409");
    EXPECT_EQ(Run([&](auto cb) { backend.CustomLogin("player", "wrong", cb); }).statusCode, "401");
    EXPECT_EQ(backend.AccountInDate(), player) << "a failed login changes nothing";
    EXPECT_EQ(Run([&](auto cb) { backend.CustomLogin("player", "pw", cb); }).statusCode, "200");
    EXPECT_EQ(backend.AccountInDate(), player);

    // A guest login while a player is logged in replaces that account in the client's state.
    EXPECT_EQ(Run([&](auto cb) { backend.GuestLogin(cb); }).statusCode, "201");
    const std::string guest = backend.AccountInDate();
    EXPECT_NE(guest, player);
    // Same database and same device file, but a new object. It answers 200 and not 201, because
    // the stored key leads back to the existing guest.
    LocalGameBackend again(Options());
    Start(again);
    EXPECT_EQ(Run([&](auto cb) { again.GuestLogin(cb); }).statusCode, "200");
    EXPECT_EQ(again.AccountInDate(), guest) << "the device keeps its guest account";
}

TEST_F(LocalBackendTest, AnUnreadableDeviceFileIsKeptAsideAndOneThatCannotBeMovedStaysAsItIs) {
    ZanpoTest::LogCapture log;
    // Valid JSON, but with a key that is not accepted; the file is treated like one that cannot be
    // parsed.
    std::ofstream(folder / "device.json") << "{\"guestKey\": \"short\"}";
    LocalGameBackend backend(Options());
    Start(backend);
    EXPECT_EQ(Run([&](auto cb) { backend.GuestLogin(cb); }).statusCode, "201") << "a new guest";
    EXPECT_EQ(log.Count("cannot be read; it was moved to", false), 1) << log.Joined();
    int kept = 0;
    // The moved file has an ending that the test does not know, so it is found by the start of its
    // name: rfind with position 0 matches there alone. The content must be the old bytes,
    // unchanged.
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
        if (e.path().filename().string().rfind("device.json.unreadable-", 0) == 0) {
            std::ifstream in(e.path());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"guestKey\": \"short\"}");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);

    // A name too long for any name beside it: the file cannot be moved, so no new key goes over it.
    const std::string longName = std::string(240, 'd') + ".json";
    // The name has 245 characters, and ".unreadable-" alone adds 12. That makes 257, above the 255
    // that common file systems allow.
    std::ofstream(folder / longName) << "not json";
    LocalGameBackend stuck(Options(longName));
    Start(stuck);
    // The login fails rather than writing a new key over the file, since that would destroy the
    // old content.
    EXPECT_EQ(Run([&](auto cb) { stuck.GuestLogin(cb); }).statusCode, "500");
    std::ifstream in(folder / longName);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not json");
    EXPECT_EQ(log.Count("stays where it is", false), 1) << log.Joined();
}

// Follows a nickname from its delayed arrival in the client's state through the refusals to the
// search by another player.
TEST_F(LocalBackendTest, NicknamesAreUniqueCleanAndFoundByName) {
    LocalGameBackend a(Options("a.json"));
    LocalGameBackend b(Options("b.json"));
    StartGuests(a, b);

    Answer update;
    a.UpdateNickname("고수", update.Callback());
    EXPECT_EQ(a.Nickname(), "") << "the nickname changes when the answer comes";
    ASSERT_TRUE(h.StepUntil([&] { return update.result.has_value(); }, 10));
    EXPECT_EQ(update.Status(), "204");
    EXPECT_EQ(a.Nickname(), "고수");
    // The name belongs to the other account on the shared database; the next two are refused for
    // their form, a tab and a length of 21 characters.
    EXPECT_EQ(Run([&](auto cb) { b.UpdateNickname("고수", cb); }).statusCode, "409");
    EXPECT_EQ(Run([&](auto cb) { b.UpdateNickname("tab\tname", cb); }).statusCode, "400");
    EXPECT_EQ(Run([&](auto cb) { b.UpdateNickname(std::string(21, 'x'), cb); }).statusCode, "400");
    EXPECT_EQ(b.Nickname(), "");

    const BackendResult found = Run([&](auto cb) { b.GetUserInfoByNickname("고수", cb); });
    ASSERT_EQ(found.statusCode, "200");
    ASSERT_EQ(found.Rows().size(), 1u);
    // The inDate of the row is the account's identifier, the same value that SendMessage takes as
    // its receiver.
    EXPECT_EQ(Platform::BackendRows::Text(found.Rows()[0], "inDate"), a.AccountInDate());
    EXPECT_EQ(Platform::BackendRows::Text(found.Rows()[0], "nickname"), "고수");
    EXPECT_EQ(Run([&](auto cb) { b.GetUserInfoByNickname("아무개", cb); }).statusCode, "404");
    // The searching player has no nickname at this point. An empty search must not match such
    // nameless accounts.
    EXPECT_EQ(Run([&](auto cb) { b.GetUserInfoByNickname("", cb); }).statusCode, "404");
}

// Sends from one player to the other, then tries reading and deleting from both sides.
TEST_F(LocalBackendTest, MessagesReachTheirReceiverWhoAloneReadsAndDeletesThem) {
    LocalGameBackend a(Options("a.json"));
    LocalGameBackend b(Options("b.json"));
    StartGuests(a, b);
    // Set before sending, so that the message has a sender's nickname to show.
    ASSERT_EQ(Run([&](auto cb) { a.UpdateNickname("보낸이", cb); }).statusCode, "204");

    // The first three sends are refused for different reasons: a message to oneself, an unknown
    // receiver and an empty text. None of them may turn up in the lists below.
    EXPECT_EQ(Run([&](auto cb) { a.SendMessage(a.AccountInDate(), "hi", cb); }).statusCode, "400");
    EXPECT_EQ(Run([&](auto cb) { a.SendMessage("no-such-account", "hi", cb); }).statusCode, "404");
    EXPECT_EQ(Run([&](auto cb) { a.SendMessage(b.AccountInDate(), "", cb); }).statusCode, "400");
    // A line break is allowed in a message, though a tab is refused in a nickname.
    EXPECT_EQ(Run([&](auto cb) { a.SendMessage(b.AccountInDate(), "line\nnext", cb); }).statusCode, "201");

    EXPECT_EQ(Run([&](auto cb) { a.GetReceivedMessageList(cb); }).Rows().size(), 0u);
    const BackendResult list = Run([&](auto cb) { b.GetReceivedMessageList(cb); });
    ASSERT_EQ(list.statusCode, "200");
    ASSERT_EQ(list.Rows().size(), 1u);
    const auto& row = list.Rows()[0];
    EXPECT_EQ(Platform::BackendRows::Text(row, "content"), "line\nnext");
    EXPECT_EQ(Platform::BackendRows::Text(row, "senderNickname"), "보낸이");
    EXPECT_EQ(Platform::BackendRows::Text(row, "senderInDate"), a.AccountInDate());
    EXPECT_EQ(Platform::BackendRows::Bool(row, "isRead"), false);
    // A message is addressed by its own inDate. The list was read before the message itself, so
    // isRead is still false there.
    const std::string id = Platform::BackendRows::Text(row, "inDate").value_or("");

    // The sender gets the same 404 as for a message that does not exist.
    EXPECT_EQ(Run([&](auto cb) { a.GetReceivedMessage(id, cb); }).statusCode, "404") << "not its receiver";
    const BackendResult read = Run([&](auto cb) { b.GetReceivedMessage(id, cb); });
    ASSERT_EQ(read.statusCode, "200");
    // Fetching the message marks it as read, and the answer to that very call already says so.
    EXPECT_EQ(Platform::BackendRows::Bool(read.Row(), "isRead"), true);
    EXPECT_EQ(Run([&](auto cb) { a.DeleteReceivedMessage(id, cb); }).statusCode, "404");
    EXPECT_EQ(Run([&](auto cb) { b.DeleteReceivedMessage(id, cb); }).statusCode, "204");
    // Deleting is not repeatable: the second attempt finds nothing and answers 404.
    EXPECT_EQ(Run([&](auto cb) { b.DeleteReceivedMessage(id, cb); }).statusCode, "404");
    EXPECT_EQ(Run([&](auto cb) { b.GetReceivedMessageList(cb); }).Rows().size(), 0u);
}

TEST_F(LocalBackendTest, GameLogsTakeCleanTypesAndKeys) {
    LocalGameBackend backend(Options());
    Start(backend);
    // The same log is accepted after the login, so the 401 comes from the missing account and not
    // from the content.
    EXPECT_EQ(Run([&](auto cb) { backend.InsertLog("Referral", {{"code", "1"}}, cb); }).statusCode, "401");
    ASSERT_EQ(Run([&](auto cb) { backend.GuestLogin(cb); }).statusCode, "201");
    EXPECT_EQ(Run([&](auto cb) { backend.InsertLog("Referral", {{"code", "1"}}, cb); }).statusCode, "204");
    // From here each call breaks one rule: an empty type, a key that begins with a space, and a
    // value that is not valid UTF-8.
    EXPECT_EQ(Run([&](auto cb) { backend.InsertLog("", {}, cb); }).statusCode, "400");
    EXPECT_EQ(Run([&](auto cb) { backend.InsertLog("Referral", {{" key", "1"}}, cb); }).statusCode, "400");
    EXPECT_EQ(Run([&](auto cb) { backend.InsertLog("Referral", {{"code", "\xFF"}}, cb); }).statusCode, "400");
}

TEST(FakeBackendTest, ScriptedAnswersComeLaterAndOnlyASuccessChangesTheClientsState) {
    Runtime::Harness h;
    FakeGameBackend backend;
    // Sets what a later successful login will bring; the client's account and nickname stay empty
    // until then.
    backend.SetLoginAccount("account-1", "닉");
    std::optional<bool> done;
    backend.Initialize([&](bool ok) { done = ok; });
    EXPECT_FALSE(backend.IsInitialized());
    ASSERT_TRUE(h.StepUntil([&] { return done.has_value(); }, 10));
    EXPECT_TRUE(backend.IsInitialized());

    // The scripted failure serves one call. The second guest login below gets the ordinary success
    // again.
    backend.Script(FakeGameBackend::Op::GuestLogin, BackendResult::Failure("500", "InternalServerError", ""));
    Answer failed;
    backend.GuestLogin(failed.Callback());
    ASSERT_TRUE(h.StepUntil([&] { return failed.result.has_value(); }, 10));
    EXPECT_FALSE(backend.IsLoggedIn());
    EXPECT_EQ(backend.AccountInDate(), "");

    Answer login;
    backend.GuestLogin(login.Callback());
    EXPECT_FALSE(backend.IsLoggedIn());
    ASSERT_TRUE(h.StepUntil([&] { return login.result.has_value(); }, 10));
    EXPECT_TRUE(backend.IsLoggedIn());
    EXPECT_EQ(backend.AccountInDate(), "account-1");
    EXPECT_EQ(backend.Nickname(), "닉");

    // Silence also covers a single call: the first UpdateNickname is never answered, the next one
    // is.
    backend.Silence(FakeGameBackend::Op::UpdateNickname);
    Answer silent;
    backend.UpdateNickname("never", silent.Callback());
    h.Step(10);
    EXPECT_FALSE(silent.result.has_value());
    Answer update;
    backend.UpdateNickname("새 닉", update.Callback());
    ASSERT_TRUE(h.StepUntil([&] { return update.result.has_value(); }, 10));
    EXPECT_EQ(backend.Nickname(), "새 닉");
    // The log holds calls and not answers, so the failed login and the silent update are in it
    // too.
    EXPECT_EQ(backend.CallLog(),
              "Initialize() GuestLogin() GuestLogin() UpdateNickname(never) UpdateNickname(새 닉)");
}

}  // namespace

namespace {

// Three requests go in together, the first scripted to fail, and the answers must still come in
// the order of the calls.
TEST(BackendSendQueueTest, RunsOneRequestAtATimeInOrderAndGoesOnAfterAFailure) {
    Runtime::Harness h;
    FakeGameBackend backend;
    backend.Script(FakeGameBackend::Op::GetReceivedMessageList,
                   BackendResult::Failure("500", "InternalServerError", ""), 3);
    std::vector<std::string> answers;
    auto note = [&](std::string what) {
        // The text is captured by copy because it is a parameter that ends with note; the list is
        // captured by reference so that all answers meet in one place.
        return [&answers, what](const BackendResult& r) { answers.push_back(what + " " + r.statusCode); };
    };
    Platform::BackendSendQueue queue(backend);
    queue.GetReceivedMessageList(note("list"));
    queue.DeleteReceivedMessage("m-1", note("delete"));
    queue.UpdateNickname("잔포", note("nickname"));
    // The request already sent counts as well: one is with the backend and two are waiting.
    EXPECT_EQ(queue.Count(), 3u);
    EXPECT_EQ(backend.Calls().size(), 1u) << "the next waits for the answer of the first";
    ASSERT_TRUE(h.StepUntil([&] { return answers.size() == 3; }, 30));
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_EQ(answers[0], "list 500");
    // Only the start of the text is compared. The test is about order and about going on after the
    // 500, and leaves the status of these two open.
    EXPECT_EQ(answers[1].rfind("delete ", 0), 0u);
    EXPECT_EQ(answers[2].rfind("nickname ", 0), 0u);

    backend.Silence(FakeGameBackend::Op::GetReceivedMessage);
    queue.GetReceivedMessage("m-2", note("silent"));
    queue.UpdateNickname("after", note("after"));
    h.Step(20);
    // The silent request still counts as running, so "after" is never sent, however many frames
    // pass. The queue has no time limit that would free it within these 20 frames.
    EXPECT_EQ(queue.Count(), 2u) << "a request that never answers holds the ones behind it";
}

}  // namespace
