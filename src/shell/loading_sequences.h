#pragma once

namespace sb {

class KyLoadingManager;

// The work of one change of scene, cut into steps that run in consecutive frames. Step 0 never does any.
class KyLoading {
public:
    virtual ~KyLoading() = default;

    virtual void Update(int step) { currentStep_ = step; }

    int CurrentStep() const { return currentStep_; }
    int NumberLoadingSteps() const { return numberLoadingSteps_; }

protected:
    KyLoading(KyLoadingManager& owner, int steps) : manager(owner), numberLoadingSteps_(steps) {}

    // Owns the sequence.
    KyLoadingManager& manager;

private:
    int currentStep_ = 0;
    int numberLoadingSteps_;
};

// Start-up: the profile, the tables, audio, fonts and services, then the main menu and its gifts.
class KyLoading_SplashToMM final : public KyLoading {
public:
    explicit KyLoading_SplashToMM(KyLoadingManager& owner) : KyLoading(owner, 12) {}
    void Update(int step) override;

private:
    void WarmUpTweens();

    float paramX_ = 0;
};

// From a table back to the main menu, which may then ask for a rating.
class KyLoading_GPToMM final : public KyLoading {
public:
    explicit KyLoading_GPToMM(KyLoadingManager& owner) : KyLoading(owner, 3) {}
    void Update(int step) override;
};

class KyLoading_MMToSingle final : public KyLoading {
public:
    explicit KyLoading_MMToSingle(KyLoadingManager& owner) : KyLoading(owner, 6) {}
    void Update(int step) override;
};

class KyLoading_MMToMulti final : public KyLoading {
public:
    explicit KyLoading_MMToMulti(KyLoadingManager& owner) : KyLoading(owner, 6) {}
    void Update(int step) override;
};

class KyLoading_MMToOnline final : public KyLoading {
public:
    explicit KyLoading_MMToOnline(KyLoadingManager& owner) : KyLoading(owner, 6) {}
    void Update(int step) override;
};

}  // namespace sb
