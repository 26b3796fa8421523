#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sb {

// Names and their values, in order: the headers of a request, or the fields of a form.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url;
    HttpFields headers;
    // A request with a body is a POST, any other a GET.
    std::optional<std::string> body;
};

struct HttpResponse {
    // The reply arrived whole, from a server that proved its name, with a status of success and a body of no more than
    // a mebibyte.
    bool Succeeded() const { return error.empty(); }

    std::string body;
    // What went wrong, for the log. It quotes nothing of the request.
    std::string error;
};

// Carries requests to their servers. No call waits for the network.
class HttpDevice {
public:
    // One request under way. No number is given out twice.
    using Transfer = std::uint64_t;

    struct Finished {
        Transfer transfer = 0;
        HttpResponse response;
    };

    virtual ~HttpDevice() = default;

    virtual Transfer Begin(HttpRequest request) = 0;
    // Gives the transfer up. One that had already finished may still be reported.
    virtual void Cancel(Transfer transfer) = 0;
    // Appends the transfers that have finished since the last call.
    virtual void Poll(std::vector<Finished>& finished) = 0;
};

}  // namespace sb
