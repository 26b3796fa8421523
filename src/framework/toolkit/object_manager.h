#pragma once

#include <any>
#include <functional>
#include <memory>
#include <rttr/type>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "framework/singleton.h"
#include "framework/toolkit/collections.h"

namespace sb::DUvavaveza {

// Objects under unique keys, which can also be counted, listed and made by type. TObj and the classes derived from it
// name their base classes in RTTR_ENABLE; a type matches itself and all that derive from it that way. Interfaces are
// left out of RTTR_ENABLE, and so match nothing.
template <class TKey, class TObj>
class ObjectManager {
public:
    template <class TType>
    using Pointer = std::shared_ptr<TType>;
    template <class TType>
    using List = std::vector<Pointer<TType>>;
    using Table = std::unordered_map<TKey, Pointer<TObj>>;

    virtual ~ObjectManager() = default;

    int Count() const { return static_cast<int>(objects_.size()); }
    bool Contains(const TKey& key) const { return objects_.contains(key); }

    template <class TType = TObj>
    Pointer<TType> Find(const TKey& key) const {
        const auto found = objects_.find(key);
        return found == objects_.end() ? nullptr : std::dynamic_pointer_cast<TType>(found->second);
    }

    // Only an object of exactly that type.
    Pointer<TObj> Find(const TKey& key, const rttr::type& objectType) const {
        const Pointer<TObj> found = Find(key);
        return found && rttr::type::get(*found) == objectType ? found : nullptr;
    }

    auto GetAllObjects() const { return AllValues(objects_); }
    const Table& GetAllPairObjects() const { return objects_; }

    int CountByType(const rttr::type& type) const {
        std::size_t count = 0;
        for (const Table& group : GroupsOf(type)) count += group.size();
        return static_cast<int>(count);
    }

    template <class TType>
    int CountByType() const {
        return CountByType(rttr::type::get<TType>());
    }

    List<TObj> GetObjectsOfType(const rttr::type& type) const { return Collect<TObj>(type); }
    Pointer<TObj> GetObjectOfType(const rttr::type& type) const { return First<TObj>(GetObjectsOfType(type)); }

    template <class TType>
    List<TType> GetObjectsOfType() const {
        return Collect<TType>(rttr::type::get<TType>());
    }

    template <class TType>
    Pointer<TType> GetObjectOfType() const {
        return First<TType>(GetObjectsOfType<TType>());
    }

    // The criteria take a reference to the object.
    template <class TType = TObj, class Criteria>
    List<TType> SearchObjects(Criteria criteria) const {
        List<TType> found = Candidates<TType>();
        std::erase_if(found, [&](const Pointer<TType>& obj) { return !criteria(*obj); });
        return found;
    }

    template <class TType = TObj, class Criteria>
    Pointer<TType> SearchObject(Criteria criteria) const {
        for (const Pointer<TType>& obj : Candidates<TType>()) {
            if (criteria(*obj)) return obj;
        }
        return nullptr;
    }

    // False for no object. A key that is taken throws std::invalid_argument.
    bool AddWithoutCallback(const TKey& key, const Pointer<TObj>& obj) {
        if (!obj) return false;
        if (!objects_.emplace(key, obj).second) throw std::invalid_argument("the key is taken");
        types_[rttr::type::get(*obj)].emplace(key, obj);
        return true;
    }

    bool Add(const TKey& key, Pointer<TObj> obj, const std::any& data = {}) {
        if (!obj || !OnObjectPreAdd(key, *obj, data)) return false;
        AddWithoutCallback(key, obj);
        OnObjectPostAdd(key, *obj, data);
        return true;
    }

    void RemoveWithoutCallback(const TKey& key) {
        const auto entry = objects_.extract(key);
        if (entry) types_.at(rttr::type::get(*entry.mapped())).erase(entry.key());
    }

    // The key is copied, as it may be the removed entry's own.
    void Remove(TKey key) {
        const Pointer<TObj> obj = Find(key);
        if (!obj) return;
        OnObjectPreRemove(key, *obj);
        RemoveWithoutCallback(key);
        OnObjectPostRemove(key, *obj);
    }

    virtual void Clear() {
        for (const TKey& key : AllKeys(objects_)) Remove(key);
    }

    // Each of these makes an object, adds it and returns it; or returns null when it is no TObj or is refused.

    // By the name the type is registered under.
    Pointer<TObj> Instantiate(const TKey& key, const std::string& typeName, const std::any& data = {}) {
        return Instantiate(key, rttr::type::get_by_name(typeName), data);
    }

    Pointer<TObj> Instantiate(const TKey& key, const rttr::type& type, const std::any& data = {}) {
        return InstantiateWithParams(key, type, {}, data);
    }

    // Throws std::invalid_argument unless a registered constructor takes exactly those types.
    Pointer<TObj> InstantiateWithParams(const TKey& key, const rttr::type& type, std::vector<rttr::argument> param,
                                        const std::any& data = {}) {
        if (!type.is_valid() || !type.is_derived_from<TObj>()) return nullptr;
        return Adopt(key, Construct(type, std::move(param)), data);
    }

    template <class TType>
    Pointer<TType> Instantiate(const TKey& key, const std::any& data = {}) {
        return Adopt(key, std::make_shared<TType>(), data);
    }

    template <class TType, class... Args>
    Pointer<TType> InstantiateWithParams(const TKey& key, std::tuple<Args...> param, const std::any& data = {}) {
        const auto make = [](auto&&... args) { return std::make_shared<TType>(std::forward<decltype(args)>(args)...); };
        return Adopt(key, std::apply(make, std::move(param)), data);
    }

    template <class TType = TObj, class Creator>
    Pointer<TType> InstantiateWithCustomCreator(const TKey& key, Creator creatorDelegate, const std::any& data = {}) {
        return Adopt<TType>(key, creatorDelegate(), data);
    }

protected:
    // False refuses the object.
    virtual bool OnObjectPreAdd(const TKey& /*key*/, TObj& /*obj*/, const std::any& /*data*/) { return true; }
    virtual void OnObjectPostAdd(const TKey& /*key*/, TObj& /*obj*/, const std::any& /*data*/) {}
    virtual void OnObjectPreRemove(const TKey& /*key*/, TObj& /*obj*/) {}
    virtual void OnObjectPostRemove(const TKey& /*key*/, TObj& /*obj*/) {}

private:
    auto GroupsOf(rttr::type type) const {
        std::vector<std::reference_wrapper<const Table>> groups;
        for (const auto& [groupType, group] : types_) {
            if (groupType.is_derived_from(type)) groups.emplace_back(group);
        }
        return groups;
    }

    template <class TType>
    List<TType> Collect(const rttr::type& type) const {
        List<TType> found;
        for (const Table& group : GroupsOf(type)) {
            for (const auto& [key, obj] : group) found.push_back(std::dynamic_pointer_cast<TType>(obj));
        }
        return found;
    }

    template <class TType>
    List<TType> Candidates() const {
        if constexpr (std::is_same_v<TType, TObj>) {
            const auto all = GetAllObjects();
            return {all.begin(), all.end()};
        } else {
            return GetObjectsOfType<TType>();
        }
    }

    template <class TType>
    static Pointer<TType> First(const List<TType>& list) {
        return list.empty() ? nullptr : list.front();
    }

    // The pointer owns what the constructor returned, by whichever policy it was registered.
    static Pointer<TObj> Construct(const rttr::type& type, std::vector<rttr::argument> param) {
        const std::shared_ptr<rttr::variant> made(new rttr::variant(type.create(std::move(param))),
                                                  [type](rttr::variant* held) {
                                                      if (held->get_type().is_pointer()) type.destroy(*held);
                                                      delete held;
                                                  });
        if (!made->is_valid()) throw std::invalid_argument("no such constructor of " + type.get_name().to_string());
        return {made, rttr::instance(*made).try_convert<TObj>()};
    }

    template <class TType>
    Pointer<TType> Adopt(const TKey& key, Pointer<TType> obj, const std::any& data) {
        return Add(key, std::dynamic_pointer_cast<TObj>(obj), data) ? obj : nullptr;
    }

    Table objects_;
    // The same objects by their exact type. A group stays when it empties.
    std::unordered_map<rttr::type, Table> types_;
};

// A registry with one instance, which lasts as long as the process.
template <class TThis, class TKey, class TObj>
class ObjectManagerSingleton : public ObjectManager<TKey, TObj>, public Singleton<TThis> {};

}  // namespace sb::DUvavaveza
