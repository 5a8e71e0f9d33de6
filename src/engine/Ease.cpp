/*
 * Maps the progress of an animation, 0 to 1, to an eased fraction by a formula chosen by name.
 * Most families come in three forms: In starts slowly, Out is In turned around, 1 - In(1 - t), and
 * InOut squeezes both into half the time and half the height, meeting at 0.5. Back and Elastic
 * results can leave the range 0 to 1, so callers must not use them as a bounded index or weight.
 */
#include "engine/Ease.h"

#include <cmath>

namespace Runtime {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas, each bounce lower than the last. As n equals d squared, the pieces meet at
// exactly 1: at t = 1/d the first gives 1, and at t = 2/d the second gives 0.5 * 0.5 + 0.75 = 1.
// The added constants are the low points between the hits.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic: a decaying sine with period p; amplitude a >= 1.
float OutElastic(float t, float a, float p) {
    // The phase shift that makes the curve start at 0: at t = 0 the sine is -1/a, so the result is
    // -1 + 1. For a = 1 and p = 0.3 it is 0.075. An amplitude below 1 would take asin out of its
    // domain and give NaN.
    const float s = p / (2.0f * kPi) * std::asin(1.0f / a);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    // Both ends are exact for every curve, whatever the formulas leave over: InExpo near 0 would
    // still give 2^-10, about 0.001. Progress outside the range is held at the ends.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const float s = overshoot;
    // The same parameter is the pull-back strength for Back and the amplitude for Elastic, which
    // must be at least 1.
    const float amp = overshoot < 1.0f ? 1.0f : overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The second half is the first turned around: t = 0.25 gives 0.125 and t = 0.75 gives
            // 0.875. In the higher powers the leading factor doubles each time (4, 8, 16) so that
            // the first half still ends at 0.5.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            // The halves meet at t = 0.5: 2^0 / 2 and (2 - 2^0) / 2 are both 0.5.
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            return 1.0f - OutElastic(1.0f - t, amp, 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, amp, 0.3f);
        case Ease::InOutElastic:
            // Each half runs at double speed, so a period of 0.45 here lasts 0.225 of the whole
            // time.
            return t < 0.5f ? (1.0f - OutElastic(1.0f - 2.0f * t, amp, 0.45f)) / 2.0f
                            : (OutElastic(2.0f * t - 1.0f, amp, 0.45f) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Negative while t is below s / (s + 1). With s = 1.5 that is up to 0.6, and t = 0.5
            // gives 0.25 * (1.25 - 1.5) = -0.0625; OutBack mirrors this to 1.0625. With s = 0 it
            // is plain InCubic.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would also halve the overshoot; the larger
            // strength roughly makes up for it.
            const float s2 = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((s2 + 1.0f) * u - s2) / 2.0f;
            }
            // Runs from -1 to 0 over the second half, as u does in OutBack over the whole time.
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((s2 + 1.0f) * u + s2) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // For t = 0.25 this takes OutBounce(0.5) = 0.765625 and gives about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // A value that matches no case moves linearly.
    return t;
}

// Returns string literals, which live as long as the program and are not to be freed. A new curve
// needs a case here as well as in Evaluate, or it is named "?".
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "?";
}

}  // namespace Runtime
