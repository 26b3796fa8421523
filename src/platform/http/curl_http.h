#pragma once

#include <memory>
#include <string>

#include "engine/devices/http_device.h"

namespace sb {

// HTTP and HTTPS through libcurl's multi interface. Even that stalls while it reads the trusted certificates, so the
// transfers run on a thread of their own, started by the first request.
class CurlHttp final : public HttpDevice {
public:
    // A server must prove its name to the authorities in `caFile` or, with none given, to those of the system.
    explicit CurlHttp(std::string caFile);
    ~CurlHttp() override;

    Transfer Begin(HttpRequest request) override;
    void Cancel(Transfer transfer) override;
    void Poll(std::vector<Finished>& finished) override;

private:
    class Worker;

    std::string caFile_;
    Transfer lastTransfer_ = 0;
    std::unique_ptr<Worker> worker_;
};

}  // namespace sb
