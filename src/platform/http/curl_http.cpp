/*
 * Turns each request into a libcurl easy handle and drives them all through one multi handle on a
 * background thread. Begin builds the exchange on the caller's thread and queues it; the worker
 * moves it into the multi handle and its running map, and puts the outcome in a second queue,
 * which Poll empties. Cancel travels the same order queue, so it can't overtake the Begin it
 * refers to. The running map has no lock: it belongs to the worker thread until that has been
 * joined.
 */
#include "platform/http/curl_http.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <mutex>
#include <new>
#include <thread>

namespace sb {
namespace {

constexpr long kMaxRedirects = 5;
// Far more than any reply of the game's server, and little enough memory for a reply that never ends.
constexpr std::size_t kMaxReplyBytes = 1 << 20;
// Upper bound of one sleep. Socket activity, libcurl's own timers and a wakeup all end it sooner.
constexpr int kIdleMilliseconds = 60'000;

// One request and as much of its reply as has come.
class Exchange {
public:
    Exchange(HttpRequest request, const std::string& caFile) : request_(std::move(request)), easy_(curl_easy_init()) {
        if (!easy_) throw std::bad_alloc();
        Set(CURLOPT_URL, request_.url.c_str());
        // Without this libcurl would fold "/../" and "/./" out of the path before sending it.
        Set(CURLOPT_PATH_AS_IS, 1L);
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        // The first URL may be plain http, but a redirect is followed only to https.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.empty()) {
            Set(CURLOPT_CAINFO, caFile.c_str());
            // Clears the default certificate directory, so that the given file alone decides whom
            // to trust.
            Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        }
        // When a reused connection drops, libcurl sends the request again; a card must not be charged twice.
        Set(CURLOPT_FORBID_REUSE, 1L);
        Set(CURLOPT_NOSIGNAL, 1L);
        // Giving up does not wait for a name lookup that hangs.
        Set(CURLOPT_QUICK_EXIT, 1L);
        Set(CURLOPT_USERAGENT, "SeaBrawl");
        Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
        Set(CURLOPT_WRITEFUNCTION, &Receive);
        // libcurl keeps this pointer, as it does those to the headers and the body, so the
        // exchange must stay where it is while the transfer runs.
        Set(CURLOPT_WRITEDATA, &received_);

        for (const auto& [name, value] : request_.headers) {
            headers_ = curl_slist_append(headers_, fmt::format("{}: {}", name, value).c_str());
        }
        Set(CURLOPT_HTTPHEADER, headers_);
        if (request_.body) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body->size()));
            // The body is not copied: request_ has to outlive the transfer. The size set before it
            // lets the body hold zero bytes.
            Set(CURLOPT_POSTFIELDS, request_.body->data());
        }
    }

    ~Exchange() {
        // The handle goes first, as it still refers to the header list.
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }

    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    CURL* Handle() const { return easy_; }

    HttpResponse Finish(CURLcode result) {
        if (result != CURLE_OK) return {.error = curl_easy_strerror(result)};
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        // Integer division keeps the hundreds: 204 gives 2 and passes, 404 gives 4 and becomes an
        // error.
        if (status / 100 != 2) return {.error = fmt::format("HTTP status {}", status)};
        return {.body = std::move(received_)};
    }

private:
    // The option call is variadic and converts nothing, so a value must already have the type
    // libcurl expects: hence 1L and the casts to curl_off_t.
    void Set(CURLoption option, auto value) { curl_easy_setopt(easy_, option, value); }

    // A reply that says nothing of its length is cut off here, which fails the transfer.
    static std::size_t Receive(char* bytes, std::size_t /*one*/, std::size_t count, void* received) {
        auto& text = *static_cast<std::string*>(received);
        // The text never exceeds the limit, so the subtraction can't wrap. With 1,000,000 bytes
        // held, 48,576 more still fit. Returning less than count makes libcurl abort.
        if (count > kMaxReplyBytes - text.size()) return 0;
        text.append(bytes, count);
        return count;
    }

    HttpRequest request_;
    CURL* easy_;
    curl_slist* headers_ = nullptr;
    std::string received_;
};

// A write to a connection that the server has cut must fail, not end the process.
void BlockBrokenPipeSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

// The thread that runs the transfers. The game's thread reaches it only through the queues under the lock.
class CurlHttp::Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        if (!multi_) throw std::bad_alloc();
        thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    }

    ~Worker() {
        // The stop is requested before the wakeup, or the thread could wake, see no request and
        // sleep again. Only after the join may this thread touch running_.
        thread_.request_stop();
        curl_multi_wakeup(multi_);
        thread_.join();
        while (!running_.empty()) Remove(running_.begin()->first);
        // Exchanges never started own easy handles too, which must be gone before the global
        // cleanup.
        orders_.clear();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    // No exchange cancels the transfer.
    void Order(Transfer transfer, std::unique_ptr<Exchange> exchange) {
        const std::scoped_lock lock(mutex_);
        orders_.emplace_back(transfer, std::move(exchange));
        // A wakeup sent while the worker is not polling makes its next poll return at once, so an
        // order queued just after TakeOrders does not wait out the sleep.
        curl_multi_wakeup(multi_);
    }

    void Collect(std::vector<Finished>& finished) {
        const std::scoped_lock lock(mutex_);
        std::ranges::move(finished_, std::back_inserter(finished));
        finished_.clear();
    }

private:
    using Orders = std::vector<std::pair<Transfer, std::unique_ptr<Exchange>>>;

    void Run(const std::stop_token& stop) {
        BlockBrokenPipeSignal();
        while (!stop.stop_requested()) {
            // Taken in the order queued: a transfer begun and cancelled in one batch is added,
            // then removed.
            for (auto& [transfer, exchange] : TakeOrders()) {
                exchange ? Add(transfer, std::move(exchange)) : Remove(transfer);
            }
            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            ReportFinished();
            curl_multi_poll(multi_, nullptr, 0, kIdleMilliseconds, nullptr);
        }
    }

    Orders TakeOrders() {
        const std::scoped_lock lock(mutex_);
        // Empties the queue in one step, so the lock is not held during libcurl calls.
        return std::exchange(orders_, {});
    }

    void Add(Transfer transfer, std::unique_ptr<Exchange> exchange) {
        const CURLMcode result = curl_multi_add_handle(multi_, exchange->Handle());
        // A transfer that can't start is still reported, so its caller gets an outcome.
        if (result != CURLM_OK) return Report(transfer, {.error = curl_multi_strerror(result)});
        running_.emplace(transfer, std::move(exchange));
    }

    void Remove(Transfer transfer) {
        // Extracting an unknown or already finished transfer yields an empty node, which makes a
        // late cancel harmless. Otherwise the node keeps the exchange alive until its handle has
        // left the multi handle.
        const auto entry = running_.extract(transfer);
        if (entry) curl_multi_remove_handle(multi_, entry.mapped()->Handle());
    }

    void ReportFinished() {
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            const auto done = std::ranges::find(running_, message->easy_handle,
                                                [](const auto& entry) { return entry.second->Handle(); });
            // Reported before the removal, which invalidates the message and destroys the exchange
            // holding the reply.
            Report(done->first, done->second->Finish(message->data.result));
            Remove(done->first);
        }
    }

    void Report(Transfer transfer, HttpResponse response) {
        const std::scoped_lock lock(mutex_);
        finished_.push_back({transfer, std::move(response)});
    }

    CURLM* multi_ = nullptr;
    std::map<Transfer, std::unique_ptr<Exchange>> running_;

    std::mutex mutex_;
    Orders orders_;
    std::vector<Finished> finished_;

    std::jthread thread_;
};

CurlHttp::CurlHttp(std::string caFile) : caFile_(std::move(caFile)) {}

CurlHttp::~CurlHttp() = default;

HttpDevice::Transfer CurlHttp::Begin(HttpRequest request) {
    if (!worker_) worker_ = std::make_unique<Worker>();
    // Numbers start at 1 and are not reused.
    worker_->Order(++lastTransfer_, std::make_unique<Exchange>(std::move(request), caFile_));
    return lastTransfer_;
}

void CurlHttp::Cancel(Transfer transfer) {
    if (worker_) worker_->Order(transfer, nullptr);
}

void CurlHttp::Poll(std::vector<Finished>& finished) {
    // Appends to what the caller's vector already holds, and does not wait for the network.
    if (worker_) worker_->Collect(finished);
}

}  // namespace sb
