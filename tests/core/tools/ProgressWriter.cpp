// Changes the player's progress in a loop until it is killed. After each committed change it
// prints the coins it holds, so that the test that kills it knows what must survive.
#include <cstdio>
#include <string>

#include "core/SaveSerial.h"
#include "engine/World.h"
#include "platform/Settings.h"
#include "platform/SqlitePreferences.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: progress_writer <database> <cipher key>\n");
    return 2;
  }
  platform::Settings::SetCurrent(platform::Settings(nlohmann::json{{"cipherKey", argv[2]}}));
  platform::SqlitePreferences prefs(argv[1]);
  platform::Preferences::SetCurrent(&prefs);
  engine::World world;
  world.scenes().Register(0, "Start", [](engine::World& w) { w.CreateObject("SaveSerial")->AddComponent<SaveSerial>(); });
  world.scenes().LoadSceneNow(0);
  SaveSerial& store = *SaveSerial::Instance;
  for (long i = 0;; ++i) {
    store.AddCoin(1);
    store.AddWallLevel();
    if (i % 25 == 0) {
      prefs.Flush();
      std::printf("%d\n", store.GetCoin());
      std::fflush(stdout);
    }
  }
}
