#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Service.h"
#include "platform/core/ServiceEvent.h"

namespace Platform {

// Where the values of a completed fetch came from: nothing loaded in this run (Default), values kept
// from an earlier run (Cached), values loaded now (Remote).
enum class ConfigOrigin { Default, Cached, Remote };
const char* ConfigOriginName(ConfigOrigin origin);

// The remote-settings service. A fetch answers a few frames later through the fetch-completed event;
// from then on the values of that answer are read by key. Reads of a key that is absent give the
// default; a value of another kind or out of the range of the type read (an int beyond 32 bits, a float
// beyond a float's range such as 1e300) gives the default with an error line.
class IRemoteSettings {
public:
    virtual ~IRemoteSettings() = default;

    virtual void SetEnvironmentId(const std::string& environmentId) = 0;
    virtual void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) = 0;
    ServiceEvent<ConfigOrigin>& FetchCompleted() { return fetchCompleted_; }

    ConfigOrigin Origin() const { return origin_; }
    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    // The JSON text of the value (an object or a list as JSON, a text as it stands); empty when absent.
    std::string GetJson(const std::string& key) const;

protected:
    // Takes the values and origin of a completed fetch and raises the event.
    void Complete(ConfigOrigin origin, nlohmann::json values);

    ServiceEvent<ConfigOrigin> fetchCompleted_;
    ConfigOrigin origin_ = ConfigOrigin::Default;
    nlohmann::json values_ = nlohmann::json::object();
};

// Remote settings of the desktop: a fetch reads the values from a JSON file (an object of keys and
// values) and keeps them in a cache file with the environment id. When the file is missing or cannot be
// read, a cache of the same environment answers (Cached), else nothing does (Default).
class LocalRemoteSettings final : public IRemoteSettings {
public:
    struct Options {
        std::filesystem::path file;
        std::filesystem::path cache;
        int answerFrames = 2;
    };
    explicit LocalRemoteSettings(Options options) : options_(std::move(options)) {}

    void SetEnvironmentId(const std::string& environmentId) override { environmentId_ = environmentId; }
    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;

private:
    Options options_;
    std::string environmentId_;
    AnswerPoster answers_;
};

// The remote settings of the tests: each fetch takes the next scripted answer (by default Default with
// no values after 2 frames), or stays silent.
class FakeRemoteSettings final : public IRemoteSettings {
public:
    struct Answer {
        ConfigOrigin origin = ConfigOrigin::Default;
        nlohmann::json values = nlohmann::json::object();
        int frames = 2;
        bool silent = false;
    };
    void Script(Answer answer) { answers_.push_back(std::move(answer)); }
    const std::string& EnvironmentId() const { return environmentId_; }
    int FetchCalls() const { return fetchCalls_; }

    void SetEnvironmentId(const std::string& environmentId) override { environmentId_ = environmentId; }
    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;

private:
    std::deque<Answer> answers_;
    std::string environmentId_;
    int fetchCalls_ = 0;
    AnswerPoster poster_;
};

template <>
std::unique_ptr<IRemoteSettings> MakeDefaultService<IRemoteSettings>();

}  // namespace Platform
