/*
 * Runs coroutines step by step across frames. Each started routine becomes a task holding a stack
 * of coroutine frames, the innermost last; an awaiter writes what that frame waits for into its
 * promise, IsReady tests the wait in a later frame, and Drive resumes the frame. Stopping a task
 * only sets a flag: its frames stay allocated until Sweep, which leaves a task alone while it is
 * running.
 */
#include "engine/Routine.h"

#include <exception>

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/World.h"

namespace Runtime {

using DEZoveDaz::Util::Log;

namespace {
const FrameTime& CurrentTime() {
    return World::Current().Time();
}
}  // namespace

// ---- awaiters

Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) noexcept {
    // Release empties `nested`, so its destructor leaves the coroutine alone; from await_suspend
    // on, the task's stack owns the frame. An empty routine gives a null child: the awaiter is
    // then ready at once and `parent` stays null.
    return NestedAwaiter{nested.Release(), {}};
}

void Routine::NestedAwaiter::await_suspend(Handle h) noexcept {
    parent = h;
    RoutineTask* task = h.promise().task;
    h.promise().wait = RoutineWait{WaitKind::Child};
    child.promise().task = task;
    task->stack.push_back(child);  // the scheduler runs it at once, in this same frame
}

void Routine::NestedAwaiter::await_resume() const {
    if (parent) {
        // Rethrows inside the parent at its co_await, so the parent can catch a child's failure.
        // If it does not, the exception ends up in the parent's own promise and moves one level
        // further out.
        if (std::exception_ptr e = std::exchange(parent.promise().childError, nullptr)) {
            std::rethrow_exception(e);
        }
    }
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait{WaitKind::Frame};
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    // Stores a deadline, not a countdown: 0.5 seconds awaited at time 10.0 gives 10.5. Later
    // changes of the time scale then count by themselves.
    h.promise().wait = RoutineWait{WaitKind::ScaledSeconds, CurrentTime().TimeSinceStart() + seconds};
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait =
        RoutineWait{WaitKind::UnscaledSeconds, CurrentTime().UnscaledTimeSinceStart() + seconds};
}

// ---- handles

bool RoutineHandle::IsRunning() const {
    // The life check must come before task_ is read, because Sweep may already have freed the
    // task.
    return task_ != nullptr && LifeTable::IsAlive(id_) && !task_->stopped && !task_->finished;
}

RoutineTask* RoutineHandle::TaskOrNull() const {
    return LifeTable::IsAlive(id_) ? task_ : nullptr;
}

// ---- scheduler

RoutineScheduler::~RoutineScheduler() {
    // Sweep frees only stopped or finished tasks, so everything has to be stopped first.
    StopEverything();
    Sweep();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine) {
        return {};
    }
    if (!owner.gameObject().activeInHierarchy() || owner.IsDestroying()) {
        Log::Error("Routine of \"" + owner.name() +
                   "\" not started: the object is inactive or being destroyed");
        return {};  // the routine's frame goes with `routine`
    }
    auto task = std::make_unique<RoutineTask>();
    RoutineTask& t = *task;
    t.owner = Ref<Component>(&owner);
    // From here the task's stack owns the coroutine frame, and Sweep or Drive must destroy it.
    Routine::Handle h = routine.Release();
    h.promise().task = &t;
    t.stack.push_back(h);
    // The task lives on the heap, so `t` stays valid when the routine starts others during Drive
    // and tasks_ reallocates.
    tasks_.push_back(std::move(task));
    Drive(t);
    if (t.finished || t.stopped) {
        return {};
    }
    return RoutineHandle(&t, t.life.Id());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineTask* t = handle.TaskOrNull()) {
        // A routine may stop itself this way: its code runs on to the next suspension, and Drive
        // then does not resume it.
        t->stopped = true;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (const auto& t : tasks_) {
        // Matches the component that started the task. A routine of this component that another
        // component's task awaits is not stopped here.
        if (t->owner.RawUnchecked() == &owner && !t->finished) {
            t->stopped = true;
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (const auto& t : tasks_) {
        t->stopped = true;
    }
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (const auto& t : tasks_) {
        n += (!t->stopped && !t->finished) ? 1 : 0;
    }
    return n;
}

void RoutineScheduler::Report(const RoutineTask& task, std::exception_ptr error) const {
    const Component* owner = task.owner.Get();
    const std::string who = owner != nullptr ? owner->ToString() : std::string("a destroyed component");
    try {
        // Rethrowing is the way to get at the exception's type and message; `error` must not be
        // null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("Routine of " + who + " failed: " + e.what());
    } catch (...) {
        Log::Error("Routine of " + who + " failed with an unknown exception");
    }
}

bool RoutineScheduler::IsReady(RoutineTask& task) {
    // A wait lasts at least until the next frame: a task suspended in frame 7 is first tested in
    // frame 8, even for a wait of 0 seconds.
    if (task.stack.empty() || world_.Time().FrameCount() <= task.suspendedFrame) {
        return false;
    }
    if (task.owner.IsNone()) {
        task.stopped = true;
        return false;
    }
    Routine::Handle leaf = task.stack.back();
    auto& promise = leaf.promise();
    if (promise.bound && promise.boundOwner.IsNone()) {
        task.stopped = true;
        return false;
    }
    const RoutineWait& w = promise.wait;
    switch (w.kind) {
        case WaitKind::Frame:
        case WaitKind::None:
            return true;
        case WaitKind::ScaledSeconds:
            return world_.Time().TimeSinceStart() >= w.until;
        case WaitKind::UnscaledSeconds:
            return world_.Time().UnscaledTimeSinceStart() >= w.until;
        case WaitKind::Poll:
            // The condition is game code. If it throws, the task is reported and stopped; the
            // exception does not enter the waiting coroutine.
            try {
                return w.ready(w.context);
            } catch (...) {
                Report(task, std::current_exception());
                task.stopped = true;
                return false;
            }
        // Such a frame has its child above it on the stack, and Drive resumes it when that child
        // ends.
        case WaitKind::Child:
            return false;
    }
    return false;
}

// Resumes the innermost frame until the task reaches a wait, ends or is stopped. With A awaiting B
// the stack is [A, B]; when B ends it is popped and A goes on in the same loop.
void RoutineScheduler::Drive(RoutineTask& task) {
    // Keeps RunFrame from entering the task again and Sweep from destroying a coroutine that is
    // executing.
    task.running = true;
    while (!task.stopped && !task.stack.empty()) {
        Routine::Handle h = task.stack.back();
        auto& promise = h.promise();
        if (promise.bound && promise.boundOwner.IsNone()) {
            task.stopped = true;  // its component is gone: the whole routine ends
            break;
        }
        promise.wait = RoutineWait{};
        h.resume();
        if (h.done()) {
            // The promise lives inside the frame, so the error must be copied before destroy().
            std::exception_ptr error = promise.error;
            task.stack.pop_back();
            h.destroy();
            if (task.stack.empty()) {
                task.finished = true;
                if (error) {
                    Report(task, error);
                }
                break;
            }
            task.stack.back().promise().childError = error;
            continue;  // the parent goes on in this same frame
        }
        if (task.stack.back() != h) {
            continue;  // it awaited a nested routine: run that one to its first wait now
        }
        break;
    }
    task.suspendedFrame = world_.Time().FrameCount();
    task.running = false;
}

void RoutineScheduler::RunFrame() {
    // Uses an index because a resumed routine may start others and grow tasks_. Those are reached
    // in this same pass but are not ready, as they were suspended in the current frame.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.stopped || t.finished || t.running) {
            continue;
        }
        if (IsReady(t)) {
            Drive(t);
        }
    }
}

void RoutineScheduler::Sweep() {
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) {
        if (t->running || !(t->stopped || t->finished)) {
            return false;
        }
        // Destroys the innermost frame first, so a nested routine's locals go before those of the
        // routine awaiting it.
        while (!t->stack.empty()) {
            t->stack.back().destroy();
            t->stack.pop_back();
        }
        return true;
    });
}

}  // namespace Runtime
