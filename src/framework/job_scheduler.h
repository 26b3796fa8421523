#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <string>
#include <string_view>

namespace sb {

// Named periodic jobs on the millisecond counter, run in the order they were added whenever the owner calls Update.
// A callback may add and remove jobs: one added waits for the next pass, one removed does not run again.
class JobScheduler {
public:
    // Returns whether the job goes on.
    using Callback = std::function<bool(const std::any& params)>;

    static constexpr int kNothingScheduled = std::numeric_limits<int>::max();

    // Throws std::invalid_argument when the name is empty or taken.
    void AddJob(std::string jobName, Callback callback, int firstInMs, int regularInMs, std::any params = {});
    void RemoveJob(std::string_view jobName);
    bool HasJob(std::string_view jobName) const;
    int Count() const;

    // Runs each due job once, however late it is, and returns the milliseconds until the next is due.
    int Update();
    // Calls every job, ignoring its answer and leaving its time alone.
    void RunAllJobsNow();

    // Below 1, times are compared more coarsely: 0.1 compares them to the nearest 10 ms.
    float timePrecisionMultiplier = 1;

private:
    struct Job {
        std::string name;
        int intervalMs = 0;
        std::int32_t nextRunTime = 0;
        Callback callback;
        std::any params;
        bool isRemoved = false;  // it stays in the list until the end of a pass, as it may be the one running
    };

    bool IsDue(const Job& job, std::int32_t now) const;
    template <class Visit>
    void ForEachPresentJob(Visit&& visit);

    std::list<Job> jobList_;
};

}  // namespace sb
