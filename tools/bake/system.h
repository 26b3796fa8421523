#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sb::bake {

namespace fs = std::filesystem;

std::optional<std::string> TryReadFile(const fs::path& path);
std::string ReadFile(const fs::path& path);

// Writes by temporary file and rename, so that no reader sees half a file. Makes missing folders.
void WriteFile(const fs::path& path, std::string_view bytes);

// Assets are known by their stems, so no two of one kind may share one.
void CheckNamesAreUnique(const std::vector<fs::path>& sources);

// Runs a program, without a shell, on `input` and returns what it printed. A failure reports its error output.
std::string RunFilter(std::vector<std::string> command, std::string_view input);

// Calls `work` for each index below `count` on all cores, then reports every distinct failure at once.
void ParallelFor(size_t count, const std::function<void(size_t)>& work);

}  // namespace sb::bake
