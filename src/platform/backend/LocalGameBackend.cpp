#include "platform/backend/LocalGameBackend.h"

#include <sqlite3.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "base/WallClock.h"
#include "platform/backend/PasswordHash.h"
#include "platform/core/LocalFiles.h"
#include "platform/core/ServiceSettings.h"

namespace Platform {

using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using json = nlohmann::json;

namespace {

// One prepared statement with bound parameters; finalized when it goes away.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt_ != nullptr; }
    Statement& Bind(int index, const std::string& text) {
        if (stmt_ != nullptr) {
            sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement& BindInt(int index, long long value) {
        if (stmt_ != nullptr) {
            sqlite3_bind_int64(stmt_, index, value);
        }
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return stmt_ != nullptr ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::string Text(int column) const {
        const unsigned char* p = sqlite3_column_text(stmt_, column);
        return p != nullptr ? std::string(reinterpret_cast<const char*>(p),
                                          static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                            : std::string();
    }
    long long Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    int Changes() const { return sqlite3_changes(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  inDate TEXT PRIMARY KEY,
  customId TEXT UNIQUE,
  passwordRecord TEXT,
  guestKeyHash TEXT UNIQUE,
  nickname TEXT UNIQUE,
  createdAt TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS gameLogs(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  accountInDate TEXT NOT NULL,
  logType TEXT NOT NULL,
  params TEXT NOT NULL,
  createdAt TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS messages(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  inDate TEXT NOT NULL UNIQUE,
  senderInDate TEXT NOT NULL,
  senderNickname TEXT NOT NULL,
  receiverInDate TEXT NOT NULL,
  content TEXT NOT NULL,
  isRead INTEGER NOT NULL DEFAULT 0,
  isReceiverDelete INTEGER NOT NULL DEFAULT 0,
  isSenderDelete INTEGER NOT NULL DEFAULT 0,
  sentAt TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS messagesByReceiver ON messages(receiverInDate, isReceiverDelete);
)sql";

BackendResult Internal(sqlite3* db) {
    Log::Error(std::string("Local backend: database error: ") + sqlite3_errmsg(db));
    return BackendResult::Failure("500", "InternalServerError", "the server failed");
}

BackendResult BadParameter(const std::string& what) {
    return BackendResult::Failure("400", "BadParameterException", "bad " + what);
}

// Valid UTF-8 without control characters, at most maxChars characters; with noOuterSpace also no
// white space at either end.
bool IsCleanText(const std::string& text, std::size_t maxChars, bool noOuterSpace) {
    if (text.empty()) {
        return false;
    }
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = DEZoveDaz::Util::Utf8::SequenceLength(text, i);
        if (len == 0) {
            return false;
        }
        const char32_t cp = DEZoveDaz::Util::Utf8::Decode(text, i);
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) {
            if (!(cp == '\n' && !noOuterSpace)) {
                return false;
            }
        }
        i += len;
        ++chars;
    }
    if (noOuterSpace) {
        auto isSpace = [](char ch) { return ch == ' ' || ch == '\t'; };
        if (isSpace(text.front()) || isSpace(text.back()) || text.rfind("\xE3\x80\x80", 0) == 0 ||
            (text.size() >= 3 && text.compare(text.size() - 3, 3, "\xE3\x80\x80") == 0)) {
            return false;
        }
    }
    return chars <= maxChars;
}

json MessageRow(const Statement& s) {
    // columns: inDate, senderInDate, senderNickname, content, isRead, isReceiverDelete, isSenderDelete,
    // sentAt
    return json{{"inDate", BackendRows::TextValue(s.Text(0))},
                {"senderInDate", BackendRows::TextValue(s.Text(1))},
                {"senderNickname", BackendRows::TextValue(s.Text(2))},
                {"content", BackendRows::TextValue(s.Text(3))},
                {"isRead", BackendRows::BoolValue(s.Int(4) != 0)},
                {"isReceiverDelete", BackendRows::BoolValue(s.Int(5) != 0)},
                {"isSenderDelete", BackendRows::BoolValue(s.Int(6) != 0)},
                {"sentDate", BackendRows::TextValue(s.Text(7))}};
}

constexpr const char* kMessageColumns =
    "inDate, senderInDate, senderNickname, content, isRead, isReceiverDelete, isSenderDelete, sentAt";

}  // namespace

LocalGameBackend::LocalGameBackend(Options options) : options_(std::move(options)) {}

LocalGameBackend::~LocalGameBackend() {
    if (db_ != nullptr) {
        sqlite3_close(db_);
    }
}

void LocalGameBackend::Answer(BackendCallback onAnswer, BackendResult result) {
    answers_.AfterFrames(options_.answerFrames, [onAnswer = std::move(onAnswer), result = std::move(result)] {
        if (onAnswer) {
            onAnswer(result);
        }
    });
}

void LocalGameBackend::AnswerLogin(BackendCallback onAnswer, BackendResult result,
                                   std::optional<Account> account) {
    answers_.AfterFrames(options_.answerFrames, [this, onAnswer = std::move(onAnswer),
                                                 result = std::move(result), account = std::move(account)] {
        if (result.IsSuccess() && account) {
            accountInDate_ = account->inDate;
            nickname_ = account->nickname;
        }
        if (onAnswer) {
            onAnswer(result);
        }
    });
}

std::optional<BackendResult> LocalGameBackend::Refusal(bool needsLogin) const {
    if (!initialized_ || db_ == nullptr) {
        return BackendResult::Failure("503", "ServiceUnavailableException", "the backend is not initialised");
    }
    if (needsLogin && accountInDate_.empty()) {
        return BackendResult::Failure("401", "BadUnauthorizedException", "not logged in");
    }
    return std::nullopt;
}

std::string LocalGameBackend::NewInDate() const {
    std::string t = WallClock::LocalNow().ToString();
    if (t.size() > 10) {
        t[10] = 'T';
    }
    return t + "-" + PasswordHash::ToHex(PasswordHash::RandomBytes(6));
}

void LocalGameBackend::Initialize(std::function<void(bool success)> onDone) {
    bool ok = db_ != nullptr;
    if (!ok) {
        std::string error;
        const bool folderOk = [&] {
            std::error_code ec;
            if (!options_.database.parent_path().empty()) {
                std::filesystem::create_directories(options_.database.parent_path(), ec);
            }
            return !ec;
        }();
        sqlite3* db = nullptr;
        if (folderOk && sqlite3_open_v2(options_.database.c_str(), &db,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            ok = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                              nullptr) == SQLITE_OK &&
                 sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        if (ok) {
            db_ = db;
        } else {
            Log::Error("Local backend: cannot open the database " + options_.database.string() + ": " +
                       (db != nullptr ? sqlite3_errmsg(db) : "no folder"));
            sqlite3_close(db);
        }
    }
    answers_.AfterFrames(options_.answerFrames, [this, ok, onDone = std::move(onDone)] {
        initialized_ = ok;
        if (onDone) {
            onDone(ok);
        }
    });
}

void LocalGameBackend::CustomLogin(const std::string& id, const std::string& password,
                                   BackendCallback onAnswer) {
    if (auto refused = Refusal(false)) {
        return Answer(std::move(onAnswer), *refused);
    }
    if (!IsCleanText(id, 128, true) || password.empty() || password.size() > 256) {
        return Answer(std::move(onAnswer), BadParameter("customId or password"));
    }
    Statement s(db_, "SELECT inDate, passwordRecord, ifnull(nickname, '') FROM accounts WHERE customId = ?1");
    const int rc = s.Bind(1, id).Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    if (rc == SQLITE_DONE || !PasswordHash::Verify(password, s.Text(1))) {
        return Answer(std::move(onAnswer),
                      BackendResult::Failure("401", "BadUnauthorizedException", "bad customId or password"));
    }
    AnswerLogin(std::move(onAnswer), BackendResult::Success("200"), Account{s.Text(0), s.Text(2)});
}

void LocalGameBackend::CustomSignUp(const std::string& id, const std::string& password,
                                    BackendCallback onAnswer) {
    if (auto refused = Refusal(false)) {
        return Answer(std::move(onAnswer), *refused);
    }
    if (!IsCleanText(id, 128, true) || password.empty() || password.size() > 256) {
        return Answer(std::move(onAnswer), BadParameter("customId or password"));
    }
    const std::string inDate = NewInDate();
    Statement s(db_,
                "INSERT INTO accounts(inDate, customId, passwordRecord, createdAt) VALUES(?1, ?2, ?3, ?4)");
    s.Bind(1, inDate)
        .Bind(2, id)
        .Bind(3, PasswordHash::MakeRecord(password, options_.passwordIterations))
        .Bind(4, WallClock::LocalNow().ToString());
    const int rc = s.Step();
    if (rc == SQLITE_CONSTRAINT) {
        return Answer(std::move(onAnswer),
                      BackendResult::Failure("409", "DuplicatedParameterException", "duplicated customId"));
    }
    if (rc != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    AnswerLogin(std::move(onAnswer), BackendResult::Success("201"), Account{inDate, ""});
}

std::optional<std::string> LocalGameBackend::LoadOrMakeGuestKey(std::string& error) {
    const std::optional<std::string> text = LocalFiles::ReadWhole(options_.deviceFile, error, 4096);
    if (text) {
        const json j = json::parse(*text, nullptr, false);
        if (j.is_object() && j.contains("guestKey") && j["guestKey"].is_string()) {
            const std::string key = j["guestKey"].get<std::string>();
            if (key.size() == 64 && PasswordHash::FromHex(key)) {
                return key;
            }
        }
        // Keep the unreadable file for whoever looks into it, and start a new guest account.
        std::filesystem::path aside = options_.deviceFile;
        aside += ".unreadable." + WallClock::LocalNow().ToString().substr(0, 10);
        std::error_code ec;
        std::filesystem::rename(options_.deviceFile, aside, ec);
        Log::Error("Local backend: the device file " + options_.deviceFile.string() +
                   " cannot be read; it was moved to " + aside.string() + " and a new guest account starts");
    } else if (!error.empty()) {
        return std::nullopt;
    }
    const std::string key = PasswordHash::ToHex(PasswordHash::RandomBytes(32));
    if (!LocalFiles::WriteAtomically(options_.deviceFile, json{{"guestKey", key}}.dump(), error)) {
        return std::nullopt;
    }
    return key;
}

void LocalGameBackend::GuestLogin(BackendCallback onAnswer) {
    if (auto refused = Refusal(false)) {
        return Answer(std::move(onAnswer), *refused);
    }
    std::string error;
    const std::optional<std::string> key = LoadOrMakeGuestKey(error);
    if (!key) {
        Log::Error("Local backend: no guest key: " + error);
        return Answer(std::move(onAnswer),
                      BackendResult::Failure("500", "InternalServerError", "the guest key cannot be kept"));
    }
    const std::string keyHash = PasswordHash::ToHex(PasswordHash::Sha256(*key));
    {
        Statement s(db_, "SELECT inDate, ifnull(nickname, '') FROM accounts WHERE guestKeyHash = ?1");
        const int rc = s.Bind(1, keyHash).Step();
        if (rc == SQLITE_ROW) {
            return AnswerLogin(std::move(onAnswer), BackendResult::Success("200"),
                               Account{s.Text(0), s.Text(1)});
        }
        if (rc != SQLITE_DONE) {
            return Answer(std::move(onAnswer), Internal(db_));
        }
    }
    const std::string inDate = NewInDate();
    Statement insert(db_, "INSERT INTO accounts(inDate, guestKeyHash, createdAt) VALUES(?1, ?2, ?3)");
    if (insert.Bind(1, inDate).Bind(2, keyHash).Bind(3, WallClock::LocalNow().ToString()).Step() !=
        SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    AnswerLogin(std::move(onAnswer), BackendResult::Success("201"), Account{inDate, ""});
}

void LocalGameBackend::UpdateNickname(const std::string& nickname, BackendCallback onAnswer) {
    if (auto refused = Refusal(true)) {
        return Answer(std::move(onAnswer), *refused);
    }
    if (!IsCleanText(nickname, kMaxNicknameLength, true)) {
        return Answer(std::move(onAnswer), BadParameter("nickname"));
    }
    Statement s(db_, "UPDATE accounts SET nickname = ?1 WHERE inDate = ?2");
    const int rc = s.Bind(1, nickname).Bind(2, accountInDate_).Step();
    if (rc == SQLITE_CONSTRAINT) {
        return Answer(std::move(onAnswer),
                      BackendResult::Failure("409", "DuplicatedParameterException", "duplicated nickname"));
    }
    if (rc != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    const std::string account = accountInDate_;
    answers_.AfterFrames(options_.answerFrames, [this, account, nickname, onAnswer = std::move(onAnswer)] {
        if (accountInDate_ == account) {
            nickname_ = nickname;
        }
        if (onAnswer) {
            onAnswer(BackendResult::Success("204"));
        }
    });
}

void LocalGameBackend::GetUserInfoByNickname(const std::string& nickname, BackendCallback onAnswer) {
    if (auto refused = Refusal(true)) {
        return Answer(std::move(onAnswer), *refused);
    }
    if (!IsCleanText(nickname, kMaxNicknameLength, false)) {
        return Answer(std::move(onAnswer),
                      BackendResult::Failure("404", "NotFoundException", "no such nickname"));
    }
    Statement s(db_, "SELECT inDate, nickname FROM accounts WHERE nickname = ?1");
    const int rc = s.Bind(1, nickname).Step();
    if (rc == SQLITE_DONE) {
        return Answer(std::move(onAnswer),
                      BackendResult::Failure("404", "NotFoundException", "no such nickname"));
    }
    if (rc != SQLITE_ROW) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    json row{{"inDate", BackendRows::TextValue(s.Text(0))}, {"nickname", BackendRows::TextValue(s.Text(1))}};
    Answer(std::move(onAnswer), BackendResult::Success("200", json{{"rows", json::array({row})}}));
}

void LocalGameBackend::InsertLog(const std::string& logType,
                                 const std::vector<std::pair<std::string, std::string>>& params,
                                 BackendCallback onAnswer) {
    if (auto refused = Refusal(true)) {
        return Answer(std::move(onAnswer), *refused);
    }
    if (!IsCleanText(logType, 64, true) || params.size() > 32) {
        return Answer(std::move(onAnswer), BadParameter("log"));
    }
    json values = json::object();
    for (const auto& [key, value] : params) {
        if (!IsCleanText(key, 64, true) || value.size() > 1024) {
            return Answer(std::move(onAnswer), BadParameter("log parameter"));
        }
        values[key] = value;
    }
    std::string text;
    try {
        text = values.dump();
    } catch (const json::exception&) {
        return Answer(std::move(onAnswer), BadParameter("log parameter"));  // a value that is not UTF-8
    }
    Statement s(db_,
                "INSERT INTO gameLogs(accountInDate, logType, params, createdAt) VALUES(?1, ?2, ?3, ?4)");
    if (s.Bind(1, accountInDate_)
            .Bind(2, logType)
            .Bind(3, text)
            .Bind(4, WallClock::LocalNow().ToString())
            .Step() != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    Answer(std::move(onAnswer), BackendResult::Success("204"));
}

void LocalGameBackend::SendMessage(const std::string& receiverInDate, const std::string& content,
                                   BackendCallback onAnswer) {
    if (auto refused = Refusal(true)) {
        return Answer(std::move(onAnswer), *refused);
    }
    if (!IsCleanText(content, kMaxContentLength, false)) {
        return Answer(std::move(onAnswer), BadParameter("content"));
    }
    if (receiverInDate == accountInDate_) {
        return Answer(std::move(onAnswer), BadParameter("receiver: a message to oneself"));
    }
    {
        Statement s(db_, "SELECT 1 FROM accounts WHERE inDate = ?1");
        const int rc = s.Bind(1, receiverInDate).Step();
        if (rc == SQLITE_DONE) {
            return Answer(std::move(onAnswer),
                          BackendResult::Failure("404", "NotFoundException", "no such receiver"));
        }
        if (rc != SQLITE_ROW) {
            return Answer(std::move(onAnswer), Internal(db_));
        }
    }
    std::string senderNickname;
    {
        Statement s(db_, "SELECT ifnull(nickname, '') FROM accounts WHERE inDate = ?1");
        if (s.Bind(1, accountInDate_).Step() != SQLITE_ROW) {
            return Answer(std::move(onAnswer), Internal(db_));
        }
        senderNickname = s.Text(0);
    }
    Statement s(db_,
                "INSERT INTO messages(inDate, senderInDate, senderNickname, receiverInDate, content, sentAt) "
                "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    s.Bind(1, NewInDate())
        .Bind(2, accountInDate_)
        .Bind(3, senderNickname)
        .Bind(4, receiverInDate)
        .Bind(5, content)
        .Bind(6, WallClock::LocalNow().ToString());
    if (s.Step() != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    Answer(std::move(onAnswer), BackendResult::Success("201"));
}

void LocalGameBackend::GetReceivedMessageList(BackendCallback onAnswer) {
    if (auto refused = Refusal(true)) {
        return Answer(std::move(onAnswer), *refused);
    }
    const std::string sql =
        std::string("SELECT ") + kMessageColumns +
        " FROM messages WHERE receiverInDate = ?1 AND isReceiverDelete = 0 ORDER BY id LIMIT 100";
    Statement s(db_, sql.c_str());
    s.Bind(1, accountInDate_);
    json rows = json::array();
    int rc = SQLITE_ERROR;
    while ((rc = s.Step()) == SQLITE_ROW) {
        rows.push_back(MessageRow(s));
    }
    if (rc != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    Answer(std::move(onAnswer), BackendResult::Success("200", json{{"rows", std::move(rows)}}));
}

void LocalGameBackend::GetReceivedMessage(const std::string& inDate, BackendCallback onAnswer) {
    if (auto refused = Refusal(true)) {
        return Answer(std::move(onAnswer), *refused);
    }
    Statement mark(
        db_,
        "UPDATE messages SET isRead = 1 WHERE inDate = ?1 AND receiverInDate = ?2 AND isReceiverDelete = 0");
    if (mark.Bind(1, inDate).Bind(2, accountInDate_).Step() != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    if (mark.Changes() == 0) {
        return Answer(std::move(onAnswer),
                      BackendResult::Failure("404", "NotFoundException", "no such message"));
    }
    const std::string sql = std::string("SELECT ") + kMessageColumns + " FROM messages WHERE inDate = ?1";
    Statement s(db_, sql.c_str());
    if (s.Bind(1, inDate).Step() != SQLITE_ROW) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    Answer(std::move(onAnswer), BackendResult::Success("200", json{{"row", MessageRow(s)}}));
}

void LocalGameBackend::DeleteReceivedMessage(const std::string& inDate, BackendCallback onAnswer) {
    if (auto refused = Refusal(true)) {
        return Answer(std::move(onAnswer), *refused);
    }
    Statement s(db_,
                "UPDATE messages SET isReceiverDelete = 1 WHERE inDate = ?1 AND receiverInDate = ?2 AND "
                "isReceiverDelete = 0");
    if (s.Bind(1, inDate).Bind(2, accountInDate_).Step() != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    if (s.Changes() == 0) {
        return Answer(std::move(onAnswer),
                      BackendResult::Failure("404", "NotFoundException", "no such message"));
    }
    Answer(std::move(onAnswer), BackendResult::Success("204"));
}

template <>
std::unique_ptr<IGameBackend> MakeDefaultService<IGameBackend>() {
    const ServiceSettings& s = ServiceSettings::Current();
    LocalGameBackend::Options options;
    options.database = s.backendDatabase;
    options.deviceFile = s.backendDeviceFile;
    return std::make_unique<LocalGameBackend>(std::move(options));
}

}  // namespace Platform
