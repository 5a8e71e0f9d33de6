#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace DEZoveDaz::NewSdb {

// A table value that is missing, of the wrong kind or out of its range. Field() is the path of the
// value in the table ("zanpoBettingDictionary[3].value.minMoney").
class SdbFieldError : public std::runtime_error {
public:
    SdbFieldError(std::string field, std::string reason)
        : std::runtime_error(field + ": " + reason), field_(std::move(field)), reason_(std::move(reason)) {}
    const std::string& Field() const { return field_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string field_;
    std::string reason_;
};

// Reading table values with errors that name the field. Every reader checks the kind and the range of
// the value; the object readers also refuse keys the table type does not have (a misspelt key would
// otherwise be ignored and its field keep a default).
class SdbObject {
public:
    SdbObject(const nlohmann::json& json, std::string path);

    const std::string& Path() const { return path_; }
    std::string FieldPath(std::string_view name) const;

    // The value of a key that must be there.
    const nlohmann::json& At(std::string_view name);
    bool Has(std::string_view name) const;

    int Int(std::string_view name);
    float Float(std::string_view name);
    bool Bool(std::string_view name);
    std::string String(std::string_view name);
    std::vector<int> IntArray(std::string_view name);

    // After the last read: any key that was not read is an error.
    void Finish() const;

private:
    const nlohmann::json& json_;
    std::string path_;
    std::vector<std::string> read_;
};

int SdbInt(const nlohmann::json& v, const std::string& path);
float SdbFloat(const nlohmann::json& v, const std::string& path);
const nlohmann::json& SdbArray(const nlohmann::json& v, const std::string& path);

}  // namespace DEZoveDaz::NewSdb
