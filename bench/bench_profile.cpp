// Cost of the profile store on a real file. A set is a synced commit, so it is bounded by the
// disk's flush time; the ride banks several keys at every pause, which this keeps in view.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/profile/Profile.h"

namespace {

namespace fs = std::filesystem;

// A file-backed profile in its own temporary folder for the length of one benchmark.
class TempProfile {
 public:
  explicit TempProfile(const char* name)
      : folder_(fs::temp_directory_path() /
                (std::string("lanesplit-bench-") + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(folder_);
    engine::Log::SetLevel(engine::Log::Level::Warn);
    ok_ = engine::Profile::Open((folder_ / "profile.db").string());
  }
  ~TempProfile() {
    engine::Profile::Close();
    fs::remove_all(folder_);
  }
  bool Ok() const { return ok_; }

 private:
  fs::path folder_;
  bool ok_ = false;
};

void BM_ProfileSetInt(benchmark::State& state) {
  TempProfile profile("set");
  if (!profile.Ok()) {
    state.SkipWithError("cannot open a profile file in the temp folder");
    return;
  }
  int coins = 0;
  for (auto _ : state) engine::Profile::SetInt("Coin_", ++coins);
}
BENCHMARK(BM_ProfileSetInt)->UseRealTime();

void BM_ProfileGetInt(benchmark::State& state) {
  TempProfile profile("get");
  if (!profile.Ok()) {
    state.SkipWithError("cannot open a profile file in the temp folder");
    return;
  }
  engine::Profile::SetInt("Coin_", 500);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Profile::GetInt("Coin_"));
}
BENCHMARK(BM_ProfileGetInt);

}  // namespace

BENCHMARK_MAIN();
