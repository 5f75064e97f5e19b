// The program's entry point.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    std::string deviceRoot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--device-root") == 0 && i + 1 < argc)
            deviceRoot = argv[++i];
    }
    if (deviceRoot.empty()) {
        const char* fromEnvironment = std::getenv("PELMORA_DEVICE_ROOT");
        if (fromEnvironment)
            deviceRoot = fromEnvironment;
    }
    std::printf("pelmora: device root %s\n", deviceRoot.empty() ? "(none)" : deviceRoot.c_str());
    return 0;
}
