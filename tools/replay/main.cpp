// murkfall-replay [--transcript] SCRIPT, or murkfall-replay [--transcript] < SCRIPT
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/replay/replay.h"

namespace {

// The whole of `fd`, or the reason it could not be read (a directory, an
// I/O error, ...).
std::optional<std::string> readAll(int fd, std::string& why) {
  std::string data;
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal that breaks into the wait is no failure to read, so the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return std::nullopt;
    }
    // Zero bytes means the end of the input, so an empty script comes back as an empty string, not
    // as nullopt, and main still runs it.
    if (n == 0) return data;
    data.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // --transcript first: the whole stream (tools/replay/TRANSCRIPT.md).
  auto output = murkfall::Output::Plain;
  if (argc >= 2 && std::string_view(argv[1]) == "--transcript") {
    output = murkfall::Output::Transcript;
    // Dropping the flag moves the script name, if there is one, to argv[1]: with "--transcript
    // a.txt" argc goes from 3 to 2, and the checks below serve both forms.
    --argc;
    ++argv;
  }
  if (argc > 2) {
    std::cerr << "usage: murkfall-replay [--transcript] [SCRIPT]\n";
    return 2;
  }
  std::string why;
  std::optional<std::string> script;
  if (argc == 2) {
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      why = std::strerror(errno);
    } else {
      script = readAll(fd, why);
      ::close(fd);
    }
  } else {
    script = readAll(STDIN_FILENO, why);
  }
  if (!script) {
    std::cerr << "murkfall-replay: cannot read " << (argc == 2 ? argv[1] : "standard input") << ": " << why << "\n";
    return 2;
  }
  // The constructor already prints the opening event, before the script's first line is looked at.
  murkfall::Replay replay(std::cout, murkfall::SettingsFile(), output);
  const int status = replay.run(*script);
  std::cout.flush();
  return status;
}
