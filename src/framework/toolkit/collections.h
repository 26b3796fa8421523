#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace sb::DUvavaveza {

// Copies, which stay good while the map changes.
template <class Map>
auto AllKeys(const Map& map) {
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

template <class Map>
auto AllValues(const Map& map) {
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& entry : map) values.push_back(entry.second);
    return values;
}

// Whether it is a null pointer or an empty optional.
template <class Value>
bool IsMissing(const Value& value) {
    if constexpr (requires { value.has_value(); }) {
        return !value.has_value();
    } else if constexpr (std::is_pointer_v<Value> || requires { value.operator->(); }) {
        return value == nullptr;
    } else {
        return false;
    }
}

// Lists of values under sorted keys. Each list is in the order of adding.
template <class TKey, class TValue, class Compare = std::less<TKey>>
class SortedMultiMap {
public:
    using List = std::vector<TValue>;

    SortedMultiMap() = default;
    explicit SortedMultiMap(Compare comparer) : dictionary_(std::move(comparer)) {}

    void Add(const TKey& key, TValue value) { dictionary_[key].push_back(std::move(value)); }

    // An absent key gives an empty list, and stays absent.
    const List& operator[](const TKey& key) const {
        static const List kEmpty;
        const auto found = dictionary_.find(key);
        return found == dictionary_.end() ? kEmpty : found->second;
    }

    auto Keys() const { return AllKeys(dictionary_); }
    auto Values() const { return AllValues(dictionary_); }
    auto begin() const { return dictionary_.begin(); }
    auto end() const { return dictionary_.end(); }

private:
    std::map<TKey, List, Compare> dictionary_;
};

// Under each key, values by priority, lowest first.
template <class TKey, class TValue, class Hash = std::hash<TKey>, class Equal = std::equal_to<TKey>>
class MultiPriorityMap {
public:
    using ByPriority = SortedMultiMap<int, TValue>;

    MultiPriorityMap() = default;
    MultiPriorityMap(Hash hash, Equal equal) : dictionary_(0, std::move(hash), std::move(equal)) {}

    void Add(const TKey& key, int priority, TValue value) { dictionary_[key].Add(priority, std::move(value)); }
    bool ContainsKey(const TKey& key) const { return dictionary_.contains(key); }
    auto Keys() const { return AllKeys(dictionary_); }

    // An absent key gives an empty map, and stays absent.
    const ByPriority& operator[](const TKey& key) const {
        static const ByPriority kEmpty;
        const auto found = dictionary_.find(key);
        return found == dictionary_.end() ? kEmpty : found->second;
    }

    std::vector<TValue> GetValueAsOrderedList(const TKey& key) const {
        std::vector<TValue> ordered;
        for (const auto& list : (*this)[key].Values()) ordered.insert(ordered.end(), list.begin(), list.end());
        return ordered;
    }

private:
    std::unordered_map<TKey, ByPriority, Hash, Equal> dictionary_;
};

template <class TKey>
struct OrderedListItem {
    OrderedListItem() = default;
    explicit OrderedListItem(TKey itemKey) : key(std::move(itemKey)) {}

    TKey key{};
};

// Keeps a caller's list sorted by its items' keys. Searching needs the list sorted.
template <class TKey, std::derived_from<OrderedListItem<TKey>> TItem>
struct OrderedList {
    using List = std::vector<TItem>;

    struct ItemComparer {
        bool operator()(const TItem& x, const TItem& y) const { return x.key < y.key; }
    };
    static constexpr ItemComparer comparer{};

    static void Sort(List& list) { std::ranges::sort(list, comparer); }

    // When there is no such item: the bitwise complement of where it would go.
    static int FindItemIndex(const List& list, const TKey& key) {
        const auto place = std::ranges::lower_bound(list, key, std::less{}, &TItem::key);
        const auto index = static_cast<int>(place - list.begin());
        return place != list.end() && !(key < place->key) ? index : ~index;
    }

    static void Add(List& list, TKey key, TItem item) {
        AddIgnoreOrder(list, std::move(key), std::move(item));
        Sort(list);
    }

    static void AddIgnoreOrder(List& list, TKey key, TItem item) {
        item.key = std::move(key);
        list.push_back(std::move(item));
    }

    static bool AddIfNotExisting(List& list, TKey key, TItem item) {
        if (FindItemIndex(list, key) >= 0) return false;
        Add(list, std::move(key), std::move(item));
        return true;
    }

    // The pointer holds until the list changes.
    static bool TryGetValue(List& list, const TKey& key, TItem*& item) {
        const int index = FindItemIndex(list, key);
        item = index >= 0 ? &list[index] : nullptr;
        return item != nullptr;
    }
};

class AccessViolation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A dictionary whose Add and Set throw AccessViolation once it is locked. Removing is not guarded.
template <class TKey, class TValue>
class ReadOnlyDictionary : private std::unordered_map<TKey, TValue> {
    using Base = std::unordered_map<TKey, TValue>;

public:
    using typename Base::key_type;
    using typename Base::mapped_type;

    ReadOnlyDictionary() = default;
    // An unlocked copy of any dictionary, also of a locked one.
    template <std::ranges::input_range Dictionary>
    explicit ReadOnlyDictionary(const Dictionary& other) : Base(other.begin(), other.end()) {}
    ReadOnlyDictionary(const ReadOnlyDictionary& other) : Base(other) {}
    ReadOnlyDictionary& operator=(const ReadOnlyDictionary&) = delete;

    void Lock() { locked_ = true; }

    // A key that is there already throws std::invalid_argument.
    void Add(const TKey& key, TValue value) {
        RequireUnlocked();
        if (!Base::try_emplace(key, std::move(value)).second) throw std::invalid_argument("the key is there already");
    }

    void Set(const TKey& key, TValue value) {
        RequireUnlocked();
        Base::insert_or_assign(key, std::move(value));
    }

    // An absent key throws std::out_of_range.
    const TValue& operator[](const TKey& key) const { return Base::at(key); }
    auto begin() const { return Base::begin(); }
    auto end() const { return Base::end(); }
    auto find(const TKey& key) const { return Base::find(key); }

    using Base::clear;
    using Base::contains;
    using Base::empty;
    using Base::erase;
    using Base::size;

private:
    void RequireUnlocked() const {
        if (locked_) throw AccessViolation("the dictionary is locked");
    }

    bool locked_ = false;
};

// Keys by their value, in the dictionary's own order. A stored value that is missing equals nothing.
namespace IDictionaryExtensions {
namespace detail {

template <class Dictionary>
auto KeysOf(const Dictionary* dictionary, const typename Dictionary::mapped_type& value) {
    if (!dictionary) throw std::invalid_argument("Dictionary is null");
    std::vector<typename Dictionary::key_type> keys;
    for (const auto& [key, held] : *dictionary) {
        if (!IsMissing(held) && held == value) keys.push_back(key);
    }
    return keys;
}

}  // namespace detail

template <class Dictionary>
bool TryGetKeyByValue(const Dictionary* dictionary, const typename Dictionary::mapped_type& value,
                      typename Dictionary::key_type& key) {
    auto found = detail::KeysOf(dictionary, value);
    const bool any = !found.empty();
    key = any ? found.front() : typename Dictionary::key_type{};
    return any;
}

template <class Dictionary>
bool TryGetKeysByValue(const Dictionary* dictionary, const typename Dictionary::mapped_type& value,
                       std::vector<typename Dictionary::key_type>& keys) {
    keys = detail::KeysOf(dictionary, value);
    return !keys.empty();
}

}  // namespace IDictionaryExtensions
}  // namespace sb::DUvavaveza
