// The cost of one save of the progress record: the XML document, AES, Base64 and the write to
// the preferences store (which hands the value to its writer thread and does not wait).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/Helper.h"
#include "core/SaveData.h"
#include "core/SaveDocument.h"
#include "platform/Cipher.h"
#include "platform/Settings.h"
#include "platform/SqlitePreferences.h"

namespace {

struct Setup {
  Setup() {
    platform::Settings::SetCurrent(platform::Settings(nlohmann::json{{"cipherKey", "0123456789abcdef0123456789ABCDEF"}}));
  }
};

void BM_EncodeRecord(benchmark::State& state) {
  Setup setup;
  SaveData data;
  for (auto _ : state) benchmark::DoNotOptimize(Helper::Serialize(data));
}
BENCHMARK(BM_EncodeRecord);

// The XML document alone, the part of a save above the cipher work.
void BM_WriteDocument(benchmark::State& state) {
  SaveData data;
  for (auto _ : state) benchmark::DoNotOptimize(SaveDocument::Write(data));
}
BENCHMARK(BM_WriteDocument);

// The floor of a save: AES-256-CBC and Base64 of the same document bytes, nothing else. A save
// (BM_SaveRecord) should cost at most three times this.
void BM_RawCipherOfRecord(benchmark::State& state) {
  Setup setup;
  const std::string xml = SaveDocument::Write(SaveData());
  const std::string key = Helper::key();
  const std::string iv(platform::Aes256Cbc::kBlockSize, '\0');
  for (auto _ : state) benchmark::DoNotOptimize(platform::Base64::Encode(platform::Aes256Cbc::Encrypt(key, iv, xml)));
}
BENCHMARK(BM_RawCipherOfRecord);

void BM_SaveRecord(benchmark::State& state) {
  Setup setup;
  auto path = std::filesystem::temp_directory_path() / "wallguard-save-benchmark.db";
  std::filesystem::remove(path);
  {
    platform::SqlitePreferences prefs(path.string());
    SaveData data;
    for (auto _ : state) {
      data.coin += 1;
      prefs.SetString("save", Helper::Serialize(data));
    }
    prefs.Flush();  // after the timed loop: the writer thread catches up
  }
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}
BENCHMARK(BM_SaveRecord);

void BM_LoadRecord(benchmark::State& state) {
  Setup setup;
  std::string text = Helper::Serialize(SaveData());
  for (auto _ : state) benchmark::DoNotOptimize(Helper::Deserialize<SaveData>(text));
}
BENCHMARK(BM_LoadRecord);

}  // namespace

BENCHMARK_MAIN();
