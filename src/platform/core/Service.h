#pragma once

#include <memory>

namespace Platform {

// The local implementation a service gets when nothing else was installed. Each service declares its
// specialisation next to its interface and defines it beside its local implementation.
template <class Interface>
std::unique_ptr<Interface> MakeDefaultService();

// Where the program finds an outside service:
//     Platform::Service<Platform::IGameBackend>::Current().GuestLogin(...);
// Current() is the installed one (a fake in tests), else the local implementation, made on first use
// from ServiceSettings::Current() and kept for the process. Main thread only.
template <class Interface>
class Service {
public:
    static Interface& Current() {
        if (installed_ != nullptr) {
            return *installed_;
        }
        if (!made_) {
            made_ = MakeDefaultService<Interface>();
        }
        return *made_;
    }
    // nullptr goes back to the local implementation. The caller keeps the service alive while installed.
    static void Install(Interface* service) { installed_ = service; }
    static Interface* Installed() { return installed_; }

private:
    static inline Interface* installed_ = nullptr;
    static inline std::unique_ptr<Interface> made_;
};

// Installs a service for the lifetime of the object (tests).
template <class Interface>
class ScopedService {
public:
    explicit ScopedService(Interface& service) : previous_(Service<Interface>::Installed()) {
        Service<Interface>::Install(&service);
    }
    ~ScopedService() { Service<Interface>::Install(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Interface* previous_;
};

}  // namespace Platform
