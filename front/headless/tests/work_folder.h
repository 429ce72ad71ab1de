// The folder of a test program's files: its own for each run, so that runs
// side by side never share a file, and removed when the run ends.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace headless_tests {

inline const std::string &work_folder() {
    static const std::string folder = [] {
        std::string name = ::testing::TempDir() + "/headless_XXXXXX";
        if (!mkdtemp(name.data())) ADD_FAILURE() << "cannot make " << name;
        struct remove_at_end : ::testing::Environment {
            std::string path;
            explicit remove_at_end(std::string p) : path(std::move(p)) {}
            void TearDown() override {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        };
        ::testing::AddGlobalTestEnvironment(new remove_at_end(name));
        return name;
    }();
    return folder;
}

// A path in the work folder.
inline std::string work_path(const std::string &name) { return work_folder() + "/" + name; }

}  // namespace headless_tests
