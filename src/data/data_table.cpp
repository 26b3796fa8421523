/*
 * Carries a load from a path to the resource's text and on to LoadFromString, which hands the text
 * to the virtual AppendRecords. A load on its own then runs CheckComplete, sets the loaded flag
 * and calls OnDataLoaded. Within an append run those three steps wait for EndLoadAppend.
 */
#include "data/data_table.h"

#include "engine/core/type_name.h"
#include "engine/resources.h"

namespace sb {

const std::string& DataTableBase::GetName() const {
    if (name_.empty()) name_ = TypeName(typeid(*this));
    return name_;
}

void DataTableBase::EndLoadAppend() {
    if (!isAppendLoading_) return;
    CheckComplete();
    isLoaded_ = true;
    OnDataLoaded();
    isAppendLoading_ = false;
}

void DataTableBase::LoadFromString(std::string_view content) {
    if (content.empty()) throw std::invalid_argument("Content is null or empty");
    // A load on its own replaces a loaded table, and the old rows go before the new text is read,
    // so they are lost even when that text turns out malformed.
    if (isLoaded_ && !isAppendLoading_) Clear();
    AppendRecords(content);
    if (isAppendLoading_) return;
    CheckComplete();
    isLoaded_ = true;
    OnDataLoaded();
}

void DataTableBase::LoadFromAsset(const std::optional<std::string>& resource) {
    if (!resource) throw std::invalid_argument("Asset data is invalid");
    LoadFromString(*resource);
}

void DataTableBase::LoadFromAssetPath(std::string_view path) {
    if (path.empty()) throw std::invalid_argument("Asset path is null or empty");
    LoadFromAsset(Resources::Get().LoadText(path));
}

void DataTableBase::ThrowNoSuchIndex(Lookup lookup, std::string_view indexName) {
    const std::string message = lookup == Lookup::One ? "Index not found 1" : "Index not found 2";
    if (indexName.empty()) throw std::logic_error(message + ".");
    throw std::logic_error(message + (lookup == Lookup::One ? ": " : "") + std::string(indexName));
}

void DataTableBase::ThrowKeyMismatch(Lookup lookup) {
    throw std::logic_error(lookup == Lookup::One ? "Index type and search key mismatch" : "Index type mismatch");
}

}  // namespace sb
