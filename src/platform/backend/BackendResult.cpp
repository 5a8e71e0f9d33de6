/*
 * Builds backend answers and reads their JSON by lookups that fall back to an empty value where a
 * field is missing or has another type. Rows and Row read the top level of the body. Text and Bool
 * read one typed field of a row through Typed, and TextValue and BoolValue write that same shape.
 */
#include "platform/backend/BackendResult.h"

#include <utility>

namespace Platform {

// The reference points into body or to a shared empty list, so it must not outlive this result.
const nlohmann::json& BackendResult::Rows() const {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = body.find("rows");
    return it != body.end() && it->is_array() ? *it : empty;
}

const nlohmann::json& BackendResult::Row() const {
    static const nlohmann::json none;
    auto it = body.find("row");
    return it != body.end() && it->is_object() ? *it : none;
}

std::string BackendResult::Describe() const {
    return "statusCode: " + statusCode + ", errorCode: " + errorCode + ", message: " + message;
}

BackendResult BackendResult::Success(std::string statusCode, nlohmann::json body) {
    BackendResult r;
    r.success = true;
    r.statusCode = std::move(statusCode);
    // Null, a list or a plain value becomes {}, so a success carries an object as its body.
    r.body = body.is_object() ? std::move(body) : nlohmann::json::object();
    return r;
}

BackendResult BackendResult::Failure(std::string statusCode, std::string errorCode, std::string message) {
    BackendResult r;
    r.statusCode = std::move(statusCode);
    r.errorCode = std::move(errorCode);
    r.message = std::move(message);
    return r;
}

namespace BackendRows {

namespace {
// Follows row[field][type]: for {"nickname":{"S":"Ann"}}, "nickname" and "S" lead to "Ann". The
// pointer lies inside row and lasts only as long as row is unchanged.
const nlohmann::json* Typed(const nlohmann::json& row, std::string_view field, const char* type) {
    if (!row.is_object()) {
        return nullptr;
    }
    auto f = row.find(field);
    if (f == row.end() || !f->is_object()) {
        return nullptr;
    }
    auto v = f->find(type);
    return v != f->end() && v->is_string() ? &*v : nullptr;
}
}  // namespace

std::optional<std::string> Text(const nlohmann::json& row, std::string_view field) {
    const nlohmann::json* v = Typed(row, field, "S");
    return v != nullptr ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}

std::optional<bool> Bool(const nlohmann::json& row, std::string_view field) {
    // Typed accepts strings only, so a real JSON true under "BOOL" reads as none, as does a text
    // such as "1".
    const nlohmann::json* v = Typed(row, field, "BOOL");
    if (v == nullptr) {
        return std::nullopt;
    }
    const std::string& text = v->get_ref<const std::string&>();
    if (text == "true" || text == "True") {
        return true;
    }
    if (text == "false" || text == "False") {
        return false;
    }
    return std::nullopt;
}

nlohmann::json TextValue(std::string_view text) {
    return nlohmann::json{{"S", std::string(text)}};
}

nlohmann::json BoolValue(bool value) {
    return nlohmann::json{{"BOOL", value ? "true" : "false"}};
}

}  // namespace BackendRows

}  // namespace Platform
