/*
 * Brings a whole file into memory under a size limit, and resolves a relative name under a root
 * folder when the case of its letters may differ from the disk's. readInputFile opens first and
 * inspects the descriptor; each later failure sets a reason, and the descriptor is closed on one
 * common path before the result is chosen. findInRoot reads no file contents and shares no state
 * with the reader.
 */
#include "host/scenario/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace host {

static const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

static std::string tooLarge() {
    return "larger than " + std::to_string(kMaxInputFileBytes >> 20) + " MiB, not read";
}

InputRead readInputFile(const std::string& path, std::string* text, std::string* error) {
    // Without O_NONBLOCK opening a FIFO waits for a writer; the file's kind is
    // asked of the open descriptor, so nothing can swap it in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is copied before another call can change it. ENOTDIR, a plain file standing where
        // the path needs a folder, also counts as missing, and *error is left alone for both.
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) return InputRead::Missing;
        if (error) *error = std::strerror(e);
        return InputRead::Refused;
    }
    struct stat st {};
    std::string reason;
    if (::fstat(fd, &st) != 0)
        reason = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        reason = std::string("not a regular file (") + kindOf(st.st_mode) + ")";
    else if ((unsigned long long)st.st_size > kMaxInputFileBytes)
        reason = tooLarge();
    std::string out;
    if (reason.empty()) {
        out.resize((size_t)st.st_size);
        size_t got = 0;
        // A file that grows while it is read is read up to the limit and one
        // byte more, to tell that it went over.
        for (;;) {
            // A full buffer must grow before the next read, as a read of zero bytes would look
            // like the end. A file of 100 bytes fills 100, grows to 4196, reads 0 and is cut back
            // to 100.
            if (got == out.size()) {
                if (out.size() > kMaxInputFileBytes) break;
                out.resize(std::min(out.size() + 4096, kMaxInputFileBytes + 1));
            }
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            got += (size_t)n;
        }
        out.resize(got);
        if (reason.empty() && got > kMaxInputFileBytes) reason = tooLarge();
    }
    ::close(fd);
    if (!reason.empty()) {
        if (error) *error = reason;
        return InputRead::Refused;
    }
    if (text) *text = std::move(out);
    return InputRead::Ok;
}

static bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

std::string findInRoot(const std::string& root, const std::string& relative) {
    namespace fs = std::filesystem;
    std::string path = root;
    size_t start = 0;
    for (;;) {
        // Takes one part per turn; empty parts from leading or doubled separators are skipped.
        const size_t sep = relative.find_first_of("/\\", start);
        const std::string part =
            relative.substr(start, sep == std::string::npos ? sep : sep - start);
        if (!part.empty()) {
            const std::string exact = path + "/" + part;
            std::error_code ec;
            // symlink_status looks at the entry itself, so a link whose target is gone still
            // counts as an exact match.
            if (part == "." || fs::exists(fs::symlink_status(exact, ec))) {
                path = exact;
            } else {
                // The simulator's file system ignores case: the first entry in
                // name order that matches without regard to case.
                std::string found;
                for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
                    const std::string name = it->path().filename().string();
                    // Keeping the smallest name makes the result independent of the order in which
                    // the folder lists its entries.
                    if (sameIgnoringCase(name, part) && (found.empty() || name < found))
                        found = name;
                }
                if (found.empty()) return "";
                path += "/" + found;
            }
        }
        if (sep == std::string::npos) return path;
        start = sep + 1;
    }
}

} // namespace host
