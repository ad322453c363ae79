// Writes the game's icon as PNG files for the desktop, at build time:
//   golden-hour-icon SIZE FILE [SIZE FILE ...]
#include <cstdlib>
#include <iostream>
#include <string>

#include "art/GameIcon.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::cerr << "usage: golden-hour-icon SIZE FILE [SIZE FILE ...]\n";
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::cerr << "golden-hour-icon: a size from 16 to 1024, not '" << argv[i] << "'\n";
      return 2;
    }
    const std::string fault = gh::writePng(gh::drawGameIcon(size), argv[i + 1]);
    if (!fault.empty()) {
      std::cerr << "golden-hour-icon: " << fault << '\n';
      return 1;
    }
  }
  return 0;
}
