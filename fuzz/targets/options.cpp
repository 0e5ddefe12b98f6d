// hostsim's command-line options: the input is the argument list, one
// argument per NUL-separated piece.
#include "fuzz_support.h"
#include "runner/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::text(data, size);
    std::vector<std::string> args{"hostsim"};
    size_t start = 0;
    // An empty piece between two NULs becomes an empty argument: "a", NUL, NUL, "b" gives "a", ""
    // and "b". A NUL at the very end adds none, because start then equals the input's size.
    while (start < input.size() && args.size() < 64) {
        size_t end = input.find('\0', start);
        if (end == std::string::npos) end = input.size();
        args.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    // The pointers are taken only once args is complete, since a later push_back could move the
    // strings and leave them dangling.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    runner::Options options;
    std::string error;
    (void)runner::parseOptions((int)args.size(), argv.data(), &options, &error);
    return 0;
}
