#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "play/options.h"

namespace sb::play {

class Driver;
class Words;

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
    using Lines = std::vector<Line>;
    // A `repeat` that has not met its `end`: the lines that follow go to its body.
    struct Block {
        int number;
        std::string text;
        std::shared_ptr<Lines> body;
    };

    void ReadLine(int number, const std::string& text);
    void OpenRepeat(int number, const std::string& text, Words& words);
    static void RunLines(const Lines& lines, Driver& driver, std::ostream& output);

    Options options_;
    Lines lines_;
    std::vector<Block> open_;
};

}  // namespace sb::play
