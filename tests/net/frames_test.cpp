/*
 * Tests the text frames of the socket protocol and the registry that hands them to callbacks. A
 * frame reads type:id:endpoint:data; M_Message::Factory picks the class from the leading digit and
 * fills the fields, and Encoded() writes them back. Malformed input must yield no frame, a null
 * body or empty fields. The id counters are static, so the tests that check ids set them first.
 */
#include "net/online/socket_io/frames.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

#include "net/net_events.h"
#include "net/online/socket_io/registration_manager.h"
#include "support/engine_test.h"

namespace sb::KyNetSocket {
namespace {

using testing::ElementsAre;
using Kind = SocketIOMessageTypes;

class Frames : public test::EngineTest {};

TEST_F(Frames, EachKindIsReadIntoItsFields) {
    // Splitting stops at the third colon, so data keeps its own, as in a:b. An id too large for an
    // int is left empty and the frame is still read. An acknowledgement takes its id from the
    // data, before the plus sign: 12+["a",1] gives 12, while a bare 12 gives none.
    const struct {
        std::string text;
        Kind type;
        std::optional<int> ackId;
        std::string endpoint, data, event;
    } cases[] = {
        {"0::/room", Kind::Disconnect, {}, "/room", "", "disconnect"},
        {"0:", Kind::Disconnect, {}, "", "", "disconnect"},
        {"1::/room?user=7", Kind::Connect, {}, "/room", "", "connect"},
        {"2:9:x:y", Kind::M_Heartbeat, {}, "", "", ""},
        {"3:4:/chat:a:b", Kind::Message, 4, "/chat", "a:b", "message"},
        {"3:short", Kind::Message, {}, "", "3:short", "message"},
        {"4:7::[1]", Kind::JSONMessage, 7, "", "[1]", ""},
        {"4:99999999999::[1]", Kind::JSONMessage, {}, "", "[1]", ""},
        {R"(5:::{"name":"4","args":["a:b"]})", Kind::Event, {}, "", R"({"name":"4","args":["a:b"]})", "4"},
        {R"(5:3+::{"name":"4","args":[]})", Kind::Event, {}, "", R"({"name":"4","args":[]})", "4"},
        {"5::", Kind::Event, {}, "", "", ""},
        {R"(6:::12+["a",1])", Kind::ACK, 12, "", R"(["a",1])", ""},
        {"6::/e:12", Kind::ACK, {}, "/e", "", ""},
        {"7:::1+0", Kind::Error, {}, "", "1+0", "error"},
        {"7:::1+0:x", Kind::Error, {}, "", "", "error"},
        {"8::/e:x", Kind::Noop, {}, "", "", ""},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.text);
        const auto frame = M_Message::Factory(expected.text);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->MessageType, expected.type);
        EXPECT_EQ(frame->AckId, expected.ackId);
        EXPECT_EQ(frame->Endpoint, expected.endpoint);
        EXPECT_EQ(frame->MessageText, expected.data);
        EXPECT_EQ(frame->Event(), expected.event);
    }
    EXPECT_THAT(M_AckMessage::Deserialize(R"(6:::12+["a",1])").Json()->args, ElementsAre(R"("a",1)"));
    const auto error = M_ErrorMessage::Deserialize("7:::1+0");
    EXPECT_EQ(error.Reason + "/" + error.Advice + "/" + error.RawMessage, "1/0/");
}

TEST_F(Frames, AnUnknownTextIsLoggedAndDropped) {
    // A frame must open with one digit and a colon: 5 lacks the colon, 55:: has a second digit,
    // and one text starts with a space.
    for (const char* text : {"9::", "", "5", "55::", " 5::", "hello"}) EXPECT_FALSE(M_Message::Factory(text)) << text;
    EXPECT_EQ(Logged("Message.Factory did not find matching message type: "), 6);
}

TEST_F(Frames, AreWrittenAsThePeerExpects) {
    for (const char* text : {"0::/room", "1::/room?user=7", "1::", "2::", "3:4:/chat:a:b", "4:::[1]", "7:::1+0"}) {
        EXPECT_EQ(M_Message::Factory(text)->Encoded(), text);
    }
    EXPECT_EQ(M_NoopMessage().Encoded(), "8:::");
    EXPECT_EQ(M_JSONMessage(std::vector{1, 2}, 3, "/e").Encoded(), "4:3:/e:[1,2]");

    M_AckMessage ack;
    ack.AckId = 4;
    ack.MessageText = "[]";
    EXPECT_EQ(ack.Encoded(), "6:4::[]");
    ack.Callback = [] {};
    EXPECT_EQ(ack.Encoded(), "6:4+::[]");

    // From 0 the next id is 1. The first message has no callback and takes no id, so the second
    // one gets it.
    M_EventMessage::_akid = 0;
    EXPECT_EQ(M_EventMessage("a\"b", 1).Encoded(), R"(5:::{"name":"a\"b","args":[1]})");
    EXPECT_EQ(M_EventMessage("n", true, "/e", [](const std::any&) {}).Encoded(),
              R"(5:1+:/e:{"name":"n","args":[true]})");
}

TEST_F(Frames, ABodyGivesItsArgumentsAndSurvivesNonsense) {
    const auto frame = M_Message::Factory(R"(5:::{"name":"4","args":[{"roomType":1},{"roomType":2}]})");
    EXPECT_EQ(frame->Json()->GetFirstArgAs<KyNetEvent_RoomInfoReady>().roomType, 1);
    EXPECT_EQ(frame->Json()->GetArgsAs<KyNetEvent_RoomInfoReady>().at(1).roomType, 2);
    EXPECT_ANY_THROW(frame->Json()->GetFirstArgAs<int>());
    // A body without arguments gives the type's default, 0, whereas the argument of the wrong type
    // above throws.
    EXPECT_EQ(JsonEncodedEventMessage().GetFirstArgAs<int>(), 0);

    EXPECT_THAT(M_Message::Factory("5:::plain")->Json()->args, ElementsAre());
    // 200,000 nested brackets must end in a null body, not in a stack overflow. The header is read
    // all the same, so AckId is 2.
    const std::string deep = R"({"name":"4","args":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    for (const std::string& body : {std::string(R"({"name":"4","args":[)"), deep}) {
        const auto broken = M_Message::Factory("5:2:/e:" + body);
        EXPECT_EQ(broken->AckId, 2);
        EXPECT_EQ(broken->Json(), nullptr);
    }
}

TEST_F(Frames, AckIdsAreUniqueAcrossThreadsAndWrapToZero) {
    constexpr int kEach = 5000;
    M_EventMessage::_akid = M_AckMessage::_akid = 0;
    std::set<int> mine, theirs;
    std::thread other([&] {
        for (int i = 0; i < kEach; ++i) theirs.insert(M_EventMessage::NextAckID());
    });
    for (int i = 0; i < kEach; ++i) mine.insert(M_EventMessage::NextAckID());
    other.join();
    // merge leaves duplicates behind in theirs, so an id given out twice would make the size less
    // than 10,000. It comes after join, when the other thread has stopped writing.
    mine.merge(theirs);
    EXPECT_EQ(mine.size(), 2 * kEach);
    EXPECT_EQ(M_AckMessage::NextAckID(), 1);

    M_AckMessage::_akid = std::numeric_limits<int>::max();
    EXPECT_EQ(M_AckMessage::NextAckID(), 0);
}

TEST_F(Frames, TheRegistryRoutesAcknowledgements) {
    RegistrationManager registry;
    std::promise<std::string> text;
    int bodies = 0;
    const M_EventMessage sent("n", 1, "", [&](const std::any& data) {
        // A string answer fulfils the promise, and a second one would throw; other data is
        // counted.
        if (const auto* answer = std::any_cast<std::string>(&data)) return text.set_value(*answer);
        ++bodies;
    });
    registry.AddCallBack(sent);
    EXPECT_ANY_THROW(registry.AddCallBack(sent));

    registry.InvokeCallBack(sent.AckId, JsonEncodedEventMessage());
    registry.InvokeCallBack(std::nullopt, JsonEncodedEventMessage());
    // The callback outlives its first use: the body and then the string reach it under the same
    // id, until Dispose ends that. get() blocks until the string has arrived.
    registry.InvokeCallBack(sent.AckId, "done");
    EXPECT_EQ(text.get_future().get(), "done");
    registry.Dispose();
    registry.InvokeCallBack(sent.AckId, JsonEncodedEventMessage());
    EXPECT_EQ(bodies, 1);
}

TEST_F(Frames, TheRegistryRoutesEventsByNameAndEndpoint) {
    RegistrationManager registry;
    std::string heard;
    registry.AddOnEvent("n", [&](const M_Message&) { heard += "plain "; });
    registry.AddOnEvent("n", "/e", [&](const M_Message&) { heard += "endpoint "; });
    registry.AddOnEvent("error", [](const M_Message&) { throw std::runtime_error("boom"); });
    EXPECT_ANY_THROW(registry.AddOnEvent("n::/e", {}));

    EXPECT_TRUE(registry.InvokeOnEvent(M_EventMessage("n", 1, "/e")));
    EXPECT_TRUE(registry.InvokeOnEvent(M_EventMessage("n", 1)));
    // An endpoint without a handler does not fall back to the plain one, and a handler that throws
    // counts as not handled.
    EXPECT_FALSE(registry.InvokeOnEvent(M_EventMessage("n", 1, "/other")));
    EXPECT_FALSE(registry.InvokeOnEvent(M_ErrorMessage()));
    EXPECT_EQ(heard, "endpoint plain ");
    EXPECT_EQ(Logged("Exception on InvokeOnEvent: boom"), 1);
}

}  // namespace
}  // namespace sb::KyNetSocket
