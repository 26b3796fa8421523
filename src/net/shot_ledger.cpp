/*
 * Admits shots against an allowance that refills with time, and queues their times for claims to
 * spend.
 */
#include "net/shot_ledger.h"

#include <algorithm>

namespace sb {

void ShotLedger::Fired(double now) {
    Forget(now);
    // With a cooldown of 0.5, a shot 0.25 seconds after the last adds half a shot, up to kBunched.
    if (hasFired_)
        allowance_ = cooldown_ > 0 ? std::min(kBunched, allowance_ + (now - lastShot_) / cooldown_) : kBunched;
    hasFired_ = true;
    lastShot_ = now;
    if (allowance_ < 1) return;
    allowance_ -= 1;
    inFlight_.push_back(now);
}

bool ShotLedger::Spend(double now) {
    Forget(now);
    if (inFlight_.empty()) return false;
    inFlight_.pop_front();
    return true;
}

void ShotLedger::Clear() {
    *this = ShotLedger(cooldown_);
}

void ShotLedger::Forget(double now) {
    while (!inFlight_.empty() && inFlight_.front() < now - kFlightSeconds) inFlight_.pop_front();
}

}  // namespace sb
