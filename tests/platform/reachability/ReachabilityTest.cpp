// Reachability from the machine's network interfaces. The local check is tried in a network namespace
// of the test's own (a child process, so the test program's network stays as it is): with only the
// loopback there is no network, and a device that is up with an address is a local-area network. Nothing
// is sent. Without the right to make namespaces (root) those cases are skipped.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/reachability/IReachability.h"

namespace {

using namespace Platform;

constexpr int kSkip = 77;

bool BringUp(const char* name, bool withAddress) {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    ifreq r{};
    std::strncpy(r.ifr_name, name, IFNAMSIZ - 1);
    if (withAddress) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, "192.0.2.1", &a.sin_addr);  // documentation range, only inside the namespace
        std::memcpy(&r.ifr_addr, &a, sizeof a);
        if (::ioctl(s, SIOCSIFADDR, &r) != 0) {
            return false;
        }
    }
    if (::ioctl(s, SIOCGIFFLAGS, &r) != 0) {
        return false;
    }
    r.ifr_flags |= IFF_UP;
    return ::ioctl(s, SIOCSIFFLAGS, &r) == 0;
}

// Runs `check` in a child within a new network namespace; its exit code (kSkip when none can be made).
int InOwnNetwork(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNET) != 0 || !BringUp("lo", false)) {
            ::_exit(kSkip);
        }
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LocalReachabilityTest, OnlyTheLoopbackIsNoNetwork) {
    const int rc = InOwnNetwork([] {
        return LocalReachability().InternetReachability() == NetworkReachability::NotReachable ? 0 : 1;
    });
    if (rc == kSkip) {
        GTEST_SKIP() << "no right to make a network namespace here";
    }
    EXPECT_EQ(rc, 0);
}

TEST(LocalReachabilityTest, ADeviceUpWithAnAddressIsALocalAreaNetworkUnlessForcedOffline) {
    const int rc = InOwnNetwork([] {
        // A tap device counts as running while its file stays open.
        const int tun = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
        ifreq r{};
        r.ifr_flags = IFF_TAP | IFF_NO_PI;
        std::strncpy(r.ifr_name, "zanpo0", IFNAMSIZ - 1);
        if (tun < 0 || ::ioctl(tun, TUNSETIFF, &r) != 0) {
            return kSkip;
        }
        if (LocalReachability().IsReachable()) {
            return 2;  // down and without an address it does not count
        }
        if (!BringUp("zanpo0", true)) {
            return kSkip;
        }
        const bool online =
            LocalReachability().InternetReachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
        const bool forced =
            LocalReachability(true).InternetReachability() == NetworkReachability::NotReachable;
        if (!online || !forced) {
            std::fprintf(stderr, "online %d, forced offline %d\n", online, forced);
            return 1;
        }
        return 0;
    });
    if (rc == kSkip) {
        GTEST_SKIP() << "no network namespace or tap device here";
    }
    EXPECT_EQ(rc, 0);
}

TEST(FakeReachabilityTest, ReportsWhatItIsSet) {
    FakeReachability fake;
    EXPECT_TRUE(fake.IsReachable());
    fake.Set(NetworkReachability::NotReachable);
    EXPECT_FALSE(fake.IsReachable());
    fake.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(fake.InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(fake.IsReachable());
}

}  // namespace
