/*
 * Starts hostsim through the shell and turns what it leaves behind into values that tests can
 * compare. runHostsim sends both output streams to fresh files and reads them back; the other
 * readers pick lines, numbers and sizes out of saved text by plain searching. Paths from tempPath
 * lie in one folder per process, held in a static that is set up on first use.
 */
#include "hostsim_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {

// Inside single quotes the shell takes everything literally except the quote itself, which must
// close the string, add an escaped quote and open it again: it's becomes 'it'\''s'.
static std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

namespace {

// The folder of this process's files. It goes when the process ends with every
// test passed, and stays for a look after a failure.
struct ScratchFolder {
    std::string path;
    ~ScratchFolder() {
        const testing::UnitTest* run = testing::UnitTest::GetInstance();
        if (!path.empty() && run && run->Passed()) {
            // The overload with an error code does not throw on a failed removal; an exception
            // leaving a destructor would end the process.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
};

} // namespace

std::string tempPath(const std::string& name) {
    static ScratchFolder folder;
    static int counter = 0;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    if (folder.path.empty()) {
        folder.path =
            (std::filesystem::path(testing::TempDir()) / ("e2e_" + std::to_string(getpid())))
                .lexically_normal()
                .string();
        // The folder is named by this process's id; anything already in it was
        // left by an earlier process that had the same id.
        std::filesystem::remove_all(folder.path);
    }
    std::filesystem::create_directories(folder.path);
    // The counter keeps two calls with the same name apart, as in 1_end.scn and 2_end.scn. Outside
    // a running test info is null and the test's name is left out.
    std::string p = folder.path + "/" + (info ? std::string(info->name()) + "_" : std::string()) +
                    std::to_string(++counter) + "_" + name;
    std::filesystem::remove(p);
    return p;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool fileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

HostsimResult runHostsim(const std::vector<std::string>& args) {
    const std::string out = tempPath("stdout.txt"), err = tempPath("stderr.txt");
    std::string cmd = quoted(HOSTSIM);
    for (const auto& a : args)
        cmd += " " + quoted(a);
    cmd += " >" + quoted(out) + " 2>" + quoted(err) + " </dev/null";
    const int raw = std::system(cmd.c_str());
    HostsimResult r;
    // The status is the shell's, so a program that cannot be found gives 127. It is -1 only when
    // the shell itself did not exit normally.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

std::vector<std::string> eventLines(const std::string& path, const std::string& type) {
    std::vector<std::string> out;
    std::istringstream in(readFile(path));
    std::string line;
    const std::string tag = "\"type\":\"" + type + "\"";
    while (std::getline(in, line))
        if (line.find(tag) != std::string::npos) out.push_back(line);
    return out;
}

double inspected(const std::string& json, const std::string& vessel, const std::string& field) {
    const size_t at = json.find("\"name\": \"" + vessel + "\"");
    if (at == std::string::npos) return NAN;
    const std::string tag = "\"" + field + "\": ";
    const size_t f = json.find(tag, at);
    return f == std::string::npos ? NAN : std::atof(json.c_str() + f + tag.size());
}

std::vector<std::string> vesselBlock(const std::string& text, const std::string& name) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            // The colon ends the name, so Q1 does not match the line of Q1-Centaur.
            inside = line.rfind(name + ":", 0) == 0;
        } else if (line == "END") {
            break;
        } else {
            out.push_back(line);
        }
    }
    return out;
}

bool pngSize(const std::string& data, unsigned* w, unsigned* h) {
    // The 24 bytes are the signature (8), the first chunk's length and type (4 each), then width
    // and height. Both are big-endian: 00 00 03 20 is 3 * 256 + 32 = 800.
    if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
    auto be32 = [&](size_t at) {
        return (unsigned char)data[at] << 24 | (unsigned char)data[at + 1] << 16 |
               (unsigned char)data[at + 2] << 8 | (unsigned char)data[at + 3];
    };
    *w = be32(16);
    *h = be32(20);
    return true;
}

} // namespace e2e
