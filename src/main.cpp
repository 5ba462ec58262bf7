// zibozabo: the game in the terminal it is started from, or in a window.
#include "CommandLine.h"
#include "app/App.h"
#include "hosts/posix/Process.h"

int main(int argc, char** argv) {
  zz::AppSettings settings;
  if (const auto status = zz::parseCommandLine(argc, argv, settings)) return *status;
  const zz::AppEnd end = zz::runApp(settings);
  if (end.signal != 0) zz::dieOf(end.signal);
  return end.status;
}
