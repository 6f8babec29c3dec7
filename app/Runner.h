#pragma once
// The headless runner `kestrel` as a library call, so tests run it without a child process.
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitInternal = 1;   // a fault of the runner or engine itself
inline constexpr int kExitBadArguments = 2;
inline constexpr int kExitBadContent = 3;
inline constexpr int kExitExpectFailed = 4;  // the run ended, but an expect step of its script failed

// args[0] is the program name. Events for "--events -" go to `out`; messages go to `err`.
int RunKestrel(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
