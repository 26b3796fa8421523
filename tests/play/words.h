#pragma once

#include <string_view>

namespace sb::play {

// Reads a line from left to right. `what` names the thing expected, for the UsageError when it is not there.
class Words {
public:
    explicit Words(std::string_view line);

    bool AtEnd() const { return rest_.empty(); }
    std::string_view Next(std::string_view what);
    double NextNumber(std::string_view what);
    int NextInteger(std::string_view what);
    // All that is left, which may be nothing.
    std::string_view Rest();
    std::string_view Rest(std::string_view what);
    void ExpectEnd() const;

private:
    std::string_view rest_;
};

}  // namespace sb::play
