// Quantiles of a run of timings, and the summary the benchmarks print in
// their RESULT lines.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace murkfall::bench {

// The value at `q` (0 to 1) of the sorted values, nearest rank; -1 for none.
inline double quantile(std::vector<double> values, double q) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// {"median": ..., "p90": ..., "max": ..., "n": ...}
inline std::string summary(const std::vector<double>& values) {
  char text[160];
  std::snprintf(text, sizeof text, "{\"median\": %.4f, \"p90\": %.4f, \"max\": %.4f, \"n\": %zu}",
                quantile(values, 0.5), quantile(values, 0.9), quantile(values, 1.0), values.size());
  return text;
}

}  // namespace murkfall::bench
