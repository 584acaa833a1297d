#pragma once
// Who may send a remote call and where its body runs.

namespace platform {

/// The two kinds of remote call.
enum class RpcDirection {
  ToHost,  // sent by the target object's owner; runs on the host
  ToAll,   // sent by the host; runs on every device, the host included
};

}  // namespace platform
