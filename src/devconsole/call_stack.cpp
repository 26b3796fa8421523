/*
 * Turns the running thread's stack into class and method names with libbacktrace. CaptureCallStack
 * walks the stack through AddFrame, which names each frame from the debug information or else the
 * symbol table, and OfFunction cuts the signature down. TracedError captures the frames when it is
 * made and formats them only when asked.
 */
#include "devconsole/call_stack.h"

#include <backtrace.h>
#include <fmt/core.h>

#include <algorithm>

#include "engine/core/type_name.h"
#include "framework/parse.h"

namespace sb {
namespace {

// "sb::Pool::Spawn" from "void sb::{anonymous}::Pool<int>::Spawn(int) const".
std::string QualifiedName(std::string_view signature) {
    // These go first, as the parenthesis of the first one would otherwise be taken for the start
    // of the parameter list.
    constexpr std::string_view kNoise[] = {"(anonymous namespace)::", "{anonymous}::", "[abi:cxx11]"};
    std::string name;
    for (int depth = 0; !signature.empty();) {
        const auto* noise = std::ranges::find_if(kNoise, [&](auto text) { return signature.starts_with(text); });
        if (noise != std::end(kNoise)) {
            signature.remove_prefix(noise->size());
            continue;
        }
        const char letter = signature.front();
        signature.remove_prefix(1);
        // An operator's own symbol must not count as a bracket, so "A::operator<" ends as
        // "A::operator".
        if (depth == 0 && (letter == '(' || name.ends_with("::operator"))) break;
        if (letter == '<' || letter == '>') {
            depth += letter == '<' ? 1 : -1;
        } else if (depth == 0) {
            name += letter;
        }
    }
    // Drops the return type. When no such character is found, npos + 1 wraps to 0 and the whole
    // name stays.
    return name.substr(name.find_last_of(" *&") + 1);
}

void IgnoreError(void* /*data*/, const char* /*message*/, int /*code*/) {}

// One state serves the whole process, because libbacktrace has no call that frees one.
backtrace_state* State() {
    static backtrace_state* const state = backtrace_create_state(nullptr, /*threaded=*/1, IgnoreError, nullptr);
    return state;
}

std::string SymbolAt(std::uintptr_t address) {
    std::string symbol;
    const auto found = [](void* data, std::uintptr_t, const char* name, std::uintptr_t, std::uintptr_t) {
        if (name) *static_cast<std::string*>(data) = Demangle(name);
    };
    backtrace_syminfo(State(), address, found, IgnoreError, &symbol);
    return symbol;
}

int AddFrame(void* frames, std::uintptr_t address, const char* file, int line, const char* function) {
    StackFrame frame = StackFrame::OfFunction(function ? Demangle(function) : "");
    if (frame.className.empty()) {
        // The debug information gives a local function's bare name; the symbol table knows its class.
        StackFrame symbol = StackFrame::OfFunction(SymbolAt(address));
        // An inlined function shares its address with the function around it, so the symbol can
        // name another method; the debug information's name is then kept.
        if (frame.method.empty() || frame.method == symbol.method) frame = std::move(symbol);
    }
    // Zero tells libbacktrace to go on, so a nameless frame is left out without ending the walk.
    if (frame.method.empty()) return 0;
    frame.file = file ? file : "";
    frame.line = line;
    static_cast<std::vector<StackFrame>*>(frames)->push_back(std::move(frame));
    return 0;
}

}  // namespace

// "sb::Pool::Spawn" gives class "Pool" and method "Spawn"; "main" gives an empty class. Relies on
// Split returning at least one piece, even for an empty name.
StackFrame StackFrame::OfFunction(std::string_view signature) {
    const std::string name = QualifiedName(signature);
    const std::vector<std::string_view> scopes = Split(name, "::");
    return {std::string(scopes.size() > 1 ? scopes[scopes.size() - 2] : ""), std::string(scopes.back())};
}

// Kept out of line so that it has a frame of its own to search for. Frames come innermost first,
// so that frame and those before it are dropped.
[[gnu::noinline]] std::vector<StackFrame> CaptureCallStack() {
    std::vector<StackFrame> frames;
    if (State()) backtrace_full(State(), /*skip=*/0, AddFrame, IgnoreError, &frames);
    const auto own = std::ranges::find(frames, "CaptureCallStack", &StackFrame::method);
    if (own != frames.end()) frames.erase(frames.begin(), own + 1);
    return frames;
}

TracedError::TracedError(const std::string& message) : std::runtime_error(message), frames_(CaptureCallStack()) {
    // Removes the constructor's own frames, so the list starts where the error was made.
    std::erase_if(frames_, [](const StackFrame& frame) { return frame.className == "TracedError"; });
}

std::string TracedError::CallStack() const {
    std::string text;
    for (const StackFrame& frame : frames_) {
        text += fmt::format("  at {}{}{} ()", frame.className, frame.className.empty() ? "" : ".", frame.method);
        text += frame.file.empty() ? "\n" : fmt::format(" in {}:{}\n", frame.file, frame.line);
    }
    return text;
}

}  // namespace sb
