#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sb::test {

// A real HTTPS server on a free port of 127.0.0.1, with a certificate made for it alone.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string target;  // the path and query as they were sent
        std::string body;
        std::map<std::string, std::string> headers;
        std::map<std::string, std::string> fields;  // of the form or the query
    };

    struct Reply {
        std::string body;
        int status = 200;
        std::string location;
        // Promises more than the body, then drops the connection.
        bool cut = false;
    };

    // Runs on the server's threads.
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackServer(Handler handler, const std::string& certifiedName = "IP:127.0.0.1");
    ~LoopbackServer();

    // "127.0.0.1:port".
    std::string Host() const;
    // The file that makes a client trust this server.
    std::string CaFile() const;
    std::vector<Request> Requests() const;

    // While held, requests are taken in but not answered.
    void Hold(bool held);

private:
    struct State;

    std::unique_ptr<State> state_;
};

}  // namespace sb::test
