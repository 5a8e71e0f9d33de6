/*
 * Stores game-log records and passes messages between accounts through the shared database. Each
 * call needs a login and uses accountInDate_ as the writer or the receiver, so a caller never
 * names its own account. SendMessage adds a row, GetReceivedMessageList shows the rows not yet
 * deleted by their receiver, GetReceivedMessage marks one as read and returns it, and
 * DeleteReceivedMessage only sets a flag. Reading and deleting find their message by the number of
 * rows an UPDATE changed.
 */
#include "platform/backend/LocalGameBackend.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/DateTime.h"
#include "base/WallClock.h"
#include "platform/backend/LocalBackendStore.h"

// What the accounts of the local backend write: game-log records and the messages between players,
// which only their receiver reads and deletes.
namespace Platform {

using DEZoveDaz::Util::WallClock;
using json = nlohmann::json;
using namespace LocalBackendStore;

namespace {

// Reads by position, so the statement must stand on a row and must select kMessageColumns in its
// order. The sentAt column goes out under the name sentDate.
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

// Shared by both message queries. A column put in the middle shifts the indexes MessageRow uses,
// so the two have to change together.
constexpr const char* kMessageColumns =
    "inDate, senderInDate, senderNickname, content, isRead, isReceiverDelete, isSenderDelete, sentAt";

}  // namespace

void LocalGameBackend::InsertLog(const std::string& logType,
                                 const std::vector<std::pair<std::string, std::string>>& params,
                                 BackendCallback onAnswer) {
    if (auto refused = Refusal(true)) {
        return Answer(std::move(onAnswer), *refused);
    }
    // At most 32 parameters, and 64 characters for the type as for each key; values are limited
    // below in bytes, not characters.
    if (!IsCleanText(logType, 64, true) || params.size() > 32) {
        return Answer(std::move(onAnswer), BadParameter("log"));
    }
    json values = json::object();
    for (const auto& [key, value] : params) {
        if (!IsCleanText(key, 64, true) || value.size() > 1024) {
            return Answer(std::move(onAnswer), BadParameter("log parameter"));
        }
        // A key that comes twice keeps its last value, since the parameters become one JSON
        // object.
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
    // Passing false lets a message contain line breaks and begin or end with white space, unlike a
    // nickname.
    if (!IsCleanText(content, kMaxContentLength, false)) {
        return Answer(std::move(onAnswer), BadParameter("content"));
    }
    if (receiverInDate == accountInDate_) {
        return Answer(std::move(onAnswer), BadParameter("receiver: a message to oneself"));
    }
    {
        // An unknown receiver is answered with 404 before anything is written.
        Statement s(db_, "SELECT 1 FROM accounts WHERE inDate = ?1");
        if (auto failure = LookupFailure(s.Bind(1, receiverInDate).Step(), db_, "receiver")) {
            return Answer(std::move(onAnswer), *failure);
        }
    }
    std::string senderNickname;
    {
        // The nickname is read from the database, not from nickname_, which changes only when the
        // answer to UpdateNickname arrives. A message sent in between thus already carries the new
        // name.
        Statement s(db_, "SELECT ifnull(nickname, '') FROM accounts WHERE inDate = ?1");
        // A logged-in account is expected to have its row, so finding none counts as an internal
        // failure, not as a 404.
        if (s.Bind(1, accountInDate_).Step() != SQLITE_ROW) {
            return Answer(std::move(onAnswer), Internal(db_));
        }
        senderNickname = s.Text(0);
    }
    // The sender's nickname is stored in the message itself, so listing messages needs no lookup
    // in accounts.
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
    // Of 130 undeleted messages the first 100 by id come back; the others move up as earlier ones
    // are deleted. Listing does not mark anything as read.
    const std::string sql =
        std::string("SELECT ") + kMessageColumns +
        " FROM messages WHERE receiverInDate = ?1 AND isReceiverDelete = 0 ORDER BY id LIMIT 100";
    Statement s(db_, sql.c_str());
    s.Bind(1, accountInDate_);
    json rows = json::array();
    // The loop leaves its last code here. Only SQLITE_DONE means that the list is complete; after
    // an error midway the rows already gathered are dropped and the call fails.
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
    // The UPDATE does the permission check and the marking in one step: it matches only a message
    // sent to this account and not deleted by it. It runs before the SELECT, so the returned row
    // already has isRead set.
    Statement mark(
        db_,
        "UPDATE messages SET isRead = 1 WHERE inDate = ?1 AND receiverInDate = ?2 AND isReceiverDelete = 0");
    if (mark.Bind(1, inDate).Bind(2, accountInDate_).Step() != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    // SQLite counts matched rows even when the value stays the same, so reading a message a second
    // time still gives 1. The count belongs to the connection's latest write, so it must be taken
    // before another one.
    if (mark.Changes() == 0) {
        return Answer(std::move(onAnswer), NotFound("message"));
    }
    // Selecting by inDate alone is enough here, because the UPDATE has just shown that the message
    // belongs to this account.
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
    // The row stays in the table with its flag set. The last condition makes a second delete of
    // the same message match nothing, which is answered with 404.
    Statement s(db_,
                "UPDATE messages SET isReceiverDelete = 1 WHERE inDate = ?1 AND receiverInDate = ?2 AND "
                "isReceiverDelete = 0");
    if (s.Bind(1, inDate).Bind(2, accountInDate_).Step() != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    if (s.Changes() == 0) {
        return Answer(std::move(onAnswer), NotFound("message"));
    }
    Answer(std::move(onAnswer), BackendResult::Success("204"));
}

}  // namespace Platform
