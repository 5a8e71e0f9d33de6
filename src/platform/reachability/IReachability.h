#pragma once

#include <memory>

#include "platform/core/Service.h"

namespace Platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the device has a network to reach the internet through (not whether a given server answers).
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability InternetReachability() const = 0;
    bool IsReachable() const { return InternetReachability() != NetworkReachability::NotReachable; }
};

// Looks at the machine's network interfaces: one that is up and running, not the loopback, with an
// IPv4 or IPv6 address means a local-area network. Sends nothing.
class LocalReachability final : public IReachability {
public:
    explicit LocalReachability(bool forceOffline = false) : forceOffline_(forceOffline) {}
    NetworkReachability InternetReachability() const override;

private:
    bool forceOffline_;
};

class FakeReachability final : public IReachability {
public:
    NetworkReachability InternetReachability() const override { return value_; }
    void Set(NetworkReachability value) { value_ = value; }

private:
    NetworkReachability value_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

template <>
std::unique_ptr<IReachability> MakeDefaultService<IReachability>();

}  // namespace Platform
