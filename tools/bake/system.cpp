/*
 * Reads and replaces whole files, runs child programs with their standard streams in memory files,
 * and spreads work over threads. RunFilter waits for the child before it reads any output, and
 * ParallelFor waits for its threads before it reports failures, so neither leaves work running
 * when it returns.
 */
#include "bake/system.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "bake/error.h"

namespace sb::bake {
namespace {

std::string Describe(int error) {
    return std::generic_category().message(error);
}

// A nameless file in memory that stands for a child's standard stream; unlike a pipe it never fills up.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view contents = {}) : descriptor(memfd_create("bake", MFD_CLOEXEC)) {
        // Writing at offset 0 with pwrite does not move the file position, so a child given this
        // file reads it from the start.
        if (descriptor < 0 || pwrite(descriptor, contents.data(), contents.size(), 0) != std::ssize(contents)) {
            throw BakeError("cannot make a memory file: {}", Describe(errno));
        }
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { close(descriptor); }

    std::string Contents() const {
        // The seek yields the size, whatever position the child left behind, and pread then reads
        // from offset 0.
        std::string bytes(lseek(descriptor, 0, SEEK_END), '\0');
        if (pread(descriptor, bytes.data(), bytes.size(), 0) != std::ssize(bytes)) {
            throw BakeError("cannot read a memory file: {}", Describe(errno));
        }
        return bytes;
    }

    const int descriptor;
};

}  // namespace

std::optional<std::string> TryReadFile(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    // A file that shrank since it was measured counts as unreadable; an empty one gives an empty
    // string.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

std::string ReadFile(const fs::path& path) {
    std::optional<std::string> bytes = TryReadFile(path);
    if (!bytes) throw BakeError("cannot read {}", path.string());
    return std::move(*bytes);
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The thread's id keeps parallel writers of one path apart, and staying in the same folder
    // lets the rename replace the target in one step.
    const fs::path temporary = fmt::format("{}.{}.tmp", path.string(), gettid());
    std::ofstream file(temporary, std::ios::binary);
    file.write(bytes.data(), std::ssize(bytes));
    file.close();
    // Tested after close, which flushes and can be the first step to fail.
    if (!file) {
        fs::remove(temporary);
        throw BakeError("cannot write {}", path.string());
    }
    fs::rename(temporary, path);
}

void CheckNamesAreUnique(const std::vector<fs::path>& sources) {
    std::map<fs::path, fs::path> byName;
    for (const fs::path& source : sources) {
        // "a/cat.svg" and "b/cat.png" both have the stem "cat"; emplace keeps the first, which the
        // error then names.
        if (const auto [other, isNew] = byName.emplace(source.stem(), source); !isNew) {
            throw BakeError("{}: the name is already taken by {}", source.string(), other->second.string());
        }
    }
}

std::string RunFilter(std::vector<std::string> command, std::string_view input) {
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    const MemoryFile in(input), out, errors;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 stay open in the child, while MFD_CLOEXEC closes the original
    // descriptors there.
    posix_spawn_file_actions_adddup2(&actions, in.descriptor, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.descriptor, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.descriptor, STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number, so errno is not consulted here.
    if (error != 0) throw BakeError("cannot start {}: {}", command[0], Describe(error));

    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw BakeError("cannot wait for {}: {}", command[0], Describe(errno));
    }
    // Nonzero covers both a failing exit code and death by a signal.
    if (status != 0) throw BakeError("{} failed: {}", command[0], errors.Contents());
    return out.Contents();
}

void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    std::mutex mutex;
    std::set<std::string> failures;
    const auto takeWork = [&] {
        // The atomic counter hands out each index once, so `work` runs on several threads at the
        // same time. After a failure the thread goes on with the next index.
        for (size_t index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (const std::exception& error) {
                const std::scoped_lock lock(mutex);
                failures.insert(error.what());
            }
        }
    };
    // hardware_concurrency may return 0, hence at least one; a count of 0 starts no thread.
    std::vector<std::jthread> workers(std::min<size_t>(count, std::max(1U, std::thread::hardware_concurrency())));
    for (std::jthread& worker : workers) worker = std::jthread(takeWork);
    // Destroying the threads joins them, so `failures` can then be read without the lock.
    workers.clear();
    if (!failures.empty()) throw BakeError("{}", fmt::join(failures, "\n"));
}

}  // namespace sb::bake
