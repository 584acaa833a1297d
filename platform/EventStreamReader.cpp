/*
 * Reads an event stream over libcurl on one thread: Start launches Run, which drives the transfer,
 * OnBytes passes the received bytes to the parser, and the parser calls the event handler. Run
 * then works out why the stream ended and hands that to the end handler. Stop and Run share the
 * multi handle under the mutex, so that Stop can interrupt a waiting transfer; the two atomic
 * flags are read without it.
 */
#include "platform/EventStreamReader.h"

#include <curl/curl.h>

#include <memory>

#include "platform/CurlTransfer.h"

namespace platform {

namespace {

// What the write callback needs: the parser, and whether the answer is an event stream at all.
struct ReadState {
  SseParser* parser = nullptr;
  CURL* easy = nullptr;
  bool refused = false;     // an answer that is not "200 text/event-stream"
  bool overlong = false;    // a line past the parser's limit
  std::chrono::steady_clock::time_point lastBytes = std::chrono::steady_clock::now();  // when bytes last came
  std::string body;         // an error answer's body, for the reason
};

// Called by libcurl from within curl_multi_perform, so it runs on the reader's thread. A return
// value other than the length given makes libcurl end the transfer with a write error.
std::size_t OnBytes(char* data, std::size_t size, std::size_t count, void* target) {
  auto* state = static_cast<ReadState*>(target);
  const std::size_t length = size * count;
  state->lastBytes = std::chrono::steady_clock::now();
  long status = 0;
  curl_easy_getinfo(state->easy, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) {
    state->refused = true;
    // The size is tested before appending, so a body of 4000 bytes still takes the whole next
    // block. Later blocks are accepted but dropped.
    if (state->body.size() < 4096) state->body.append(data, length);
    return length;
  }
  if (!state->parser->Feed(std::string_view(data, length))) {
    state->overlong = true;
    return 0;  // aborts the transfer
  }
  return length;
}

}  // namespace

EventStreamReader::EventStreamReader(Options options, EventHandler onEvent, EndHandler onEnd)
    : options_(std::move(options)), onEvent_(std::move(onEvent)), onEnd_(std::move(onEnd)) {
  InitCurlOnce();
}

EventStreamReader::~EventStreamReader() { Stop(); }

void EventStreamReader::Start() {
  std::lock_guard lock(mutex_);
  if (running_) return;
  // A stream that ended by itself leaves a finished thread that must be joined before thread_ can
  // be assigned. Joining under the mutex cannot block Run, which clears running_ only after its
  // last use of the mutex.
  if (thread_.joinable()) thread_.join();
  stopping_ = false;
  running_ = true;
  thread_ = std::thread([this] { Run(); });
}

void EventStreamReader::Stop() {
  std::thread thread;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // The mutex keeps the handle alive during this call: Run sets multi_ to null under the same
    // mutex before it frees the handle.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // Moved out so that the join happens without the mutex; Run needs the mutex to clear multi_,
    // and joining while holding it would deadlock.
    thread = std::move(thread_);
  }
  if (thread.joinable()) thread.join();
}

void EventStreamReader::Run() {
  std::string reason;
  SseParser parser([this](const StreamEvent& event) { onEvent_(event); });
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
  // The silence clock starts here, so the idle limit also covers the time spent connecting.
  ReadState state;
  state.parser = &parser;
  state.easy = easy.get();
  char errorText[CURL_ERROR_SIZE] = {};
  if (!easy || !multi) {
    reason = "libcurl could not start the event stream";
  } else {
    CURL* c = easy.get();
    curl_slist* list = curl_slist_append(nullptr, "Accept: text/event-stream");
    const std::string authorization = "Authorization: Bearer " + options_.token;
    list = curl_slist_append(list, authorization.c_str());
    headers.reset(list);
    curl_easy_setopt(c, CURLOPT_URL, options_.url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    SecureTransfer(c, options_.caFile, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBytes);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &state);
    curl_multi_add_handle(multi.get(), c);
    {
      std::lock_guard lock(mutex_);
      multi_ = multi.get();
    }
    // Starts at 1 so that the loop is entered before the first perform reports the real count.
    int active = 1;
    bool quiet = false;
    while (active > 0 && !stopping_) {
      if (curl_multi_perform(multi.get(), &active) != CURLM_OK) break;
      if (std::chrono::steady_clock::now() - state.lastBytes > options_.idleLimit) {
        quiet = true;  // a connection that died without a word
        break;
      }
      // Waits for traffic or for Stop's wakeup, but at most 200 ms, so that silence is still
      // measured when nothing arrives.
      if (active > 0 && !stopping_) curl_multi_poll(multi.get(), nullptr, 0, 200, nullptr);
    }
    {
      std::lock_guard lock(mutex_);
      multi_ = nullptr;
    }
    if (!stopping_) {
      int left = 0;
      CURLcode code = CURLE_OK;
      while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE) code = message->data.result;
      long status = 0;
      curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
      // Specific causes are tested first, because an overlong line also shows up as a write error
      // in code. With an idle limit of 60000 the first text ends in "60000 ms".
      if (quiet) reason = "the server sent nothing for " + std::to_string(options_.idleLimit.count()) + " ms";
      else if (state.overlong) reason = "the event stream sent a line that is too long";
      else if (state.refused) reason = "HTTP status " + std::to_string(status) + ": " + state.body;
      else if (code != CURLE_OK) reason = errorText[0] ? errorText : curl_easy_strerror(code);
      else reason = "the server closed the event stream";
    }
    curl_multi_remove_handle(multi.get(), c);
  }
  running_ = false;
  onEnd_(reason);
}

}  // namespace platform
