// The cost of a save of the switches in the core, with no window: the
// save as the game makes it (journal, syncs, the journal removed), and the
// same calls with the syncs left out, which shows what the syncs cost on
// this disk. The settings file lies in a scratch folder under TMPDIR (or
// /tmp), so point TMPDIR at the disk to be measured.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench_switches.h"
#include "game/file_calls.h"
#include "game/settings_file.h"
#include "testkit/scratch_directory.h"

namespace murkfall {
namespace {

// The real calls, but fdatasync and fsync return at once.
class UnsyncedCalls final : public FileCalls {
 public:
  int fdatasync(int) override { return 0; }
  int fsync(int) override { return 0; }
};

void saveBackToBack(benchmark::State& state, FileCalls& calls) {
  const testkit::ScratchDirectory dir("murkfall-bench-save");
  const bench::SwitchValues values = bench::windowSwitches(true);
  if (!dir.valid() || !testkit::writeSwitches(dir.path() / kSettingsFileName, values))
    throw std::runtime_error("cannot write the settings file");
  const SettingsFile file((dir.path() / kSettingsFileName).string(), calls);
  bench::SwitchValues flipped = values;
  flipped[0] = static_cast<std::int16_t>(1 - flipped[0]);
  bool flip = false;
  std::int64_t failed = 0;
  for (auto _ : state) {
    failed += file.save(flip ? flipped : values) ? 1 : 0;
    flip = !flip;
  }
  state.counters["failed"] = static_cast<double>(failed);
}

void BM_Save(benchmark::State& state) {
  saveBackToBack(state, systemFileCalls());
}

void BM_SaveSyncsLeftOut(benchmark::State& state) {
  UnsyncedCalls calls;
  saveBackToBack(state, calls);
}

BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveSyncsLeftOut)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace murkfall

BENCHMARK_MAIN();
