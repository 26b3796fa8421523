#include <chrono>
#include <thread>

#include "https/loopback_server.h"
#include "meta/http/http_client.h"
#include "platform/http/curl_http.h"
#include "support/engine_test.h"

namespace sb {
namespace {

using test::LoopbackServer;

LoopbackServer::Reply Serve(const LoopbackServer::Request& request) {
    if (request.target == "/broken") return {.body = R"({"code": 0})", .status = 500};
    if (request.target == "/cut") return {.body = R"({"code": 0})", .cut = true};
    if (request.target == "/moved") return {.status = 302, .location = "/"};
    if (request.target == "/downgraded") return {.status = 307, .location = "http://127.0.0.1:1/"};
    if (request.target == "/endless") return {R"({"code": 3, "more": ")" + std::string(3 << 20, 'x') + R"("})"};
    return {R"({"code": 3})"};
}

// The game's client on the real device.
class HttpsTest : public test::EngineTest {
protected:
    ~HttpsTest() override { engine.reset(); }

    void Connect(const LoopbackServer& to, const std::string& caFile) {
        engine.reset();
        http.emplace(caFile);
        engine = std::make_unique<Engine>(devices.With(*http));
        client = GameObject::Create("Client").Add<KyHttpClient>();
        client->productionServer.host = to.Host();
    }

    auto Record() {
        code.reset();
        return [this](int result, const auto* /*reply*/) { code = result; };
    }

    void StepUntil(const std::function<bool()>& done) {
        for (int tries = 0; tries < 30'000 && !done(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
    }

    std::optional<int> Result() {
        StepUntil([this] { return code.has_value(); });
        return code;
    }

    std::optional<int> Get(std::string_view api) {
        client->Request(api, Record());
        return Result();
    }

    LoopbackServer server{Serve};
    std::optional<CurlHttp> http;
    Ref<KyHttpClient> client;
    std::optional<int> code;
};

TEST_F(HttpsTest, CarriesPathsFormsAndBodiesUnchanged) {
    Connect(server, server.CaFile());
    KyHttpClient::PollTranstaction("..", Record());
    EXPECT_EQ(Result(), 3);
    KyHttpClient::CardCharging({{"Pin", "12 34&x=+"}, {"Serial", "thẻ"}}, Record());
    EXPECT_EQ(Result(), 3);
    KyHttpClient::FakeResult({{"X-Sign", "abc"}}, std::string("a\0b", 3), Record());
    EXPECT_EQ(Result(), 0);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method + requests[0].target, "GET/qe4payment/%2E%2E/poll");
    EXPECT_EQ(requests[1].method + requests[1].target, "POST/api/Payment/cardcharging");
    EXPECT_EQ(requests[1].fields, (std::map<std::string, std::string>{{"Pin", "12 34&x=+"}, {"Serial", "thẻ"}}));
    EXPECT_EQ(requests[2].headers.at("X-Sign"), "abc");
    EXPECT_EQ(requests[2].body, std::string("a\0b", 3));
}

TEST_F(HttpsTest, AServerThatCannotProveItsNameIsSentNothing) {
    const LoopbackServer impostor(Serve, "DNS:other.example");
    const std::pair<const LoopbackServer&, std::string> cases[] = {
        {server, ""}, {server, impostor.CaFile()}, {server, "/no/such/file"}, {impostor, impostor.CaFile()}};
    for (const auto& [target, caFile] : cases) {
        Connect(target, caFile);
        KyHttpClient::CardCharging({{"Pin", "86420975"}}, Record());
        EXPECT_EQ(Result(), 902) << caFile;
        EXPECT_TRUE(target.Requests().empty());
    }
    EXPECT_EQ(Logged("86420975"), 0);
}

TEST_F(HttpsTest, BadStatusesCutConnectionsAndOtherProtocolsAre902) {
    Connect(server, server.CaFile());
    EXPECT_EQ(Get("broken"), 902);
    EXPECT_EQ(Get("cut"), 902);
    EXPECT_EQ(Get("downgraded"), 902);
    EXPECT_EQ(Logged("Unsupported protocol"), 1);
    EXPECT_EQ(Get("moved"), 3);
    // No reply of the game's is near that long, and one that went on for ever would take all memory.
    EXPECT_EQ(Get("endless"), 902);
    KyHttpClient::GetRequest("file://" + server.CaFile(), Record());
    EXPECT_EQ(Result(), 902);
}

TEST_F(HttpsTest, ASilentServerHoldsUpNeitherFramesNorTheQuit) {
    Connect(server, server.CaFile());
    server.Hold(true);
    client->Request("", Record());
    StepUntil([this] { return !server.Requests().empty(); });
    Wait(120);
    EXPECT_FALSE(code);
    server.Hold(false);
    EXPECT_EQ(Result(), 3);

    server.Hold(true);
    client->Request("", Record());
    StepUntil([this] { return server.Requests().size() == 2; });
    engine.reset();
    http.reset();
    EXPECT_FALSE(code);
}

}  // namespace
}  // namespace sb
