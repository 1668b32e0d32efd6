#include <cstdio>

int main() {
  std::puts("Pips & Perils: the front end is not built yet.");
  return 0;
}
