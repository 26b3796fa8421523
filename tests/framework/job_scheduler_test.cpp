/*
 * Tests a scheduler that runs named callbacks when their time has come. The fixture sets the
 * engine clock to a chosen millisecond and then calls Update, so no test waits for real time.
 * Callbacks append a letter to one shared string, which shows which jobs ran and in what order.
 */
#include "framework/job_scheduler.h"

#include "support/engine_test.h"

namespace sb {
namespace {

class JobSchedulerTest : public test::EngineTest {
protected:
    // The quarter millisecond keeps the tick from falling to the one before when seconds are
    // turned back into whole milliseconds.
    void SetTick(std::int64_t tick) { engine->clock.realTime = (static_cast<double>(tick) + 0.25) / 1000; }

    // Returns what Update answers: the milliseconds until the next job is due, or
    // kNothingScheduled.
    int UpdateAt(std::int64_t tick) {
        SetTick(tick);
        return jobs.Update();
    }

    // The mark is copied into the callback. goesOn is its answer, where false asks for the job to
    // end.
    JobScheduler::Callback Noting(char mark, bool goesOn = true) {
        return [=, this](const std::any&) {
            runs += mark;
            return goesOn;
        };
    }

    JobScheduler jobs;
    std::string runs;
};

TEST_F(JobSchedulerTest, RunsWhenDueAndOnlyOnceWhenLate) {
    SetTick(10'000);
    jobs.AddJob("get_coin", Noting('a'), 500, 500);
    EXPECT_EQ(UpdateAt(10'499), 1);
    EXPECT_EQ(runs, "");
    EXPECT_EQ(UpdateAt(10'500), 500);
    // The job is 9,100 ms late but runs once, and the next run counts from now: the old rhythm
    // would leave 400 ms, not 500.
    EXPECT_EQ(UpdateAt(20'100), 500);
    EXPECT_EQ(runs, "aa");
}

TEST_F(JobSchedulerTest, AJobThatAnswersFalseEndsUnlessItWasForced) {
    jobs.AddJob("once", Noting('a', false), 100, 100);
    // A forced run ignores the answer false, so the job is still there for its due time.
    jobs.RunAllJobsNow();
    EXPECT_TRUE(jobs.HasJob("once"));
    EXPECT_EQ(UpdateAt(100), JobScheduler::kNothingScheduled);
    UpdateAt(200);
    EXPECT_EQ(runs, "aa");
    EXPECT_EQ(jobs.Count(), 0);
}

TEST_F(JobSchedulerTest, ANameMustBeGivenAndFree) {
    jobs.AddJob("job", Noting('a'), 0, 10);
    EXPECT_THROW(jobs.AddJob("job", Noting('b'), 0, 10), std::invalid_argument);
    EXPECT_THROW(jobs.AddJob("", Noting('c'), 0, 10), std::invalid_argument);
    jobs.RemoveJob("absent");
    jobs.RemoveJob("job");
    jobs.AddJob("job", Noting('d'), 0, 10);
    UpdateAt(0);
    EXPECT_EQ(runs, "d");
}

TEST_F(JobSchedulerTest, ACallbackMayAddAndRemoveJobs) {
    const auto replaceAll = [this](const std::any& params) {
        jobs.RemoveJob("first");
        jobs.RemoveJob("second");
        jobs.AddJob("first", Noting(std::any_cast<char>(params)), 0, 10);
        return false;
    };
    jobs.AddJob("first", replaceAll, 0, 10, 'n');
    jobs.AddJob("second", Noting('s'), 0, 10);
    // The first callback removes both jobs and adds a new "first". Neither "second" nor the
    // newcomer may run in this pass, and the answer false must not end the newcomer that took over
    // the name.
    UpdateAt(0);
    EXPECT_EQ(runs, "");
    UpdateAt(1);
    EXPECT_EQ(runs, "n");
}

TEST_F(JobSchedulerTest, AnErrorEndsThePassAndRemovesNothing) {
    jobs.AddJob("ends", Noting('a', false), 0, 10);
    jobs.AddJob(
        "fails", [](const std::any&) -> bool { throw std::runtime_error("failed"); }, 0, 10);
    jobs.AddJob("later", Noting('b'), 0, 10);
    EXPECT_THROW(UpdateAt(0), std::runtime_error);
    EXPECT_EQ(runs, "a");
    // "ends" answered false before the error, yet it is still counted, because removal does not
    // happen until the pass is complete.
    EXPECT_EQ(jobs.Count(), 3);
}

TEST_F(JobSchedulerTest, CoarsePrecisionRoundsHalvesToEven) {
    jobs.timePrecisionMultiplier = 0.125f;
    jobs.AddJob("job", Noting('a'), 24, 1000);
    UpdateAt(20);  // 2.5 rounds to 2, short of 3
    EXPECT_EQ(runs, "");
    // The delay of 24 scales to 3, and 21 scales to 2.625, which rounds to 3, so the job is due.
    UpdateAt(21);
    EXPECT_EQ(runs, "a");
}

TEST_F(JobSchedulerTest, KeepsItsPaceWhenTheCounterWraps) {
    constexpr std::int64_t kLastTick = std::numeric_limits<std::int32_t>::max();
    SetTick(kLastTick - 100);
    // The due time lies 400 past the largest 32-bit tick. Compared directly, a wrapped value would
    // seem long past and the job would run at once.
    jobs.AddJob("job", Noting('a'), 500, 500);
    EXPECT_EQ(UpdateAt(kLastTick), 400);
    EXPECT_EQ(runs, "");
    UpdateAt(kLastTick + 400);
    EXPECT_EQ(runs, "a");
}

}  // namespace
}  // namespace sb
