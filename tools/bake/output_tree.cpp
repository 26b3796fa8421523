/*
 * Brings a folder in line with a set of named contents, keeping a list of those names inside it;
 * names on the old list that are no longer wanted are deleted before anything is written.
 */
#include "bake/output_tree.h"

#include "bake/text.h"

namespace sb::bake {
namespace {

constexpr std::string_view kListName = ".baked-files";

bool WriteIfChanged(const fs::path& path, const std::string& bytes) {
    // A missing file gives no value, which equals no string, so even an empty file gets written.
    if (TryReadFile(path) == bytes) return false;
    WriteFile(path, bytes);
    return true;
}

bool RemoveWithEmptyFolders(const fs::path& root, const fs::path& name) {
    const bool removed = fs::remove(root / name);
    std::error_code notEmpty;
    // Only empty folders can be removed, so the climb ends at the first one still in use, or just
    // below `root`.
    fs::path folder = name.parent_path();
    while (!folder.empty() && fs::remove(root / folder, notEmpty)) folder = folder.parent_path();
    return removed;
}

}  // namespace

int UpdateOutputTree(const fs::path& root, const Files& files) {
    int changed = 0;
    const std::string oldList = TryReadFile(root / kListName).value_or("");
    for (std::string_view name : Split(oldList, "\n")) {
        if (!files.contains(std::string(name))) changed += RemoveWithEmptyFolders(root, name);
    }

    // The list goes first, so that an interrupted run leaves no file unaccounted for.
    std::string list;
    for (const auto& [name, bytes] : files) list += name + '\n';
    WriteIfChanged(root / kListName, list);
    for (const auto& [name, bytes] : files) changed += WriteIfChanged(root / name, bytes);
    return changed;
}

}  // namespace sb::bake
