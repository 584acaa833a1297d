/*
 * Connects a hub stream to a chunked HTTP answer. The HTTP library calls the content provider
 * again and again; each call sends one event or, after keepAlive without one, a comment line. When
 * the answer ends, the last callback releases the stream to the hub. That callback uses this
 * object and its hub, so both must outlive every open answer.
 */
#include "server/events/EventStreamResponse.h"

#include <httplib.h>

#include "server/ApiError.h"
#include "server/events/EventHub.h"

namespace services {

EventStreamResponse::EventStreamResponse(EventHub& hub, std::chrono::milliseconds keepAlive)
    : hub_(hub), keepAlive_(keepAlive) {}

void EventStreamResponse::Open(const std::string& playerId, httplib::Response& response) {
  std::shared_ptr<EventStream> stream = hub_.Open(playerId);
  if (!stream) throw ApiError(503, "too_many_streams", "too many event streams are open: try again later");
  stream->Push(ServerEvent{"streamOpened", {{"playerId", playerId}}});
  response.set_header("Cache-Control", "no-cache");
  response.set_chunked_content_provider(
      "text/event-stream",
      [stream, keepAlive = keepAlive_](std::size_t, httplib::DataSink& sink) {
        std::optional<ServerEvent> event = stream->Next(keepAlive);
        // Next gives nothing both on a timeout and on a close; closed() tells them apart, and only
        // a close ends the answer here.
        if (!event && stream->closed()) {
          sink.done();
          return true;
        }
        const std::string text = event ? event->Wire() : std::string(": keep-alive\n\n");
        return sink.write(text.data(), text.size());
      },
      [this, stream](bool) { hub_.Release(stream); });
}

}  // namespace services
