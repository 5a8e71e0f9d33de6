#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Life.h"
#include "engine/Object.h"

namespace Runtime {

class Component;
class World;
struct RoutineTask;

// What the innermost frame of a routine is waiting for.
enum class WaitKind : std::uint8_t { None, Frame, ScaledSeconds, UnscaledSeconds, Poll, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    bool (*ready)(void* context) = nullptr;  // Poll: true once the wait is over
    void* context = nullptr;
};

// A frame-stepped routine: a C++20 coroutine owned by a component (Component::StartRoutine).
//
//     Runtime::Routine Blink() {            // a member function of a component
//         co_await Runtime::WaitSeconds(0.5f);
//         co_await Runtime::NextFrame();
//         co_await Runtime::WaitWhile([this] { return busy_; });
//         co_await OtherRoutine(3);        // nested: starts at once, resumes this one in the frame it ends
//     }
//
// Rules that keep routines safe with GCC 12:
// - take parameters by value, never by reference (references die at the first suspension);
// - a lambda that is itself a routine must capture nothing; pass what it needs as parameters;
// - everything awaited is trivially destructible (the compiler destroys co_await temporaries twice),
//   which the awaiters of this header are and which await_transform checks; wait conditions may capture
//   `this`, pointers, numbers and Runtime::Ref handles, but no strings, containers or std::function.
// A routine written as a member function of a component is bound to that component: it ends as soon as
// that component is destroyed, even when another component's routine awaits it.
class Routine {
public:
    struct NestedAwaiter;

    struct promise_type {
        Ref<Component> boundOwner;
        bool bound = false;
        RoutineWait wait;
        std::exception_ptr error;
        std::exception_ptr childError;
        RoutineTask* task = nullptr;

        promise_type() = default;
        template <class Self, class... Args>
        promise_type(Self& self, Args&... /*args*/) {  // NOLINT: the compiler passes the parameters
            using Plain = std::remove_cvref_t<Self>;   // GCC deduces Self as a reference here
            if constexpr (std::is_base_of_v<Component, Plain>) {
                boundOwner = Ref<Component>(const_cast<Plain*>(&self));
                bound = true;
            }
        }

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        NestedAwaiter await_transform(Routine&& nested) noexcept;
        template <class Awaiter>
        Awaiter&& await_transform(Awaiter&& awaiter) noexcept {
            static_assert(std::is_trivially_destructible_v<std::remove_cvref_t<Awaiter>>,
                          "co_await only trivially destructible awaiters in a routine (GCC 12 destroys "
                          "co_await temporaries twice); see engine/Routine.h");
            return std::forward<Awaiter>(awaiter);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    struct NestedAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // Safe to run twice (see the GCC note above): a released or destroyed routine holds nothing.
    ~Routine() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = {};
    }
    Handle handle_;
};

// A checked handle to a started routine; reads as not running once it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const { return id_ == o.id_; }
    RoutineTask* TaskOrNull() const;

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineTask* task, LifeId id) : task_(task), id_(id) {}
    RoutineTask* task_ = nullptr;
    LifeId id_{};
};

// ---- What a routine can wait for -------------------------------------------------------------------

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits seconds of scaled game time (stopped by a time scale of 0); always at least one frame.
struct WaitSeconds {
    float seconds = 0.0f;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits seconds of unscaled time (the time scale does not apply); always at least one frame.
struct WaitSecondsRealtime {
    float seconds = 0.0f;
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Goes on at once when the condition is already false; otherwise checks it once per frame.
template <class Condition>
struct WaitWhile {
    static_assert(std::is_trivially_destructible_v<Condition>,
                  "a wait condition may capture only `this`, pointers, numbers and Runtime::Ref handles");
    Condition condition;
    explicit WaitWhile(Condition c) : condition(c) {}
    bool await_ready() { return !condition(); }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = RoutineWait{WaitKind::Poll, 0.0, &Ready, this};
    }
    void await_resume() const noexcept {}
    static bool Ready(void* self) { return !static_cast<WaitWhile*>(self)->condition(); }
};
template <class Condition>
WaitWhile(Condition) -> WaitWhile<Condition>;

// Goes on at once when the condition already holds; otherwise checks it once per frame.
template <class Condition>
struct WaitUntil {
    static_assert(std::is_trivially_destructible_v<Condition>,
                  "a wait condition may capture only `this`, pointers, numbers and Runtime::Ref handles");
    Condition condition;
    explicit WaitUntil(Condition c) : condition(c) {}
    bool await_ready() { return condition(); }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = RoutineWait{WaitKind::Poll, 0.0, &Ready, this};
    }
    void await_resume() const noexcept {}
    static bool Ready(void* self) { return static_cast<WaitUntil*>(self)->condition(); }
};
template <class Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

// Waits for another started routine to end (at once when it is not running).
struct WaitForRoutine {
    RoutineHandle routine;
    explicit WaitForRoutine(RoutineHandle r) : routine(r) {}
    bool await_ready() const noexcept { return !routine.IsRunning(); }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = RoutineWait{WaitKind::Poll, 0.0, &Ready, this};
    }
    void await_resume() const noexcept {}
    static bool Ready(void* self) { return !static_cast<WaitForRoutine*>(self)->routine.IsRunning(); }
};

// ---- The scheduler -----------------------------------------------------------------------------------

struct RoutineTask {
    LifeToken life;
    Ref<Component> owner;
    std::vector<Routine::Handle> stack;  // outermost first; the last one is running or waiting
    std::uint64_t suspendedFrame = 0;
    bool stopped = false;
    bool finished = false;
    bool running = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait; an empty handle when it ended there or could not start.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void StopEverything();

    // The routine phase of a frame: resumes every routine whose wait is over, in the order started.
    void RunFrame();
    // Frees the frames of ended and stopped routines (end of frame).
    void Sweep();

    std::size_t RunningCount() const;

private:
    bool IsReady(RoutineTask& task);
    void Drive(RoutineTask& task);
    void Report(const RoutineTask& task, std::exception_ptr error) const;

    World& world_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
};

}  // namespace Runtime
