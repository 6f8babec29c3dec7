/*
 * Passes the command line and standard streams to the runner and returns its result as the exit
 * code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return app::RunKestrel(args, std::cout, std::cerr);
}
