#pragma once

#include <fmt/core.h>

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "data/table_text.h"

namespace sb {

// A table as its loader sees it. Every failure is an exception; a table logs nothing itself.
class IConfigDataTable {
public:
    virtual ~IConfigDataTable() = default;

    virtual const std::string& GetName() const = 0;
    // Loads between these two only add records; the table counts as loaded at the end.
    virtual void BeginLoadAppend() = 0;
    virtual void EndLoadAppend() = 0;
    // Adds all the text's records or, when any line is malformed, none.
    virtual void LoadFromString(std::string_view content) = 0;
    virtual void LoadFromAsset(const std::optional<std::string>& resource) = 0;
    virtual void LoadFromAssetPath(std::string_view path) = 0;
    virtual void Clear() = 0;
    // What the loads since the last call left out, a line each: "line 5 is left out: price is 0, which is below 1".
    virtual std::vector<std::string> TakeLeftOut() = 0;
};

// The course of a load, which is the same whatever the record.
class DataTableBase : public IConfigDataTable {
public:
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    const std::string& GetName() const override;
    void BeginLoadAppend() override { isAppendLoading_ = true; }
    void EndLoadAppend() override;
    void LoadFromString(std::string_view content) override;
    void LoadFromAsset(const std::optional<std::string>& resource) override;
    void LoadFromAssetPath(std::string_view path) override;
    void Clear() override { isLoaded_ = false; }
    std::vector<std::string> TakeLeftOut() override { return std::exchange(leftOut_, {}); }

    bool IsLoaded() const { return isLoaded_; }
    bool IsAppendLoading() const { return isAppendLoading_; }

protected:
    explicit DataTableBase(std::string name) : name_(std::move(name)) {}

    // Where a table builds its indices and whatever else it derives from its records.
    virtual void OnDataLoaded() {}
    // Throws, saying what is missing, when the game cannot use the table as its rows stand. It then does not load.
    virtual void CheckComplete() const {}

    void LeaveOut(int line, std::string_view reason) {
        leftOut_.push_back(fmt::format("line {} is left out: {}", line, reason));
    }

    enum class Lookup { One, All };
    [[noreturn]] static void ThrowNoSuchIndex(Lookup lookup, std::string_view indexName);
    [[noreturn]] static void ThrowKeyMismatch(Lookup lookup);

private:
    virtual void AppendRecords(std::string_view content) = 0;

    mutable std::string name_;  // the table's own type is not known until it has been constructed
    std::vector<std::string> leftOut_;
    bool isLoaded_ = false;
    bool isAppendLoading_ = false;
};

// The values that the game can use in a column of numbers, both ends included. A row that holds another is left out.
struct Range {
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();
};

// One column of a table's text and the field it fills.
template <class Record>
struct Column {
    std::string_view name;
    std::variant<int Record::*, float Record::*, std::string Record::*> field;
    EmptyCell emptyCell = EmptyCell::Fails;
    Range range = {};
};

// Records read from tab-separated text, and indices over their fields. A record lists its columns once, in file order:
//
//     static constexpr auto Columns() { return std::to_array<Column<Row>>({{"id", &Row::id}, {"name", &Row::name}}); }
//
// A text that cannot be read adds no record. Of one that can, a row with a number out of its column's range, or one
// that the table refuses, is left out alone, and TakeLeftOut tells which and why.
//
// What a lookup returns is good until the table is cleared or loaded again.
template <class Record>
class GConfigDataTable : public DataTableBase {
public:
    // The records of each key, in file order. Keys are int or std::string.
    template <class Key>
    using IndexField = std::unordered_map<Key, std::vector<const Record*>>;

    // Without a name, the table goes by that of its class.
    explicit GConfigDataTable(std::string name = {}, LineRules rules = {})
        : DataTableBase(std::move(name)), rules_(rules) {}

    const std::vector<Record>& Records() const { return records_; }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    bool IsEmpty() const { return records_.empty(); }
    int Count() const { return static_cast<int>(records_.size()); }

    void Clear() override {
        DataTableBase::Clear();
        indices_.clear();
        records_.clear();
    }

    // An empty table gets no index.
    template <class Key>
    void RebuildIndexField(std::string_view fieldName) {
        if (records_.empty()) return;
        const auto field = FindField<Key>(fieldName);
        IndexField<Key> index;
        for (const Record& record : records_) index[record.*field].push_back(&record);
        indices_.insert_or_assign(std::string(fieldName), std::move(index));
    }

    bool IsFieldIndexed(std::string_view fieldName) const { return indices_.contains(fieldName); }

    // The first record with that key, or null. Throws std::logic_error when there is no such index.
    template <class Key>
    const Record* FindRecordByIndex(std::string_view indexName, const Key& key) const {
        return FindRecordByIndex(FindIndex<Key>(indexName, Lookup::One), key);
    }

    template <class Key>
    static const Record* FindRecordByIndex(const IndexField<Key>& index, const Key& key) {
        const auto matches = FindRecordsByIndex(index, key);
        return matches.empty() ? nullptr : matches.front();
    }

    // Every record with that key.
    template <class Key>
    std::span<const Record* const> FindRecordsByIndex(std::string_view indexName, const Key& key) const {
        return FindRecordsByIndex(FindIndex<Key>(indexName, Lookup::All), key);
    }

    template <class Key>
    static std::span<const Record* const> FindRecordsByIndex(const IndexField<Key>& index, const Key& key) {
        const auto entry = index.find(key);
        if (entry == index.end()) return {};
        return entry->second;
    }

protected:
    // Why a row whose numbers are in range cannot be used beside the records taken before it, or nothing.
    virtual std::string Refusal(const Record& /*row*/) const { return {}; }

private:
    void AppendRecords(std::string_view content) override {
        static constexpr auto kColumns = Record::Columns();
        std::vector<std::pair<int, Record>> parsed;
        for (TableReader reader(content, rules_, kColumns.size()); reader.NextRecord();) {
            Record& record = parsed.emplace_back(reader.LineNumber(), Record()).second;
            for (const Column<Record>& column : kColumns) {
                std::visit([&](auto field) { reader.Read(record.*field, column.name, column.emptyCell); },
                           column.field);
            }
        }
        indices_.clear();  // they point into the list that is about to move
        for (auto& [line, record] : parsed) {
            std::string fault = OutOfRange(record);
            if (fault.empty()) fault = Refusal(record);
            if (fault.empty()) {
                records_.push_back(std::move(record));
            } else {
                LeaveOut(line, fault);
            }
        }
    }

    static std::string OutOfRange(const Record& record) {
        for (const Column<Record>& column : Record::Columns()) {
            std::string fault = std::visit(
                [&]<class Value>(Value Record::*field) -> std::string {
                    if constexpr (std::is_arithmetic_v<Value>) {
                        const Value value = record.*field;
                        const Range range = column.range;
                        if (!(value >= range.least)) {
                            return fmt::format("{} is {}, which is below {}", column.name, value,
                                               static_cast<Value>(range.least));
                        }
                        if (!(value <= range.most)) {
                            return fmt::format("{} is {}, which is above {}", column.name, value,
                                               static_cast<Value>(range.most));
                        }
                    }
                    return {};
                },
                column.field);
            if (!fault.empty()) return fault;
        }
        return {};
    }

    template <class Key>
    static Key Record::*FindField(std::string_view fieldName) {
        for (const Column<Record>& column : Record::Columns()) {
            if (column.name != fieldName) continue;
            if (const auto* field = std::get_if<Key Record::*>(&column.field)) return *field;
            ThrowKeyMismatch(Lookup::All);
        }
        throw std::runtime_error("Field [" + std::string(fieldName) + "] not found");
    }

    template <class Key>
    const IndexField<Key>& FindIndex(std::string_view indexName, Lookup lookup) const {
        const auto named = indices_.find(indexName);
        if (named == indices_.end()) ThrowNoSuchIndex(lookup, indexName);
        const auto* index = std::get_if<IndexField<Key>>(&named->second);
        if (!index) ThrowKeyMismatch(lookup);
        return *index;
    }

    LineRules rules_;
    std::vector<Record> records_;
    std::map<std::string, std::variant<IndexField<int>, IndexField<std::string>>, std::less<>> indices_;
};

}  // namespace sb
