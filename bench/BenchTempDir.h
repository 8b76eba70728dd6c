#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bench {

// A fresh folder under the system's temporary directory, removed with its contents at the end.
class BenchTempDir {
public:
    BenchTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gatefall-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder " + pattern);
        path = pattern;
    }
    ~BenchTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BenchTempDir(const BenchTempDir&) = delete;
    BenchTempDir& operator=(const BenchTempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace bench
