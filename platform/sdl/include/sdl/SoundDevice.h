#pragma once
// The sound device: SDL2_mixer opened once for the whole program, with mixing channels that
// each sound can take for itself. The sound player of the game sits on top of it.

namespace platform::sdl {

class SoundDevice {
 public:
  SoundDevice() = default;
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
  /// Closes the device if this object opened it.
  ~SoundDevice();

  /// Opens the device with `channels` mixing channels. Opening again (by any SoundDevice) does
  /// not reopen it; false with the reason in the log when there is no sound device to open.
  bool Open(int channels = 16);
  /// Whether the program's device is open.
  static bool isOpen();
  /// Number of mixing channels now.
  static int channelCount();
  /// Adds one channel and returns its index (-1 when the device is not open).
  static int AllocateChannel();
  /// Closes the device if this object opened it.
  void Close();

 private:
  bool opened_ = false;  // this object opened the device and closes it
};

}  // namespace platform::sdl
