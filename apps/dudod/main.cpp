// The client program. Until the application shell exists it only checks its
// command line and reports what it is.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::puts("dudod: the game client.\n\nUsage: dudod [--help]");
      return 0;
    }
  }
  std::puts("dudod: the framework foundation is built; the client does not start yet.");
  return 0;
}
