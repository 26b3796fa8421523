/*
 * Drives the logger through a fixture that registers itself as a provider and stores every message
 * it is handed as one string: group, bar, prefix, text, call stack. Logger settings are static, so
 * the fixture pins the clock beforehand and restores the settings afterwards. The last two tests
 * need no provider and feed text straight to the call stack helpers.
 */
#include "devconsole/logger.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <thread>

#include "devconsole/call_stack.h"

namespace sb::DUvavaveza {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

// Kept out of line so that each method has its own stack frame for the logger to find. In Report
// the tripled braces print one literal brace on each side of argument 2, giving "{True}".
struct Diver {
    [[gnu::noinline]] static void Report() {
        Logger::Current().WarnFormat("{1} at {0} m, {{{2}}}", 2.5f, "shark", true);
    }
    [[gnu::noinline]] static void Panic() { throw TracedError("no {air}"); }
};

class Logging : public testing::Test, public ILogProvider {
protected:
    Logging() {
        Logger::AddProvider(*this);
        // 13:07 on 5 January comes out as "05/01/27 01:07": day first, on a twelve-hour clock.
        Logger::SetClock([] { return DateTime::FromParts({2027, 1, 5, 13, 7, 9}); });
    }

    ~Logging() override {
        Logger::RemoveProvider(*this);
        Logger::SetClock({});
        Logger::logFormat = usualFormat;
        Logger::errorEnabled = true;
        Logger::stackTrace = false;
    }

    void Log(LogType /*type*/, const std::any& sender, const std::string& group, const std::string& message,
             const std::string& meta, const std::string& callStack) override {
        // Logging from inside Log runs to its end first, so "heard" is stored before the "echo"
        // that set it off.
        if (message == "echo") Logger(std::string("Sink")).Debug("heard");
        lastSender = sender;
        lines.push_back(group + "|" + meta + message + callStack);
    }

    const LogFormat usualFormat = Logger::logFormat;
    std::vector<std::string> lines;
    std::any lastSender;
};

TEST_F(Logging, EachLineIsSignedAndDated) {
    Diver::Report();
    Logger::GetLogger(typeid(Diver)).Info("Depth", 12);
    Logger::Current().EngineDebug(Logger::Escape("{0}"));
    EXPECT_THAT(lines, ElementsAre("|[Diver] WARN, 05/01/27 01:07 shark at 2.5 m, {True}",
                                   "Depth|[DUvavaveza::Diver] INFO, 05/01/27 01:07 12",
                                   "|[@Engine] ENGINEDEBUG, 05/01/27 01:07 {0}"));
    EXPECT_EQ(std::any_cast<std::string>(lastSender), "[@Engine] ");

    Logger::logFormat = LogFormat::None;
    Diver diver;
    Logger(&diver).Fatal("bare");
    EXPECT_EQ(lines.back(), "|bare");
    EXPECT_EQ(std::any_cast<Diver*>(lastSender), &diver);
}

TEST_F(Logging, ABadFormatThrowsOnlyWhenSomeoneListensAndLeavesTheLockFree) {
    EXPECT_THROW(Logger::Current().Info("{0}"), fmt::format_error);
    // A lock left held by the throw would hang this second thread. The first thread would be a
    // weaker check, because the logger lets a thread log again while it is already logging.
    std::jthread([] { Logger::Current().Info("from another thread"); }).join();
    EXPECT_EQ(lines.size(), 1u);
    Logger::RemoveProvider(*this);
    // With no provider the text is not formatted, so the bad placeholder does not throw. The
    // destructor then removes the provider a second time, which RemoveProvider has to accept.
    EXPECT_NO_THROW(Logger::Current().Info("{0}"));
}

TEST_F(Logging, CallStacksStartAtTheCaller) {
    Logger::logFormat = LogFormat::None;
    Logger::errorEnabled = false;
    Logger::Current().Error("unheard");
    try {
        Diver::Panic();
    } catch (const std::exception& error) {
        Logger::Current().Exception("Dive", error);
    }
    Logger::Current().Exception("Dive", std::range_error("deep"));
    Logger::stackTrace = true;
    Diver::Report();
    // Dots stand for the bar and the braces, which are operators in a regular expression. The
    // second entry has no stack, as a plain standard exception brings none and stackTrace was
    // still off. In the third, Diver:Report must be the first marked frame, ahead of any frame of
    // the logger.
    EXPECT_THAT(lines,
                ElementsAre(MatchesRegex(".Dive\nsb::TracedError: no .air.\n[$@]*  at Diver.Panic \\(\\) in .*"),
                            "|Dive\nstd::range_error: deep\n",
                            MatchesRegex("[^$]*\\$@Diver:Report \\(at [^\n]*logger_test.cpp:[0-9]+\\)\n.*TestBody.*")));
}

TEST_F(Logging, ThreadsAndSinksThatLogGetWholeLines) {
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    Logger::logFormat = LogFormat::Sender | LogFormat::Type;
    {
        // The inner block joins the threads before lines is read. The vector has no lock and
        // relies on the logger handing over one message at a time.
        std::vector<std::jthread> threads;
        threads.reserve(kThreads);
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([thread] {
                for (int line = 0; line < kLines; ++line) Logger(thread).Info("echo");
            });
        }
    }
    ASSERT_EQ(lines.size(), 2u * kThreads * kLines);
    // 4 threads with 300 lines make 1200 echoes and 1200 nested lines. The nested ones sit at even
    // places unless another thread's message slips in between.
    for (std::size_t i = 0; i < lines.size(); i += 2) ASSERT_EQ(lines[i], "|[Sink] DEBUG, heard");
    for (int thread = 0; thread < kThreads; ++thread) {
        EXPECT_EQ(std::ranges::count(lines, fmt::format("|[{}] INFO, echo", thread)), kLines);
    }
}

TEST(CallStackText, FrameLinesAreMarked) {
    const std::string first = "  at Reef.Dive (int) [0x0001a] in /src/reef.cpp:12\n";
    const std::string second = "Sea:Update () (at Assets/sea.cpp:7)\n";
    EXPECT_EQ(Logger::FormatCallstack("no frames here"), "no frames here");
    // A separator between frames gets a single "$", while one after the last frame is dropped.
    EXPECT_EQ(Logger::FormatCallstack(first + "--\n" + second + "--"), "$@" + first + "$--\n$@" + second);

    std::string message;
    std::string callStack;
    Logger::BreakMessageAndFormatCallstack("Lost!\n" + first, message, callStack);
    EXPECT_EQ(message + "|" + callStack, "Lost!\n|$@" + first);
    // The same strings are passed again to show that the stack from the call before is cleared.
    Logger::BreakMessageAndFormatCallstack("Lost!", message, callStack);
    EXPECT_EQ(message + "|" + callStack, "Lost!|");
}

TEST(CallStackText, SignaturesGiveTheirClassAndMethod) {
    // The class is the last scope before the method, whatever surrounds it: a return type with its
    // own "::", template arguments, an ABI tag. A lambda counts as the method around it, and a
    // free function has an empty class.
    const std::pair<const char*, const char*> cases[] = {
        {"int main()", ":main"},
        {"virtual const std::map<int, a::B>& sb::{anonymous}::Reef::Dive(int) const", "Reef:Dive"},
        {"void sb::Pool<T>::Take(T) [with T = sb::Fish]", "Pool:Take"},
        {"sb::(anonymous namespace)::Reef::Name[abi:cxx11]()::{lambda()#1}::operator()() const", "Reef:Name"},
        {"bool sb::Reef::operator<(const sb::Reef&)", "Reef:operator"},
    };
    for (const auto& [signature, expected] : cases) {
        const StackFrame frame = StackFrame::OfFunction(signature);
        EXPECT_EQ(frame.className + ":" + frame.method, expected);
    }
}

}  // namespace
}  // namespace sb::DUvavaveza
