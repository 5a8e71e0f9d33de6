#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

// One answer of the hosted game backend. Every call answers exactly once, on the main thread, a few
// frames after it was made. A failure carries the service's status code ("400", "401", "404", "409",
// "500", "503"), an error code and a message; the game relies on "400" or "401" from a custom login
// when the account does not exist and on "409" from a sign-up when it exists.
//
// Answers with data carry them in `body`: "rows" (a list of rows) or "row" (one row). A row is a JSON
// object whose values are typed objects: {"S": "text"} for a text, {"BOOL": "true"} for a boolean
// written as text. BackendRows reads them.
struct BackendResult {
    bool success = false;
    std::string statusCode;
    std::string errorCode;
    std::string message;
    nlohmann::json body = nlohmann::json::object();

    bool IsSuccess() const { return success; }
    // body["rows"], or an empty list.
    const nlohmann::json& Rows() const;
    // body["row"], or null.
    const nlohmann::json& Row() const;
    // "statusCode: 401, errorCode: BadUnauthorizedException, message: ..." for log lines.
    std::string Describe() const;

    static BackendResult Success(std::string statusCode = "200",
                                 nlohmann::json body = nlohmann::json::object());
    static BackendResult Failure(std::string statusCode, std::string errorCode, std::string message);
};

using BackendCallback = std::function<void(const BackendResult&)>;

// Typed values of the backend's rows. Missing fields and values of another type read as none, so a
// malformed row never throws.
namespace BackendRows {
std::optional<std::string> Text(const nlohmann::json& row, std::string_view field);  // row.field.S
std::optional<bool> Bool(const nlohmann::json& row, std::string_view field);         // row.field.BOOL
nlohmann::json TextValue(std::string_view text);                                     // {"S": text}
nlohmann::json BoolValue(bool value);                                                // {"BOOL": "true"}
}  // namespace BackendRows

}  // namespace Platform
