#pragma once

#include "engine/core/ref.h"
#include "framework/toolkit/text_form.h"

namespace sb {

// A named value that the console's watch view lists for as long as it lives, or until its name is unregistered.
class WatchVar : public Referable {
public:
    // Makes the console if there is none. A name that is taken throws std::invalid_argument.
    explicit WatchVar(std::string name);
    virtual ~WatchVar() = default;

    const std::string& Name() const { return name_; }
    // As the watch view shows it.
    virtual std::string GetValue() const = 0;

private:
    std::string name_ = "Default WatchVar";
};

template <class T>
class Watch final : public WatchVar {
public:
    using WatchVar::WatchVar;

    T Value() const { return value_; }
    void SetValue(T value) { value_ = value; }
    std::string GetValue() const override { return TextForm(value_); }

private:
    T value_{};
};

using WatchBool = Watch<bool>;
using WatchInt = Watch<int>;
using WatchFloat = Watch<float>;

}  // namespace sb
