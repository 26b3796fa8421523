#include "https/loopback_server.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <csignal>
#include <cstdlib>

namespace sb::test {
namespace {

// A self-signed certificate and its key. The certificate is also in a temporary file, for clients to trust.
struct Identity {
    explicit Identity(const std::string& certifiedName) {
        constexpr long kDay = 24 * 60 * 60;
        X509_set_version(certificate, X509_VERSION_3);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -kDay);
        X509_gmtime_adj(X509_getm_notAfter(certificate), kDay);
        X509_set_pubkey(certificate, key);
        X509_NAME* subject = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Tests"), -1, -1,
                                   0);
        X509_set_issuer_name(certificate, subject);
        X509_EXTENSION* name = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, certifiedName.c_str());
        X509_add_ext(certificate, name, -1);
        X509_EXTENSION_free(name);
        X509_sign(certificate, key, EVP_sha256());

        FILE* out = fdopen(mkstemp(file.data()), "w");
        if (!out) throw std::runtime_error("cannot write " + file);
        PEM_write_X509(out, certificate);
        std::fclose(out);
    }

    ~Identity() {
        std::remove(file.c_str());
        X509_free(certificate);
        EVP_PKEY_free(key);
    }

    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* certificate = X509_new();
    std::string file = P_tmpdir "/seabrawl-ca-XXXXXX";
};

void Write(const LoopbackServer::Reply& reply, httplib::Response& out) {
    out.status = reply.status;
    if (!reply.location.empty()) out.set_header("Location", reply.location);
    if (!reply.cut) return out.set_content(reply.body, "application/json");
    out.set_content_provider(reply.body.size() + 1, "application/json",
                             [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 sink.write(body.data(), body.size());
                                 return false;
                             });
}

}  // namespace

struct LoopbackServer::State {
    explicit State(const std::string& certifiedName) : identity(certifiedName) {}

    Identity identity;
    httplib::SSLServer server{identity.certificate, identity.key};
    int port = 0;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    std::vector<Request> requests;
};

LoopbackServer::LoopbackServer(Handler handler, const std::string& certifiedName)
    : state_(std::make_unique<State>(certifiedName)) {
    std::signal(SIGPIPE, SIG_IGN);
    setenv("no_proxy", "127.0.0.1", /*overwrite=*/1);

    const auto serve = [&state = *state_, handler = std::move(handler)](const httplib::Request& in,
                                                                        httplib::Response& out) {
        const Request request{in.method,
                              in.target,
                              in.body,
                              {in.headers.begin(), in.headers.end()},
                              {in.params.begin(), in.params.end()}};
        std::unique_lock lock(state.mutex);
        state.requests.push_back(request);
        state.released.wait(lock, [&] { return !state.held; });
        Write(handler(request), out);
    };
    state_->server.Get(".*", serve).Post(".*", serve);
    state_->port = state_->server.bind_to_any_port("127.0.0.1");
    if (state_->port <= 0) throw std::runtime_error("cannot listen on loopback");
    state_->thread = std::thread([this] { state_->server.listen_after_bind(); });
    while (!state_->server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    Hold(false);
    state_->server.stop();
    state_->thread.join();
}

std::string LoopbackServer::Host() const {
    return "127.0.0.1:" + std::to_string(state_->port);
}

std::string LoopbackServer::CaFile() const {
    return state_->identity.file;
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->requests;
}

void LoopbackServer::Hold(bool held) {
    const std::scoped_lock lock(state_->mutex);
    state_->held = held;
    state_->released.notify_all();
}

}  // namespace sb::test
