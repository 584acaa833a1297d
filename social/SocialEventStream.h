#pragma once
// The signed-in player's one event stream for the run, shared by every part of the game that
// listens to it (the services keep one stream per player: a second one would end the first).
#include "platform/ServicesEventStream.h"

/// Listeners register the handlers they need; each event goes to every listener that set its
/// handler, on the stream's own thread. Main thread only, but for the handlers.
class SocialEventStream {
 public:
  /// Adds a listener; only the handlers it sets are called. Returns its id for Unlisten.
  static int Listen(platform::ServicesEventHandlers handlers);
  /// Removes a listener; the stream closes when the last one goes.
  static void Unlisten(int id);
  /// Opens the stream on the signed-in player's session (SocialServices::Auth()) unless it is
  /// open (a stream that ended is opened again); false with an error in the log when the player
  /// is not signed in.
  static bool Open();
  /// True while a stream is open and has not ended.
  static bool IsOpen();
  /// Closes the stream and waits for its thread.
  static void Close();
};
