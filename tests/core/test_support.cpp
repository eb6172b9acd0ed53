#include "core/test_support.h"

#include <fstream>

namespace murkfall::testing {

void writeSwitches(const std::filesystem::path& file, const std::array<std::int16_t, 12>& values) {
  std::string bytes(12 * 128, '\0');
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto v = static_cast<std::uint16_t>(values[i]);
    bytes[i * 128] = static_cast<char>(v & 0xFF);
    bytes[i * 128 + 1] = static_cast<char>(v >> 8);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace murkfall::testing
