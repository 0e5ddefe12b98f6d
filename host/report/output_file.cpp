#include "host/report/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

// The temporary file being written, for removePendingOutput. The name is
// complete before pendingSet says so, and both change with the interrupting
// signals blocked, so a handler sees either no file or a whole name.
char pendingPath[PATH_MAX];
volatile std::sig_atomic_t pendingSet = 0;

// Blocks the signals that end a run for its lifetime.
class InterruptsHeld {
  public:
    InterruptsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &old_);
    }
    ~InterruptsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

  private:
    sigset_t old_;
};

bool fail(std::string* error, const std::string& path, int err) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(err);
    return false;
}

// Writes all of data to fd and closes it; the errno of the first failure, or 0.
int writeAndClose(int fd, const std::string& data) {
    int err = 0;
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += (size_t)n;
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a new temporary file in folder; its name is short whatever the
// target's length, so a target name near the file system's limit still works.
// The file descriptor, or -1 with errno set.
int createTemporary(const std::string& folder, std::string* tmp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tmp = folder + ".hostsim" + std::to_string(::getpid()) + "." + std::to_string(attempt) +
               ".tmp";
        if (tmp->size() >= sizeof pendingPath) {
            errno = ENAMETOOLONG;
            return -1;
        }
        InterruptsHeld held;
        const int fd = ::open(tmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::memcpy(pendingPath, tmp->c_str(), tmp->size() + 1);
            pendingSet = 1;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

} // namespace

void removePendingOutput() noexcept {
    if (pendingSet) ::unlink(pendingPath);
}

std::string outputTarget(const std::string& path) {
    std::string p = path;
    // As many links as the system follows in one path.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
        if (n <= 0 || (size_t)n >= sizeof buf) return path;
        const std::string target(buf, (size_t)n);
        p = target[0] == '/' ? target : folderOf(p) + target;
    }
    return path;
}

bool writeWholeFile(const std::string& path, const std::string& data, std::string* error) {
    const std::string target = outputTarget(path);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    // A loop of links or a folder that cannot be searched: nothing to write to.
    if (!exists && errno != ENOENT) return fail(error, path, errno);
    if (exists && !S_ISREG(st.st_mode)) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return fail(error, path, errno);
        const int err = writeAndClose(fd, data);
        return err ? fail(error, path, err) : true;
    }
    // The temporary file sits next to the target, so the rename stays on one file system.
    std::string tmp;
    const int fd = createTemporary(folderOf(target), &tmp);
    if (fd < 0) return fail(error, path, errno);
    if (exists) ::fchmod(fd, st.st_mode & 07777);
    int err = writeAndClose(fd, data);
    InterruptsHeld held;
    if (err == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
    if (err) ::unlink(tmp.c_str());
    pendingSet = 0;
    return err ? fail(error, path, err) : true;
}

} // namespace host
