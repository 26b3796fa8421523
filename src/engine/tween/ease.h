#pragma once

namespace sb {

enum class Ease { Linear, InQuad, OutQuad, OutCubic, InOutSine, OutExpo, InBack, OutBack };

// Maps progress from 0 to 1 onto the curve, which also runs from 0 to 1.
float Evaluate(Ease ease, float progress);

// A spring let go at `from` that settles on `to`. It swings by `amplitude`, or by the distance when that is more, once
// every `period` seconds.
struct Spring {
    float amplitude;
    float period;

    float Evaluate(float from, float to, float elapsed, float duration) const;
};

}  // namespace sb
