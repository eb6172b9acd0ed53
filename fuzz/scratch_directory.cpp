/*
 * Rewrites the fuzzer's command line so that relative paths keep their meaning once the process
 * works in a temporary directory, and aborts the process when a check fails.
 */
#include "fuzz/scratch_directory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testkit/scratch_directory.h"

namespace murkfall::fuzz {

namespace {

namespace fs = std::filesystem;

// Flags whose value is a path.
constexpr const char* kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-seed_inputs="};

std::string absolute(const std::string& path, const fs::path& base) {
  if (path.empty() || path.front() == '/') return path;
  std::string out = (base / path).string();
  // A prefix names a directory only when it ends in a slash; keep that.
  if (path.back() == '/' && out.back() != '/') out += '/';
  return out;
}

}  // namespace

void enterScratchDirectory(int* argc, char*** argv) {
  const fs::path started = fs::current_path();
  // Static, because libFuzzer goes on reading argv after this function returns.
  static std::vector<std::string> storage;
  static std::vector<char*> args;
  bool artifactPrefix = false;
  storage.emplace_back((*argv)[0]);  // libFuzzer insists on argv[0] as it was
  for (int i = 1; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    if (arg.empty() || arg.front() != '-') {
      arg = absolute(arg, started);
    } else {
      for (const char* flag : kPathFlags) {
        const std::string name = flag;
        // Started in /work, "-dict=a.txt" becomes "-dict=/work/a.txt"; an empty value stays empty.
        if (arg.rfind(name, 0) == 0) arg = name + absolute(arg.substr(name.size()), started);
      }
      artifactPrefix = artifactPrefix || arg.rfind("-artifact_prefix=", 0) == 0;
    }
    storage.push_back(arg);
  }
  // By default libFuzzer saves failing inputs in the working directory, where they would vanish
  // with the scratch directory at exit.
  if (!artifactPrefix) storage.push_back("-artifact_prefix=" + started.string() + "/");
  // Pointers are taken only once storage is full, since growing it could move the strings and
  // leave them dangling.
  for (std::string& arg : storage) args.push_back(arg.data());
  *argc = static_cast<int>(args.size());
  // Added after argc is counted, as argv ends in a null that argc leaves out.
  args.push_back(nullptr);
  *argv = args.data();

  // Removed at exit, with the other statics.
  static const testkit::ScratchWorkingDirectory scratch("murkfall-fuzz");
  if (!scratch.valid()) {
    std::perror("murkfall fuzz: scratch directory");
    std::exit(1);
  }
}

void violated(const char* what) {
  std::fprintf(stderr, "\n*** murkfall invariant violated: %s\n\n", what);
  // libFuzzer catches the abort signal and saves the input that led here.
  std::abort();
}

}  // namespace murkfall::fuzz
