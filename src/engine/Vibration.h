#pragma once

namespace Runtime {

// The device's vibration motor. Phones vibrate; the desktop build writes a log line instead.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate() = 0;
};

// Writes "Vibrate" to the log (the desktop has no motor) and counts the calls.
class LoggingVibrator final : public Vibrator {
public:
    void Vibrate() override;
    int Count() const { return count_; }

private:
    int count_ = 0;
};

// The vibrator the program uses: a LoggingVibrator until another is installed.
struct Vibration {
    static Vibrator& Current();
    // nullptr goes back to the logging one. The caller keeps the vibrator alive while it is installed.
    static void Install(Vibrator* vibrator);
    static void Vibrate() { Current().Vibrate(); }
};

// Installs a vibrator for the lifetime of the object (tests).
class ScopedVibrator {
public:
    explicit ScopedVibrator(Vibrator& vibrator);
    ~ScopedVibrator();
    ScopedVibrator(const ScopedVibrator&) = delete;
    ScopedVibrator& operator=(const ScopedVibrator&) = delete;

private:
    Vibrator* previous_;
};

}  // namespace Runtime
