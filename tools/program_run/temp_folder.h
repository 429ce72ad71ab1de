// The temporary folders of test processes: one folder of a process's own
// for each prefix, removed when that process exits. Apart from
// program_run.h so that guest tests, where the runtime's program_run() takes
// that name, can use it too.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace test_temp {

// A folder of this process's own under the system's temporary folder
// (TMPDIR, else /tmp), made by the first call with its prefix; the process
// that made it removes it with all it holds when it exits, so that test runs
// leave nothing behind (children forked by a test leave it alone). Falls back
// to the temporary folder itself when none can be made.
inline std::string own_folder(const std::string &prefix) {
    static std::mutex lock;
    static std::map<std::string, std::string> made;
    static std::vector<std::string> to_remove;
    static const pid_t maker = getpid();
    const std::lock_guard<std::mutex> hold(lock);
    if (const auto it = made.find(prefix); it != made.end()) return it->second;
    const char *base = std::getenv("TMPDIR");
    const std::string root = base && *base ? base : "/tmp";
    std::string pattern = root + "/" + prefix + "_XXXXXX";
    if (!mkdtemp(pattern.data())) return made[prefix] = root;
    if (to_remove.empty())
        std::atexit([] {
            if (getpid() != maker) return;
            std::error_code ignored;
            for (const std::string &folder : to_remove) std::filesystem::remove_all(folder, ignored);
        });
    to_remove.push_back(pattern);
    return made[prefix] = pattern;
}

}  // namespace test_temp
