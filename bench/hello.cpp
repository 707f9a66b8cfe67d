// The yardstick of flyback-calc's start-up: the least a C++ program of the
// same build does, writing one line through iostream. script/bench times
// `flyback-calc --mode rcc` against it.

#include <iostream>

int main() {
  std::cout << "hello\n";
  return 0;
}
