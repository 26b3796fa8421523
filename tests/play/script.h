#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "play/options.h"

namespace sb::play {

class Driver;

// A play script, as PLAY_SCRIPTS.md describes it. All of it is checked before any of it runs.
class Script {
public:
    // Throws UsageError, with the line's number.
    explicit Script(std::string_view text);

    // As its header comments give them.
    const Options& StatedOptions() const { return options_; }

    // Throws Failure, with the line's number and what was seen. `output` gets the lines of `print`.
    void Run(Driver& driver, std::ostream& output) const;

    using Action = std::function<void(Driver&, std::ostream&)>;

private:
    struct Line {
        int number;
        std::string text;
        Action action;
    };

    void ReadLine(int number, const std::string& text);

    Options options_;
    std::vector<Line> lines_;
};

}  // namespace sb::play
