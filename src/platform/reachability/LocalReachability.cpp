/*
 * Asks the system for its current interface addresses at each call and stops at the first that
 * counts as a network. Nothing is kept between calls, and the carrier network is never given as an
 * answer.
 */
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/core/ServiceSettings.h"
#include "platform/reachability/IReachability.h"

namespace Platform {

NetworkReachability LocalReachability::InternetReachability() const {
    if (forceOffline_) {
        return NetworkReachability::NotReachable;
    }
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool found = false;
    for (ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
        // An interface can be listed without an address; reading the family through the null
        // pointer would crash.
        if (a->ifa_addr == nullptr) {
            continue;
        }
        const int family = a->ifa_addr->sa_family;
        const unsigned flags = a->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
                (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

template <>
std::unique_ptr<IReachability> MakeDefaultService<IReachability>() {
    return std::make_unique<LocalReachability>(ServiceSettings::Current().forceOffline);
}

}  // namespace Platform
