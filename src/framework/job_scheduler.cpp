#include "framework/job_scheduler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/time.h"

namespace sb {
namespace {

// Tick arithmetic wraps as the counter does, so jobs keep their pace when it overflows.
std::int32_t TickAfter(std::int32_t tick, int milliseconds) {
    return static_cast<std::int32_t>(std::int64_t{tick} + milliseconds);
}

int MillisecondsUntil(std::int32_t tick, std::int32_t now) {
    return static_cast<std::int32_t>(std::int64_t{tick} - now);
}

}  // namespace

void JobScheduler::AddJob(std::string jobName, Callback callback, int firstInMs, int regularInMs, std::any params) {
    if (jobName.empty()) throw std::invalid_argument("A job needs a name");
    if (HasJob(jobName)) throw std::invalid_argument("There is already a job named \"" + jobName + "\"");
    jobList_.push_back({.name = std::move(jobName),
                        .intervalMs = regularInMs,
                        .nextRunTime = TickAfter(Time::TickCount(), firstInMs),
                        .callback = std::move(callback),
                        .params = std::move(params)});
}

void JobScheduler::RemoveJob(std::string_view jobName) {
    for (Job& job : jobList_) {
        if (job.name == jobName) job.isRemoved = true;
    }
}

bool JobScheduler::HasJob(std::string_view jobName) const {
    return std::ranges::any_of(jobList_, [&](const Job& job) { return !job.isRemoved && job.name == jobName; });
}

int JobScheduler::Count() const {
    return static_cast<int>(std::ranges::count(jobList_, false, &Job::isRemoved));
}

template <class Visit>
void JobScheduler::ForEachPresentJob(Visit&& visit) {
    auto job = jobList_.begin();
    for (std::size_t left = jobList_.size(); left > 0; --left, ++job) {
        if (!job->isRemoved) visit(*job);
    }
}

int JobScheduler::Update() {
    const std::int32_t now = Time::TickCount();
    std::vector<Job*> ended;
    ForEachPresentJob([&](Job& job) {
        if (!IsDue(job, now)) return;
        if (job.callback(job.params)) {
            job.nextRunTime = TickAfter(now, job.intervalMs);
        } else {
            ended.push_back(&job);
        }
    });
    for (Job* job : ended) job->isRemoved = true;
    jobList_.remove_if([](const Job& job) { return job.isRemoved; });

    int wait = kNothingScheduled;
    for (const Job& job : jobList_) wait = std::min(wait, MillisecondsUntil(job.nextRunTime, now));
    return wait;
}

void JobScheduler::RunAllJobsNow() {
    ForEachPresentJob([](Job& job) { job.callback(job.params); });
}

bool JobScheduler::IsDue(const Job& job, std::int32_t now) const {
    const int wait = MillisecondsUntil(job.nextRunTime, now);
    if (timePrecisionMultiplier >= 1) return wait <= 0;
    const auto coarse = [this](std::int64_t tick) {
        return std::nearbyint(static_cast<float>(tick) * timePrecisionMultiplier);
    };
    return coarse(now) >= coarse(std::int64_t{now} + wait);
}

}  // namespace sb
