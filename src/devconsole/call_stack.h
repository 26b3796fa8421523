#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

struct StackFrame {
    // From a signature as the compiler or the linker spells it. A lambda counts as the function it is written in, and
    // a function outside any class has its namespace for a class.
    static StackFrame OfFunction(std::string_view signature);

    std::string className;
    std::string method;
    // Empty without debug information.
    std::string file;
    int line = 0;
};

// From the caller outward.
std::vector<StackFrame> CaptureCallStack();

// An error that remembers where it was made.
class TracedError : public std::runtime_error {
public:
    explicit TracedError(const std::string& message);

    // A line for each frame: "  at Class.Method () in file:line".
    std::string CallStack() const;

private:
    std::vector<StackFrame> frames_;
};

}  // namespace sb
