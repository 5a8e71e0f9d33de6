#pragma once

namespace Zanpo::Ingame {

// The draws carried into the game being played (each doubles its result), as the match driver knows them.
class INagariCountSource {
public:
    virtual ~INagariCountSource() = default;
    virtual int NagariCount() const = 0;
};

// A fixed count of carried draws (tests, tools).
class FixedNagariCount final : public INagariCountSource {
public:
    explicit FixedNagariCount(int count = 0) : count_(count) {}
    void Set(int count) { count_ = count; }
    int NagariCount() const override { return count_; }

private:
    int count_;
};

}  // namespace Zanpo::Ingame
