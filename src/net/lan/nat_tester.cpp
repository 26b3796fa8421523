/*
 * Repeats a connection test until it gives a verdict. Update starts one TestConnection routine at
 * a time; the routine fetches the status, waits, and lets Judge turn it into a message. Judge sets
 * doneTestingNAT for a final verdict and otherwise leaves it unset, which makes Update start
 * another round. A blocked port is followed over several rounds, with probingPublicIP and timer
 * carrying the state between them.
 */
#include "net/lan/nat_tester.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"

namespace sb {
namespace {

// The wait before each judgement, and so also the pace at which open tests are repeated.
constexpr float kTestSeconds = 0.5f;
constexpr double kProbeSeconds = 10;

LanDevice& Lan() {
    return Engine::Get().devices.lan;
}

std::string NameOf(Connectivity status) {
    switch (status) {
        case Connectivity::Error: return "Error";
        case Connectivity::Undetermined: return "Undetermined";
        case Connectivity::PrivateNoPunchThrough: return "PrivateNoPunchThrough";
        case Connectivity::PrivateWithPunchThrough: return "PrivateWithPunchThrough";
        case Connectivity::PublicConnectable: return "PublicConnectable";
        case Connectivity::PublicPortBlocked: return "PublicPortBlocked";
        case Connectivity::PublicNoServerStarted: return "PublicNoServerStarted";
    }
    // A value outside the enum is named by its number, so that the log still tells which it was.
    return std::to_string(static_cast<int>(status));
}

}  // namespace

void NatTester::Start() {
    natCapable = Lan().TestConnection();
    StartRoutine(ReportAddress());
}

Routine NatTester::ReportAddress() {
    co_await NextFrame();
    Log::Info("This machine has a {} IP address", Lan().HasPublicAddress() ? "public" : "private");
}

void NatTester::Update() {
    // Without the testing flag, each frame of the wait would start one more routine.
    if (!doneTestingNAT && !testing) StartRoutine(TestConnection());
}

// A test that is cut short is begun again.
void NatTester::OnDisable() {
    StopAllRoutines();
    // The stopped routine never reaches its own last line, which clears this flag. Left set, it
    // would keep Update from ever starting another test.
    testing = false;
}

Routine NatTester::TestConnection() {
    testing = true;
    natCapable = Lan().TestConnection();
    // Judge works on the status read before this wait. An answer that arrives meanwhile counts in
    // the next round.
    co_await Seconds(kTestSeconds);
    Judge();
    Log::Info("{}", testMessage);
    if (doneTestingNAT) {
        Log::Info("TestConn:{}", testMessage);
        Log::Info("TestConn:{} {} {}", NameOf(natCapable), probingPublicIP, doneTestingNAT);
    }
    testing = false;
}

void NatTester::Judge() {
    // Ends the testing. Branches that only set the message and return leave it open for another
    // round.
    const auto conclude = [this](const char* message) {
        testMessage = message;
        doneTestingNAT = true;
    };
    switch (natCapable) {
        case Connectivity::Error: return conclude("Problem determining NAT capabilities");
        case Connectivity::Undetermined: testMessage = "Undetermined NAT capabilities"; return;
        case Connectivity::PrivateNoPunchThrough:
            filterNATHosts = true;
            return conclude(
                "Cannot do NAT punchthrough, filtering NAT enabled hosts for client connections, local LAN games "
                "only.");
        case Connectivity::PrivateWithPunchThrough:
            // If the probe is on, an earlier round found a public address with a blocked port, so
            // the same status gets a different message.
            return conclude(
                probingPublicIP
                    ? "Non-connectable public IP address (port  blocked), NAT punchthrough can circumvent the firewall."
                    : "NAT punchthrough capable. Enabling NAT punchthrough functionality.");
        case Connectivity::PublicConnectable: return conclude("Directly connectable public IP address.");
        case Connectivity::PublicPortBlocked: return ProbeBlockedPort();
        case Connectivity::PublicNoServerStarted:
            testMessage =
                "Public IP address but server not initialized, it must be started to check server accessibility. "
                "Restart connection test when ready.";
            return;
    }
    // Each case above returns, so only a value outside the enum gets here. The test is not
    // concluded and will run again.
    testMessage = "Error in test routine, got " + NameOf(natCapable);
}

// Runs once for each round that still finds the port blocked. The first round starts the probe and
// sets the deadline: begun at game time 30, it ends in the first such round after 40. Rounds in
// between change nothing but the message. Another status in the meantime is handled by Judge and
// never gets here.
void NatTester::ProbeBlockedPort() {
    testMessage = "Non-connectble public IP address (port  blocked), running a server is impossible.";
    if (!probingPublicIP) {
        Log::Info("Testing if firewall can be circumnvented");
        natCapable = Lan().TestConnectionNat();
        probingPublicIP = true;
        timer = Time::GameTime() + kProbeSeconds;
    } else if (Time::GameTime() > timer) {
        probingPublicIP = false;
        doneTestingNAT = true;
    }
}

}  // namespace sb
