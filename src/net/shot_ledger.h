#pragma once

#include <deque>

namespace sb {

// The shots that a peer's seat can have fired, as far as its messages show, and which may still hit a fish. A peer's
// score is its own word, but the fish that it says it caught die on this table too: each such claim spends one of these
// shots. Shots that come faster than its quickest gun fires are not counted, beyond a few that bunched up on the way.
class ShotLedger {
public:
    // Shots that may arrive together, having been held up.
    static constexpr double kBunched = 4;
    // Longer than any bullet stays on the table, with the time it takes to be told.
    static constexpr double kFlightSeconds = 5;

    // `cooldown`: the fewest seconds between two shots of the quickest gun.
    explicit ShotLedger(double cooldown) : cooldown_(cooldown) {}

    // The peer says it fired. Times are seconds on one clock, never going back.
    void Fired(double now);
    // Spends the oldest shot that may still hit; false when there is none.
    bool Spend(double now);
    void Clear();

private:
    void Forget(double now);

    double cooldown_;
    // Shots that may be counted now.
    double allowance_ = kBunched;
    double lastShot_ = 0;
    bool hasFired_ = false;
    // When the counted shots came, oldest first.
    std::deque<double> inFlight_;
};

}  // namespace sb
