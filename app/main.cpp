/*
 * Exits with 2 and the usage text when the arguments can't be parsed, else with the code RunPomelo
 * returns.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "pomelo: " << parsed.error << "\n\n" << app::Usage();
    return 2;
  }
  return app::RunPomelo(parsed.options, std::cout, std::cerr);
}
