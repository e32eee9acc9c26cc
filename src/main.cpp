// Process entry. Until the application object exists, this only starts the platform and says so.
#include <cstdio>

int main(int, char**) {
    std::fprintf(stderr, "verdanix: nothing to show yet\n");
    return 0;
}
